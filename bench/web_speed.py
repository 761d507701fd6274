#!/usr/bin/env python3
"""The speed of the browser build against the native program, both headless, on the same run.

The autopilot plays levels 1 to --levels in a row (the same script and seed on both sides, from
a fresh data folder each time), in the headless page (headless=1, in headless Chromium, as
scripts/test-web.sh plays it) and natively (--headless). The figure is simulated seconds per
wall second from the first state reply to the last, so boot and loading are left out: frames of
1/60 s over the wall time between the two replies. The two are measured interleaved (round 1:
page, native; round 2: page, native; ...), so machine load falls on both alike; printed per
round with the ratio native / page, and the medians at the end. Both runs must play the same
frames to the same gold, or the figures would be of different runs.

  bench/web_speed.py                  # 3 rounds of 10 levels
  bench/web_speed.py --rounds 5 --levels 6 --seed 3

Needs the web build (cmake --preset web && cmake --build --preset web) and the release program
(build/release/app/bladerow). A round of 10 levels takes about 10 s.
"""

import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.parse

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
STATE = re.compile(r'^([0-9.]+) (\{.*"cmd":"state".*\})$')


def script(levels):
    lines = ["until Main 10", "state", "autopilot on"]
    for _ in range(levels):
        lines += ["click MainWindow/btnStart", "until GameOver 180", "click GameOverWindow/Success/btnNext",
                  "until Main 10"]
    return "\n".join(lines + ["state"])


def figures(stamped_lines):
    """(simulated seconds per wall second, frames played and gold at the end) of lines 'TIME REPLY'."""
    states = [(float(m.group(1)), json.loads(m.group(2))) for m in map(STATE.match, stamped_lines) if m]
    if len(states) < 2:
        sys.exit("web_speed: the run gave %d state replies, not 2: %s" % (len(states), stamped_lines[-3:]))
    (t0, first), (t1, last) = states[0], states[-1]
    return (last["frame"] - first["frame"]) / 60 / (t1 - t0), (last["frame"] - first["frame"], last["gold"])


def run_page(url, text, seed, work):
    address = "%s?script=%s&seed=%d&headless=1" % (url, urllib.parse.quote(text), seed)
    profile, stamps = tempfile.mkdtemp(dir=work), os.path.join(work, "page.stamps")
    done = subprocess.run([sys.executable, os.path.join(ROOT, "tests/web/page_run.py"), address, "--profile", profile,
                           "--size", "270x480", "--timeout", "600", "--stamps", stamps,
                           "--until", "^bladerow: script finished"], capture_output=True, text=True)
    with open(stamps) as f:
        lines = f.read().splitlines()
    if done.returncode != 0 or not any(l.endswith("script finished, status 0") for l in lines):
        sys.exit("web_speed: the page failed: %s %s" % (done.stderr.strip()[-400:], lines[-2:]))
    return figures(lines)


def run_native(program, text, seed, work):
    folder = tempfile.mkdtemp(dir=work)
    child = subprocess.Popen([program, "--headless", "--data-dir", folder, "--seed", str(seed), "--script", "-"],
                             stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    child.stdin.write(text + "\n")
    child.stdin.close()
    lines = ["%.4f %s" % (time.time(), line.rstrip("\n")) for line in child.stdout]
    if child.wait() != 0:
        sys.exit("web_speed: the native run ended with status %d: %s" % (child.returncode, lines[-2:]))
    return figures(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--levels", type=int, default=10)
    parser.add_argument("--seed", type=int, default=3)
    parser.add_argument("--web", default=os.path.join(ROOT, "build/web"))
    parser.add_argument("--native", default=os.path.join(ROOT, "build/release/app/bladerow"))
    options = parser.parse_args()
    for needed in (os.path.join(options.web, "bladerow.html"), options.native):
        if not os.path.exists(needed):
            sys.exit("web_speed: %s is not built" % needed)
    text = script(options.levels)
    with tempfile.TemporaryDirectory() as work:
        server = subprocess.Popen([sys.executable, os.path.join(ROOT, "scripts/serve-web.py"), options.web],
                                  stdout=subprocess.PIPE, text=True)
        try:
            url = server.stdout.readline().strip()
            pages, natives = [], []
            for round_ in range(1, options.rounds + 1):
                page, page_end = run_page(url, text, options.seed, work)
                native, native_end = run_native(options.native, text, options.seed, work)
                if page_end != native_end:
                    sys.exit("web_speed: the runs differ: page frames, gold %s, native %s" % (page_end, native_end))
                pages.append(page)
                natives.append(native)
                print("round %d: page %.1f, native %.1f simulated s per s: the page is %.2fx slower" %
                      (round_, page, native, native / page), flush=True)
        finally:
            server.terminate()
            server.wait()
    ratios = [n / p for n, p in zip(natives, pages)]
    print("median of %d rounds of %d levels (frames, gold %s): page %.1f, native %.1f, the page %.2fx slower" %
          (options.rounds, options.levels, page_end, statistics.median(pages), statistics.median(natives),
           statistics.median(ratios)))


if __name__ == "__main__":
    main()
