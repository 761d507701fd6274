#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz, clang and libFuzzer) in build/fuzz and runs each for a
# bounded time (FUZZ_SECONDS, default 5) from its committed seeds in tests/fuzz/corpus/<name>/.
# With names as arguments, only those targets run. First it checks that a planted fault is
# found, so a broken harness cannot pass as a clean run. Prints each target's inputs per second;
# exits non-zero when it cannot build, or on any crash, leak, timeout or sanitizer report.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

seconds="${FUZZ_SECONDS:-5}"
build="build/fuzz"
jobs="$(nproc)"
if [ "$jobs" -gt 8 ]; then jobs=8; fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DBLADEROW_FUZZ=ON >/dev/null
cmake --build "$build" -j "$jobs"

# Every target, by its source: tests/fuzz/RefDataFuzz.cpp builds refdata_fuzz.
all_targets() {
  for source in tests/fuzz/*Fuzz.cpp; do
    name="$(basename "$source" Fuzz.cpp | tr '[:upper:]' '[:lower:]')"
    [ "$name" = planted ] || echo "$name"
  done
}

# fuzz NAME SECONDS: runs one target; its log is build/fuzz/NAME_fuzz.log. The exit status is
# libFuzzer's, or 1 when the log holds a sanitizer report.
fuzz() {
  local name="$1" time="$2"
  local work="$build/corpus-$name" artifacts="$build/artifacts-$name/" log="$build/${name}_fuzz.log"
  local seeds="tests/fuzz/corpus/$name"
  mkdir -p "$work" "$artifacts"
  # New inputs go to a scratch corpus; the committed seeds stay as they are. close_fd_mask=2
  # silences the target's own log lines; libFuzzer and the sanitizers keep reporting on the
  # original stderr, which goes to the log.
  local status=0
  "$build/tests/fuzz/${name}_fuzz" -max_total_time="$time" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -close_fd_mask=2 -artifact_prefix="$artifacts" -print_final_stats=1 \
    "$work" $( [ -d "$seeds" ] && echo "$seeds" ) >"$log" 2>&1 || status=$?
  if [ "$status" -eq 0 ] && grep -qE "runtime error:|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|SUMMARY: " "$log"; then
    status=1
  fi
  return "$status"
}

if fuzz planted 60; then
  echo "fuzz: FAILED: the planted fault was not found in 60 s; the harness is broken (see $build/planted_fuzz.log)" >&2
  exit 1
fi
echo "fuzz: the planted fault is found"
rm -rf "$build/artifacts-planted"

failed=0
for name in ${*:-$(all_targets)}; do
  if fuzz "$name" "$seconds"; then
    runs="$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+)/\1/p' "$build/${name}_fuzz.log")"
    rate="$(sed -nE 's/^stat::average_exec_per_sec: *([0-9]+)/\1/p' "$build/${name}_fuzz.log")"
    echo "fuzz: $name ok: $runs inputs in ${seconds}s, $rate inputs/s"
  else
    echo "fuzz: $name FAILED; see $build/${name}_fuzz.log and $build/artifacts-$name/" >&2
    failed=1
  fi
done
exit "$failed"
