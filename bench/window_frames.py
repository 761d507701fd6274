#!/usr/bin/env python3
"""Frame times of the real game in a window on Mesa's software renderer (llvmpipe).

Each measurement is one whole autopilot run of level 1 in a 540x960 window under its own
xvfb-run: from the press on START to the game-over screen, about 2,500 frames at the fixed
frame time of a scripted run, so every build draws the same frames. Frame times come from
swap timestamps: bench/support/SwapClock.cpp is preloaded into the game and writes the moment
each SDL_GL_SwapWindow returned. It also reports the display as 1000 Hz so the game's frame
pacer never sleeps (Xvfb has no vsync): the time between two swaps is the frame's own cost, and
a frame over 16.7 ms is one a 60 Hz display would show late.

Printed per run and, at the end, as medians over the rounds: frames, p50, p99, mean and max in
milliseconds, and the late share (frames over 16.7 ms). Runs with LP_NUM_THREADS=2 and with all
of llvmpipe's threads (LP_NUM_THREADS unset) by default. Several programs are measured
interleaved (round 1: A, B; round 2: A, B; ...), so on a loaded machine a before/after ratio is
taken side by side:

  bench/window_frames.py                                      # this tree's build/release
  bench/window_frames.py --rounds 5 --threads 2 OLD/bladerow NEW/bladerow
  bench/window_frames.py --frames-out /tmp/frames            # also keeps each run's intervals
  bench/window_frames.py --run-seconds 10 --threads 2         # a quick look at the first 10 s

Needs xvfb-run and a release build with the benchmarks (build/release/bench/libswap_clock.so).
A run takes about a minute with two threads.
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LATE_MS = 16.7


def script(run_seconds):
    # The second reply ends the measurement: the game-over screen, or the end of a shortened run.
    end = f"seconds {run_seconds}" if run_seconds else "until GameOver 120"
    return f"autopilot on\nuntil Main\nclick MainWindow/btnStart\n{end}\nquit\n"


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("programs", nargs="*", default=[os.path.join(ROOT, "build/release/app/bladerow")],
                        help="bladerow executables to measure, interleaved (default: this tree's release build)")
    parser.add_argument("--threads", default="2,all",
                        help="comma-separated LP_NUM_THREADS values; 'all' leaves it unset (default: 2,all)")
    parser.add_argument("--rounds", type=int, default=1, help="runs of each program and thread count (default 1)")
    parser.add_argument("--size", default="540x960", help="window size (default 540x960)")
    parser.add_argument("--shim", default=os.path.join(ROOT, "build/release/bench/libswap_clock.so"),
                        help="the swap-clock library to preload")
    parser.add_argument("--run-seconds", type=float,
                        help="measure only this many seconds of game time from the start (default: the whole run)")
    parser.add_argument("--frames-out", help="a folder to keep each run's frame times in (one ms value a line)")
    return parser.parse_args()


def percentile(sorted_values, fraction):
    # Nearest rank: the smallest value with at least `fraction` of the values at or below it.
    index = max(0, min(len(sorted_values) - 1, int(-(-fraction * len(sorted_values) // 1)) - 1))
    return sorted_values[index]


def summarise(intervals_ms):
    ordered = sorted(intervals_ms)
    return {
        "frames": len(ordered),
        "p50": percentile(ordered, 0.50),
        "p99": percentile(ordered, 0.99),
        "mean": statistics.fmean(ordered),
        "max": ordered[-1],
        "late": sum(1 for v in ordered if v > LATE_MS) / len(ordered),
    }


def run_once(program, threads, args, work):
    """Plays one run; returns the frame intervals (ms) between the press on START and the game-over screen."""
    swaps = os.path.join(work, "swaps.txt")
    env = dict(os.environ, LD_PRELOAD=args.shim, SWAP_CLOCK_FILE=swaps, SWAP_CLOCK_UNPACED="1")
    env.pop("LP_NUM_THREADS", None)
    if threads != "all":
        env["LP_NUM_THREADS"] = threads
    script_path = os.path.join(work, "run.txt")
    with open(script_path, "w") as f:
        f.write(script(args.run_seconds))
    command = ["xvfb-run", "-a", "-s", "-screen 0 1080x1920x24", program, "--data-dir", os.path.join(work, "data"),
               "--window-size", args.size, "--no-record", "--script", script_path]
    start = end = None
    with subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True) as game:
        waits = 0
        for line in game.stdout:
            now = time.monotonic_ns()
            try:
                reply = json.loads(line)
            except ValueError:
                continue
            if not reply.get("ok"):
                raise RuntimeError(f"{program}: the script failed: {line.strip()}")
            if reply.get("cmd") == "click":
                start = now
            elif reply.get("cmd") in ("until", "seconds"):
                waits += 1
                if waits == 2:
                    end = now
    if game.returncode != 0 or start is None or end is None:
        raise RuntimeError(f"{program}: the run did not play to its end (exit {game.returncode})")
    with open(swaps) as f:
        stamps = [int(v) for v in f if start <= int(v) <= end]
    return [(b - a) / 1e6 for a, b in zip(stamps, stamps[1:])]


def row(label, threads, s):
    return (f"{label:<40} {threads:>4} {s['frames']:>6} {s['p50']:>7.2f} {s['p99']:>7.2f} {s['mean']:>7.2f} "
            f"{s['max']:>7.1f} {100 * s['late']:>6.1f}%")


HEADER = f"{'program':<40} {'LP':>4} {'frames':>6} {'p50':>7} {'p99':>7} {'mean':>7} {'max':>7} {'late':>7}"


def label_of(program):
    path = os.path.abspath(program)
    return path if len(path) <= 40 else "..." + path[-37:]


def main():
    args = parse_args()
    args.programs = [os.path.abspath(p) if os.path.exists(p) else p for p in args.programs]
    if not os.path.exists(args.shim):
        sys.exit(f"window_frames: no {args.shim}; build the release preset with the benchmarks first")
    thread_counts = [t.strip() for t in args.threads.split(",") if t.strip()]
    results = {}
    print(HEADER, flush=True)
    for round_number in range(1, args.rounds + 1):
        for threads in thread_counts:
            for index, program in enumerate(args.programs):
                with tempfile.TemporaryDirectory(prefix="window_frames.") as work:
                    intervals = run_once(program, threads, args, work)
                if args.frames_out:
                    os.makedirs(args.frames_out, exist_ok=True)
                    name = f"p{index}-lp{threads}-r{round_number}.txt"
                    with open(os.path.join(args.frames_out, name), "w") as f:
                        f.writelines(f"{v:.3f}\n" for v in intervals)
                s = summarise(intervals)
                results.setdefault((index, threads), []).append(s)
                print(row(label_of(program), threads, s), flush=True)
    if args.rounds > 1:
        print(f"\nmedians of {args.rounds} rounds (ms; late = frames over {LATE_MS} ms)")
        print(HEADER)
        for threads in thread_counts:
            for index, program in enumerate(args.programs):
                runs = results[(index, threads)]
                median = {key: statistics.median(r[key] for r in runs) for key in runs[0]}
                median["frames"] = int(median["frames"])
                print(row(label_of(program), threads, median))


if __name__ == "__main__":
    main()
