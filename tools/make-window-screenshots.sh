#!/usr/bin/env bash
# Takes the screenshots of the windows for docs/screenshots/, portrait (540x960) and landscape
# (1920x1080): the main menu, level complete, failed, the shop and a look's information panel
# (after three bot runs, so some gold is held), the sign-in calendar (two days collected on two
# earlier days, the third to collect), the settings and the pause window. Fixed seed, clock and
# scripts, so a second run takes the same pictures.
#   tools/make-window-screenshots.sh [path-to-bladerow] [output-folder]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/screenshot-setup.sh" "$@"

# Runs a script (its lines after the arguments) in the data folder `data`; with a picture name,
# the last frame is written as NAME-ORIENTATION.png.
play() {
  local data="$1" size="$2" picture="$3"
  shift 3
  printf '%s\n' "$@" >"$work/script.txt"
  local shot=()
  [ -n "$picture" ] && shot=(--screenshot "$out/$picture")
  "$game" --seed 7 --data-dir "$work/$data" --window-size "$size" --script "$work/script.txt" "${shot[@]}" \
    >"$work/out.txt" 2>"$work/log.txt" || { cat "$work/out.txt" "$work/log.txt" >&2; exit 1; }
}

for view in "540x960 portrait" "1920x1080 landscape"; do
  set -- $view
  size="$1" orientation="$2"
  rm -rf "$work"/fresh "$work"/played "$work"/signed
  day="clock 2027-03-03T09:00:00"
  play fresh "$size" "main-$orientation.png" "$day" "until Main 10" "frames 30"
  play fresh "$size" "settings-$orientation.png" "$day" "until Main 10" "click MainWindow/btnSetting" "frames 30"
  play fresh "$size" "pause-$orientation.png" "$day" "until Main 10" "click MainWindow/btnStart" "seconds 3" \
    "click BattleWindow/btnPause" "frames 30"
  play fresh "$size" "failed-$orientation.png" "$day" "until Main 10" "click MainWindow/btnStart" "hold 20" \
    "until GameOver 30" "frames 40"
  play played "$size" "complete-$orientation.png" "$day" "until Main 10" "autopilot on" "click MainWindow/btnStart" \
    "until GameOver 80" "frames 60"
  "$game" --headless --seed 7 --data-dir "$work/played" --autoplay 3 >/dev/null 2>&1
  play played "$size" "shop-$orientation.png" "$day" "until Main 10" "click MainWindow/btnShop" "frames 30"
  play played "$size" "shop-info-$orientation.png" "$day" "until Main 10" "click MainWindow/btnShop" "frames 30" \
    "click ShopWindow/Panel/items/#5/btnInfo" "frames 10"
  play signed "$size" "" "clock 2027-03-01T09:00:00" "until Main 10" "click MainWindow/btnSign" "frames 20" \
    "click SignWindow/panelDay/#1/btnCanGet" "frames 5"
  play signed "$size" "" "clock 2027-03-02T09:00:00" "until Main 10" "click MainWindow/btnSign" "frames 20" \
    "click SignWindow/panelDay/#2/btnCanGet" "frames 5"
  play signed "$size" "sign-in-$orientation.png" "$day" "until Main 10" "click MainWindow/btnSign" "frames 30"
done
for name in main complete failed shop shop-info sign-in settings pause; do ls -l "$out/$name"-{portrait,landscape}.png; done
