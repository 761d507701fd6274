#!/usr/bin/env python3
"""Loads a page in headless Chromium and prints what its console says, one message a line.

Chromium is driven over its DevTools pipe (--remote-debugging-pipe), so nothing but the Python
standard library is needed. The run ends when a console line matches --until (exit 0, and the time
from loading the page to that line on stderr), when the page throws or logs an error (exit 1, the
error on stderr), or at --timeout (exit 1). --stamps FILE also writes each line to FILE after the
wall time the page logged it at, in seconds.

usage: page_run.py URL --profile DIR [--until REGEX] [--timeout S] [--screenshot FILE]
       [--screenshot-after REGEX] [--size WxH] [--stamps FILE]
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
    """Headless Chromium and one DevTools session on its first page."""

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
        self.session = self.call("Target.attachToTarget", targetId=page["targetId"], flatten=True)["sessionId"]

    def send(self, method, **params):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params}
        if self.session and not method.startswith("Target."):
            message["sessionId"] = self.session
        os.write(self._to_child, json.dumps(message).encode() + b"\0")
        return self._next_id

    def call(self, method, timeout=30, **params):
        wanted = self.send(method, **params)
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
    options = parser.parse_args()

    become_subreaper()
    os.makedirs(options.profile, exist_ok=True)
    with open(os.path.join(options.profile, "chromium.log"), "ab") as log:
        browser = Browser(options.profile, options.size, log)
    status = 1
    stamps = open(options.stamps, "w") if options.stamps else None
    try:
        browser.call("Runtime.enable")
        browser.call("Log.enable")
        browser.call("Page.enable")
        started = time.monotonic()
        browser.call("Page.navigate", url=options.url)
        deadline = started + options.timeout
        while True:
            left = deadline - time.monotonic()
            event = browser.next_event(left) if left > 0 else None
            if event is None:
                print("page_run: timed out after %g s" % options.timeout, file=sys.stderr)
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
            text = console_text(params)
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
                print("page_run: matched after %.2f s" % (time.monotonic() - started), file=sys.stderr)
                if options.screenshot and not options.screenshot_after:
                    browser.screenshot(options.screenshot)
                status = 0
                break
    finally:
        if stamps:
            stamps.close()
        browser.close()
    return status


if __name__ == "__main__":
    sys.exit(main())
