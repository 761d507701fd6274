#!/usr/bin/env python3
"""Loads a page in headless Chromium and prints what its console says, one message a line.

Chromium is driven over its DevTools pipe (--remote-debugging-pipe), so nothing but the Python
standard library is needed. The run ends when a console line matches --until (exit 0, and the time
from loading the page to that line on stderr), when the page throws or logs an error (exit 1, the
error on stderr), or at --timeout (exit 1). --stamps FILE also writes each line to FILE after the
wall time the page logged it at, in seconds. --size is the page's size in CSS pixels, one device
pixel each.

--at REGEX ACTION... is a step of a scenario: once a console line matches REGEX, the actions are
done in order (the browser's events keep being read meanwhile). Steps wait their turn: a step's
REGEX is looked for only in the lines after the step before it was taken, and the page must not come
to its --until line before the last step is taken. The actions:
  touch X Y, untouch   a finger put on the canvas at X, Y (fractions of its width and height),
                       and lifted; tap X Y is both
  mouse X Y down|up    the mouse's left button pressed or let go there
  key NAME down|up     a key as the game names it (Escape, P, Space, Return, Up, W)
  hide, show           another tab comes to the front, hiding this one; this one again
  wait S               S seconds
  eval EXPRESSION      prints "page_run: eval EXPRESSION = VALUE" (the value as JSON)
  open URL             a second tab on the same profile; its console lines are printed (and
                       matched) after "tab 2: "
  navigate URL         the first tab loads URL
  stop                 the run ends there, as at --until
The audio starts as in a desktop browser: only after the person's first gesture.

usage: page_run.py URL --profile DIR [--until REGEX] [--timeout S] [--screenshot FILE]
       [--screenshot-after REGEX] [--size WxH] [--stamps FILE] [--at REGEX ACTION...]...
       [--init-script JS] [--block-storage]
"""
import argparse
import base64
import ctypes
import json
import os
import re
import select
import subprocess
import sys
import time


class Browser:
    """Headless Chromium and DevTools sessions on its pages (the first page's is `session`)."""

    def __init__(self, profile, size, log):
        to_child_r, self._to_child = os.pipe()
        self._from_child, from_child_w = os.pipe()
        # The DevTools pipe is the child's descriptors 3 (commands in) and 4 (replies out).
        def give_pipes():
            commands, replies = os.dup(to_child_r), os.dup(from_child_w)  # clear of 3 and 4 first
            os.dup2(commands, 3)
            os.dup2(replies, 4)
        self._process = subprocess.Popen(
            ["chromium", "--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
             "--remote-debugging-pipe", "--user-data-dir=" + profile, "--window-size=" + size.replace("x", ","),
             "--no-first-run", "--no-default-browser-check", "--disable-background-timer-throttling",
             "--disable-dev-shm-usage",  # a container's small /dev/shm would crash the renderer
             "--autoplay-policy=document-user-activation-required",  # a desktop browser's own rule
             "--disable-renderer-backgrounding", "about:blank"],
            preexec_fn=give_pipes, stdout=subprocess.DEVNULL, stderr=log, close_fds=False)
        os.close(to_child_r)
        os.close(from_child_w)
        self._buffer = b""
        self._next_id = 0
        self.events = []
        self.session = None
        targets = self.call("Target.getTargets")["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.session = self.attach(page["targetId"])

    def attach(self, target):
        return self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]

    def send(self, method, session=None, **params):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params}
        if not method.startswith("Target."):
            message["sessionId"] = session or self.session
        os.write(self._to_child, json.dumps(message).encode() + b"\0")
        return self._next_id

    def call(self, method, timeout=30, session=None, **params):
        wanted = self.send(method, session, **params)
        deadline = time.monotonic() + timeout
        while True:
            message = self.read(deadline - time.monotonic())
            if message is None:
                raise RuntimeError(method + " got no answer")
            if message.get("id") == wanted:
                if "error" in message:
                    raise RuntimeError(method + ": " + json.dumps(message["error"]))
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def read(self, timeout):
        """The next message, or None when none came within `timeout` seconds."""
        while b"\0" not in self._buffer:
            ready, _, _ = select.select([self._from_child], [], [], max(timeout, 0))
            if not ready:
                return None
            chunk = os.read(self._from_child, 1 << 20)
            if not chunk:
                raise RuntimeError("chromium went away")
            self._buffer += chunk
        raw, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(raw)

    def next_event(self, timeout):
        if self.events:
            return self.events.pop(0)
        message = self.read(timeout)
        return message if message is None or "method" in message else self.next_event(timeout)

    def evaluate(self, expression, session=None):
        result = self.call("Runtime.evaluate", session=session, expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError("eval " + expression + ": " + result["exceptionDetails"]["text"])
        return result["result"].get("value")

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))

    def close(self):
        try:
            self.send("Browser.close")
            self._process.wait(timeout=10)
        except Exception:
            self._process.kill()
            self._process.wait()
        reap_orphans()


