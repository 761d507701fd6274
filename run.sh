#!/usr/bin/env bash
# Installs what is missing, builds the release build and plays. Arguments go to bladerow.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target bladerow

args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [[ ! " ${args[*]-} " =~ " --headless " ]]; then
  echo "run.sh: no display found, so bladerow runs headless (--headless)." >&2
  args=(--headless "${args[@]}")
fi
exec ./build/release/app/bladerow "${args[@]}"
