#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the release build's tests, then the
# AddressSanitizer + UBSan build's, a soak of bot runs in one sanitized process (SOAK_RUNS, default
# 100), then a bounded fuzzing run of every parser. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

./scripts/install-deps.sh
jobs="$(nproc)"

for preset in release asan; do
  echo "== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: tests"
  ctest --preset "$preset" -j "$jobs"
  if [ "$preset" = release ]; then
    echo "== release: the desktop install and the Debian package"
    ./scripts/check-install.sh build/release
  fi
done
# 100 runs take about a minute of CPU in the sanitized build (-O1).
echo "== soak: bot runs in one process under ASan, UBSan and LSan"
./scripts/soak.sh
echo "== fuzzing every parser"
./scripts/fuzz.sh
echo "== all tests passed"
