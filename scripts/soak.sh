#!/usr/bin/env bash
# Plays SOAK_RUNS (default 100) bot runs in one process of the AddressSanitizer + UBSan build
# (build/asan, made by ./test.sh first), with LeakSanitizer on at the end. Exits non-zero when a
# run does not end, or on any sanitizer report or leak; prints how long it took.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

runs="${SOAK_RUNS:-100}"
bin="build/asan/app/bladerow"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

start="$(date +%s%N)"
status=0
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1" \
  "$bin" --headless --autoplay "$runs" --data-dir "$work/data" >"$work/out" 2>"$work/err" || status=$?
tenths=$((($(date +%s%N) - start) / 100000000))
seconds="$((tenths / 10)).$((tenths % 10))"

if [ "$status" -ne 0 ] || grep -qE "runtime error:|ERROR: (AddressSanitizer|LeakSanitizer)|SUMMARY: " "$work/err" ||
  ! grep -qE "^\{\"summary\":true,\"runs\":$runs," "$work/out"; then
  echo "soak: FAILED (exit $status) after ${seconds}s" >&2
  grep -E "^\{\"error\"|runtime error:|ERROR: |SUMMARY: " "$work/out" "$work/err" | head -20 >&2 || true
  tail -n 20 "$work/err" >&2
  exit 1
fi
echo "soak: $runs runs in one process, clean, in ${seconds}s ($(tail -n 1 "$work/out"))"
