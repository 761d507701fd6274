#!/usr/bin/env bash
# Builds the reference-table fuzz target with clang and libFuzzer in build/fuzz and runs it for
# a bounded time (FUZZ_SECONDS, default 30) from the committed seed corpus. Exits non-zero when
# it cannot build, or on any crash, leak or sanitizer report.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

seconds="${FUZZ_SECONDS:-30}"
build="build/fuzz"
jobs="$(nproc)"
if [ "$jobs" -gt 8 ]; then jobs=8; fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DBLADEROW_FUZZ=ON >/dev/null
cmake --build "$build" --target refdata_fuzz -j "$jobs"

# New inputs go to a scratch corpus; the committed seeds stay as they are.
work="$build/corpus-refdata"
artifacts="$build/artifacts-refdata/"
mkdir -p "$work" "$artifacts"
log="$build/refdata_fuzz.log"

# close_fd_mask=2 silences the target's own log lines; libFuzzer and the sanitizers keep
# reporting on the original stderr, which goes to the log.
status=0
"$build/tests/fuzz/refdata_fuzz" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -close_fd_mask=2 -artifact_prefix="$artifacts" -print_final_stats=1 \
  "$work" tests/fuzz/corpus >"$log" 2>&1 || status=$?
grep -E "^(#[0-9]+ +DONE|Done |stat::number_of_executed_units)" "$log" || true

if [ "$status" -ne 0 ] || grep -qE "runtime error:|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|SUMMARY: " "$log"; then
  echo "fuzz-refdata: FAILED (exit $status); see $log and $artifacts" >&2
  exit 1
fi
echo "fuzz-refdata: ok (${seconds}s, no crash and no sanitizer report)"
