#!/bin/bash
# Godot 3 (bench/peer) against render_bench's 3D pass alone, interleaved: three rounds, each at
# LP_NUM_THREADS=2 and with all llvmpipe threads, each Godot then ours, under xvfb-run.
#   bench/peer/compare.sh [path/to/render_bench]
here=$(cd "$(dirname "$0")" && pwd)
bench=${1:-$here/../../build/release/bench/render_bench}
screen=(-a -s "-screen 0 1080x1920x24")
for round in 1 2 3; do
  for lp in 2 all; do
    if [ "$lp" = all ]; then unset LP_NUM_THREADS; else export LP_NUM_THREADS=$lp; fi
    godot=$(FRAMES=300 LANG=C.UTF-8 xvfb-run "${screen[@]}" godot3 --path "$here" 2>/dev/null | grep "godot frames")
    echo "round $round LP=$lp $godot"
    ours=$(xvfb-run "${screen[@]}" "$bench" --benchmark_filter='BM_SessionFrame/2000/0/0' --benchmark_min_time=4 2>/dev/null |
           grep BM_ | awk '{print $2, $3}')
    echo "round $round LP=$lp ours mean=$ours"
  done
done
