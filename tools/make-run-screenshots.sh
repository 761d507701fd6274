#!/usr/bin/env bash
# Takes the screenshots of a run for docs/screenshots/, portrait (540x960) and landscape
# (1920x1080): mid-cut (crumbs and a "+1"), the bonus gates with their labels, and a crash.
# Fixed seed and script, so a second run takes the same pictures.
#   tools/make-run-screenshots.sh [path-to-bladerow] [output-folder]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/screenshot-setup.sh" "$@"

# name, then the script's lines after the start button.
shoot() {
  local name="$1" size="$2" orientation="$3"
  shift 3
  printf 'until Main 10\n' >"$work/$name.txt"
  printf '%s\n' "$@" >>"$work/$name.txt"
  rm -rf "$work/data"
  "$game" --seed 7 --data-dir "$work/data" --window-size "$size" --script "$work/$name.txt" \
    --screenshot "$out/$name-$orientation.png" >/dev/null 2>"$work/log.txt" ||
    { cat "$work/log.txt" >&2; exit 1; }
}

for view in "540x960 portrait" "1920x1080 landscape"; do
  set -- $view
  shoot run "$1" "$2" "click MainWindow/btnStart" "seconds 1.2" "press" "seconds 0.95"
  shoot gates "$1" "$2" "autopilot on" "click MainWindow/btnStart" "seconds 40.6"
  shoot crash "$1" "$2" "click MainWindow/btnStart" "seconds 5.95"
done
ls -l "$out"/{run,gates,crash}-*.png
