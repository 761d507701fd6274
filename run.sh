#!/usr/bin/env bash
# Installs what is missing, builds the release build and plays. Arguments go to bladerow.
# ./run.sh --web [PORT] builds the browser build instead and serves it on this machine's loopback
# address (a free port unless one is given), printing the address to open.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

if [ "${1:-}" = "--web" ]; then
  ./scripts/install-deps.sh --web
  cmake --preset web >/dev/null
  cmake --build --preset web -j "$(nproc)"
  echo "run.sh: serving build/web until Ctrl+C; open this address in a browser:" >&2
  exec python3 scripts/serve-web.py build/web --port "${2:-0}"
fi

./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target bladerow

args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [[ ! " ${args[*]-} " =~ " --headless " ]]; then
  echo "run.sh: no display found, so bladerow runs headless (--headless)." >&2
  args=(--headless "${args[@]}")
fi
exec ./build/release/app/bladerow "${args[@]}"
