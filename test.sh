#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the release build's tests, then the
# AddressSanitizer + UBSan build's, a soak of bot runs in one sanitized process (SOAK_RUNS, default
# 100), a bounded fuzzing run of every parser, then the browser build and its checks in headless
# Chromium. Exits non-zero on any failure.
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
# On a fresh 2-core machine about 10 minutes: emscripten and chromium installed, the libraries
# built from Debian's sources (about 4 min), the page (about 3 min) and its checks in headless
# Chromium (about 2.5 min).
echo "== the browser build in headless Chromium"
./scripts/test-web.sh
echo "== all tests passed"