# Chromium's helper processes may outlive their parents for a moment. As their subreaper this
# process waits for them too, so no process is left behind and their CPU time is counted in ours
# (what /usr/bin/time reports around a test).
PR_SET_CHILD_SUBREAPER = 36


def become_subreaper():
    try:
        ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
    except (OSError, AttributeError):
        pass


def reap_orphans(seconds=10):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            time.sleep(0.05)


def console_text(params):
    parts = []
    for arg in params.get("args", []):
        parts.append(str(arg["value"]) if "value" in arg else arg.get("description", ""))
    return " ".join(parts)


# The keys by the game's names: the DOM's key and code, and the key code the page reads.
KEYS = {
    "Escape": ("Escape", "Escape", 27),
    "P": ("p", "KeyP", 80),
    "Space": (" ", "Space", 32),
    "Return": ("Enter", "Enter", 13),
    "Up": ("ArrowUp", "ArrowUp", 38),
    "W": ("w", "KeyW", 87),
}


class Scenario:
    """The --at steps, their actions done one at a time between the browser's events."""

    def __init__(self, browser, steps, options):
        self.browser = browser
        self.steps = list(steps)  # [regex, action...], the next step first
        self.actions = []         # the actions of the step taken, still to do
        self.ready_at = 0.0       # the next action waits until then (a `wait`)
        self.options = options
        self.tabs = {browser.session: ""}  # session -> the prefix of its console lines
        self.hider = None
        self.stopped = False

    def waiting_for(self):
        return self.steps[0][0] if self.steps and not self.actions else "an action"

    def seen(self, line):
        if not self.actions and self.steps and re.search(self.steps[0][0], line):
            self.actions = self.steps.pop(0)[1:]

    def timeout(self, left):
        """How long the browser's events may be waited for before the next action is due."""
        return min(left, max(self.ready_at - time.monotonic(), 0)) if self.actions else left

    def run_due(self):
        while self.actions and time.monotonic() >= self.ready_at and not self.stopped:
            name, _, rest = self.actions.pop(0).partition(" ")
            getattr(self, "do_" + name)(*([rest] if name in self.WHOLE else rest.split()))

    WHOLE = ("eval", "open", "navigate")  # actions whose one argument is the rest of the line

    def canvas_point(self, x, y):
        box = self.browser.evaluate("JSON.stringify(Module.canvas.getBoundingClientRect())")
        box = json.loads(box)
        return {"x": box["left"] + float(x) * box["width"], "y": box["top"] + float(y) * box["height"]}

    def do_touch(self, x, y):
        self.browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[self.canvas_point(x, y)])

    def do_untouch(self):
        self.browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def do_tap(self, x, y):
        self.do_touch(x, y)
        self.do_untouch()

    def do_mouse(self, x, y, state):
        at = self.canvas_point(x, y)
        self.browser.call("Input.dispatchMouseEvent", type="mousePressed" if state == "down" else "mouseReleased",
                          x=at["x"], y=at["y"], button="left", clickCount=1)

    def do_key(self, name, state):
        key, code, number = KEYS[name]
        self.browser.call("Input.dispatchKeyEvent", type="keyDown" if state == "down" else "keyUp", key=key, code=code,
                          windowsVirtualKeyCode=number, nativeVirtualKeyCode=number)

    def do_hide(self):
        self.hider = self.browser.call("Target.createTarget", url="about:blank")["targetId"]

    def do_show(self):
        self.browser.call("Page.bringToFront")
        self.browser.call("Target.closeTarget", targetId=self.hider)

    def do_wait(self, seconds):
        self.ready_at = time.monotonic() + float(seconds)

    def do_eval(self, expression):
        print("page_run: eval %s = %s" % (expression, json.dumps(self.browser.evaluate(expression))), flush=True)

    def do_open(self, url):
        target = self.browser.call("Target.createTarget", url="about:blank")["targetId"]
        session = self.browser.attach(target)
        self.tabs[session] = "tab %d: " % (len(self.tabs) + 1)
        load(self.browser, url, self.options, session)

    def do_navigate(self, url):
        self.browser.call("Page.navigate", url=url)

    def do_stop(self):
        self.stopped = True


def block_storage(profile):
    """The profile's own setting that blocks cookies and site data: the page gets no IndexedDB."""
    os.makedirs(os.path.join(profile, "Default"), exist_ok=True)
    with open(os.path.join(profile, "Default", "Preferences"), "w") as out:
        json.dump({"profile": {"default_content_setting_values": {"cookies": 2}}}, out)


def load(browser, url, options, session=None):
    for domain in ("Runtime", "Log", "Page"):
        browser.call(domain + ".enable", session=session)
    # The page's own size: a headless window is at least 500 pixels wide, and its frame takes
    # some of its height.
    width, height = (int(n) for n in options.size.split("x"))
    browser.call("Emulation.setDeviceMetricsOverride", session=session, width=width, height=height,
                 deviceScaleFactor=1, mobile=False)
    if options.init_script:
        browser.call("Page.addScriptToEvaluateOnNewDocument", session=session, source=options.init_script)
    browser.call("Page.navigate", session=session, url=url)


def finish(browser, options, started, how):
    """The run's good end (--until or a scenario's stop): the time it took, the screenshot asked for."""
    print("page_run: %s after %.2f s" % (how, time.monotonic() - started), file=sys.stderr)
    if options.screenshot and not options.screenshot_after:
        browser.screenshot(options.screenshot)
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("url")
    parser.add_argument("--profile", required=True)
    parser.add_argument("--until")
    parser.add_argument("--timeout", type=float, default=120)
    parser.add_argument("--screenshot")
    parser.add_argument("--screenshot-after")
    parser.add_argument("--size", default="540x960")
    parser.add_argument("--stamps")
    parser.add_argument("--at", nargs="+", action="append", default=[], metavar="REGEX ACTION")
    parser.add_argument("--init-script")
    parser.add_argument("--block-storage", action="store_true")
    options = parser.parse_args()

    become_subreaper()
    os.makedirs(options.profile, exist_ok=True)
    if options.block_storage:
        block_storage(options.profile)
    with open(os.path.join(options.profile, "chromium.log"), "ab") as log:
        browser = Browser(options.profile, options.size, log)
    status = 1
    stamps = open(options.stamps, "w") if options.stamps else None
    try:
        scenario = Scenario(browser, options.at, options)
        started = time.monotonic()
        load(browser, options.url, options)
        deadline = started + options.timeout
        while True:
            scenario.run_due()
            if scenario.stopped:
                status = finish(browser, options, started, "stopped")
                break
            left = deadline - time.monotonic()
            event = browser.next_event(scenario.timeout(left)) if left > 0 else None
            if event is None:
                if time.monotonic() < deadline:
                    continue
                print("page_run: timed out after %g s" % options.timeout +
                      (", waiting for " + repr(scenario.waiting_for()) if scenario.steps else ""), file=sys.stderr)
                break
            method, params = event["method"], event.get("params", {})
            if method == "Runtime.exceptionThrown":
                details = params["exceptionDetails"]
                print("page_run: the page threw: " + details.get("exception", {}).get("description", details["text"]),
                      file=sys.stderr)
                break
            if method == "Log.entryAdded" and params["entry"]["level"] == "error":
                print("page_run: the browser logged an error: " + params["entry"]["text"], file=sys.stderr)
                break
            if method != "Runtime.consoleAPICalled":
                continue
            text = scenario.tabs.get(event.get("sessionId"), "") + console_text(params)
            if params["type"] == "error":
                print("page_run: console error: " + text, file=sys.stderr)
                break
            print(text, flush=True)
            if stamps:
                # The console's own time (milliseconds), not when the message reached us.
                stamps.write("%.4f %s\n" % (params["timestamp"] / 1000, text))
            if options.screenshot and options.screenshot_after and re.search(options.screenshot_after, text):
                browser.screenshot(options.screenshot)
            if options.until and re.search(options.until, text):
                if scenario.steps or scenario.actions:
                    print("page_run: the page came to its end before the step at " + repr(scenario.waiting_for()),
                          file=sys.stderr)
                    break
                status = finish(browser, options, started, "matched")
                break
            scenario.seen(text)
    finally:
        if stamps:
            stamps.close()
        browser.close()
    return status


if __name__ == "__main__":
    sys.exit(main())
