#!/usr/bin/env bash
# The browser build's test. Builds the web preset (and the native program to compare with),
# serves build/web on a free loopback port and, in headless Chromium with fresh profiles:
#   - the page boots to the main menu (the time it took is printed);
#   - a scripted run with fixed presses ends exactly as the native headless run of the same
#     script and seed: the row's state, score and gold;
#   - the autopilot wins level 1 in a headless page (headless=1: fixed frames as fast as they run,
#     nothing drawn) with the native run's score and gold, and a second load with the same
#     profile, drawn, starts from the saved gold, as a second native run on the same data folder;
#   - a screenshot mid-run shows a drawn scene, not a flat page;
#   - the page's own behaviours: storage refused (played from memory, said once, the game's notice
#     that progress cannot be saved shown), two tabs on one profile (one keeps the saves), touch,
#     keys, the audio's start, a hidden tab, free play;
#   - any console error, page exception or failed load fails the test, and so does a copy of the
#     saves to IndexedDB that failed.
# Prints the download size and the speed of both builds, headless, on the same level (a figure,
# never a failure: speed goals belong to the benchmarks). Exit status 0 when all of it holds.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

./scripts/install-deps.sh --web
jobs="$(nproc)"
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target bladerow

work="$(mktemp -d)"
server=""
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
python3 scripts/serve-web.py build/web >"$work/url" &
server=$!
for _ in $(seq 100); do [ -s "$work/url" ] && break; sleep 0.1; done
url="$(head -n1 "$work/url")"
[ -n "$url" ] || { echo "test-web: the server did not start" >&2; exit 1; }

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# page_url SCRIPT SEED [--headless]: the page's address that plays SCRIPT.
page_url() {
  local query
  query="$(python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1]))' "$1")&seed=$2"
  [ "${3:-}" = --headless ] && query+="&headless=1"
  printf '%s?script=%s\n' "$url" "$query"
}

# open_page NAME PROFILE URL [page_run options...]: the page's console in $work/NAME.out (and with
# the time of each line in $work/NAME.stamps), its seconds from load to its end in $work/NAME.time.
open_page() {
  local name="$1" profile="$2" address="$3"
  shift 3
  if ! python3 tests/web/page_run.py "$address" --profile "$work/$profile" --size 270x480 --timeout 400 \
      --stamps "$work/$name.stamps" "$@" >"$work/$name.out" 2>"$work/$name.err"; then
    fail "$name: $(grep page_run "$work/$name.err" | head -n 3)"
    return 1
  fi
  sed -nE 's/^page_run: (matched|stopped) after ([0-9.]+) s$/\2/p' "$work/$name.err" >"$work/$name.time"
  # A page that keeps nothing never copies; one that does must not lose a copy.
  if grep -q 'saving to IndexedDB failed' "$work/$name.out"; then
    fail "$name: $(grep -m1 'saving to IndexedDB failed' "$work/$name.out")"
    return 1
  fi
}

# page NAME PROFILE SEED SCRIPT [--headless] [page_run options...]: a page that plays SCRIPT to its
# end, which must be status 0.
page() {
  local name="$1" profile="$2" seed="$3" script="$4" headless=""
  shift 4
  if [ "${1:-}" = --headless ]; then
    headless=--headless
    shift
  fi
  open_page "$name" "$profile" "$(page_url "$script" "$seed" $headless)" --until '^bladerow: script finished' "$@" ||
    return 1
  grep -q '^bladerow: script finished, status 0$' "$work/$name.out" || fail "$name: the script did not end with status 0"
}

# native NAME DATA SEED SCRIPT: the native headless program's replies in $work/NAME.native, each
# after the wall time it came at, in seconds.
native() {
  printf '%s\n' "$4" | ./build/release/app/bladerow --headless --data-dir "$work/$2" --seed "$3" --script - 2>/dev/null |
    while IFS= read -r line; do printf '%s %s\n' "$EPOCHREALTIME" "$line"; done >"$work/$1.native" ||
    fail "$1: the native run failed"
}

# Simulated seconds per wall second from the first state reply to the last of a console with
# times (frames of 1/60 s over the wall time between them): boot and loading are left out.
speed() {
  grep '"cmd":"state"' "$1" | sed -E 's/^([0-9.]+) .*"cmd":"state","ok":true,"frame":([0-9]+).*/\1 \2/' |
    awk 'NR == 1 { t = $1; f = $2 } END { if ($1 > t) printf "%.1f\n", ($2 - f) / 60 / ($1 - t) }'
}

# The row, score and gold of the last state reply.
outcome() {
  grep '"cmd":"state"' "$1" | tail -n 1 |
    sed -E 's/.*"player":\{([^}]*)\}.*"score":([0-9]+),"gold":([0-9]+).*/player {\1} score \2 gold \3/'
}

same_outcome() {  # NAME
  local web nat
  web="$(outcome "$work/$1.out")"
  nat="$(outcome "$work/$1.native")"
  if [ -z "$web" ] || [ "$web" != "$nat" ]; then
    fail "$1 differs from the native run:
  page:   $web
  native: $nat"
  else
    echo "ok: $1: $web"
  fi
}

# Boot to the main menu. Nobody can fetch a recording from the page: a game there is recorded
# only once the player switches recording on.
page boot boot 1 $'until Main 10\nstate' && {
  grep -q '"cmd":"until","ok":true' "$work/boot.out" || fail "boot: the main menu did not open"
  echo "ok: boot: the main menu after $(cat "$work/boot.time") s from loading the page"
  [ "$(python3 tests/web/states.py "$work/boot.out" save.kept)" = true ] ||
    fail "boot: the game says its progress is not kept: $(grep -m1 -o '"save":{[^}]*}' "$work/boot.out")"
  if grep -q 'This run is not recorded (switched off in the settings)' "$work/boot.out" &&
     grep '"cmd":"state"' "$work/boot.out" | grep -q '"openRecord":false'; then
    echo "ok: boot: not recorded, the switch off"
  else
    fail "boot: the page records by default: $(grep -m1 -i 'record' "$work/boot.out")"
  fi
}

# Fixed presses, as the native scripted-run case.
scripted=$'until Main 10\nclick MainWindow/btnStart\nseconds 1.5\npress\nseconds 1\nrelease\nseconds 1.2\npress\nseconds 3.5\nrelease\nseconds 1.5\npress\nseconds 1.5\nrelease\nuntil GameOver 120\nstate'
page scripted scripted 7 "$scripted" && native scripted scripted 7 "$scripted" && same_outcome scripted

# The bot wins level 1 in a headless page; a second load, drawn, keeps the gold. The first state
# reply starts the clock of the speed figures.
bot=$'until Main 10\nstate\nautopilot on\nclick MainWindow/btnStart\nuntil GameOver 120\nstate'
page bot1 saved 3 "$bot" --headless && native bot1 saved 3 "$bot" && same_outcome bot1
grep '"cmd":"state"' "$work/bot1.out" | grep -q '"battle":{[^}]*"success":true' || fail "bot1: the bot did not win"
page bot2 saved 3 "$bot" && native bot2 saved 3 "$bot" && same_outcome bot2

# Mid-run: the page is shot while the row is on the road (a script's frames are shown as they
# are played).
page midrun midrun 5 $'until Main 10\nautopilot on\nclick MainWindow/btnStart\nseconds 4\nstate' \
  --screenshot "$work/midrun.png" --screenshot-after '"cmd":"click"' && {
  colours="$(python3 tests/web/png_colours.py "$work/midrun.png")"
  if [ "$colours" -lt 1000 ]; then fail "midrun: the screenshot has only $colours colours"; else echo "ok: midrun: $colours colours"; fi
}

# The page's own behaviours, each a few seconds, with short timeouts.
behaviours_from=$SECONDS

# The browser refuses storage: the game plays from memory, the console says why once, and the game
# shows that progress cannot be saved, as the native program does for a save it cannot write (its
# script's status is 1 then, as the native program's). Refused by the browser's own setting
# (cookies and site data blocked), and as some private modes do: no IndexedDB at all, or one whose
# open throws.
refused() {  # NAME [page_run options...]
  local name="$1" said
  shift
  open_page "$name" "$name" "$(page_url $'until Main 10\nautopilot on\nclick MainWindow/btnStart\nseconds 1\nstate' 1)" \
    --until '^bladerow: script finished' "$@" --timeout 60 || return
  said="$(grep -c '^bladerow: progress is kept in memory only for this visit' "$work/$name.out" || true)"
  if [ "$said" -ne 1 ]; then
    fail "$name: the page said $said times that progress is kept in memory only"
  elif [ "$(python3 tests/web/states.py "$work/$name.out" save.kept save.notice)" != "false true" ]; then
    fail "$name: the game did not show that progress cannot be saved: $(grep -m1 -o '"save":{[^}]*}' "$work/$name.out")"
  elif [ "$(python3 tests/web/states.py "$work/$name.out" gameState)" != Battle ]; then
    fail "$name: the run did not play"
  elif ! grep -q '^bladerow: script finished, status 1$' "$work/$name.out"; then
    fail "$name: the script did not end with status 1 (progress not saved)"
  else
    echo "ok: $name: played from memory: $(grep -m1 -o 'only for this visit.*' "$work/$name.out")"
  fi
}
refused private-blocked --block-storage
refused private-none --init-script "Object.defineProperty(window, 'indexedDB', { value: undefined });"
refused private-throws --init-script "IDBFactory.prototype.open = function () {
  throw new DOMException('A mutation operation was attempted on a database that did not allow mutations.', 'InvalidStateError'); };"

# Touch, keys, audio and a hidden tab in one run. Each step is taken once the state replies (four a
# second of play) show what the step before it did, however long the browser took: a finger held
# on the road lowers the row and lifting it raises the row; the audio waits for that first touch
# (a touch is the browser's gesture when the finger lifts); Escape pauses and P goes on; Space held,
# and then the mouse's button, lower the row and letting go raises it; hiding the tab pauses the
# run, which then stands still.
audio='eval Module.SDL2.audioContext.state'
low='"pos":\[[-0-9.]+,0\.4,'
high='"pos":\[[-0-9.]+,2,'
paused='"timeScale":0,.*"windows":\[[^]]*"PauseWindow"'
running='"timeScale":1,.*"windows":\["BattleWindow"\]'
input_script=$'until Main 10\nclick MainWindow/btnStart'"$(printf '\nseconds 0.25\nstate%.0s' {1..60})"
open_page input input "$(page_url "$input_script" 2)" --until '^bladerow: script finished' --timeout 60 \
  --at '"cmd":"state"' "$audio" 'touch 0.5 0.6' \
  --at "$low" 'untouch' \
  --at "$high" "$audio" 'key Escape down' 'key Escape up' \
  --at "$paused" 'key P down' 'key P up' \
  --at "$running" 'key Space down' \
  --at "$low" 'key Space up' \
  --at "$high" 'mouse 0.5 0.6 down' \
  --at "$low" 'mouse 0.5 0.6 up' \
  --at "$high" 'hide' 'wait 0.5' 'show' \
  --at "$paused" \
  --at '"cmd":"state"' stop && {
  stood="$(python3 tests/web/states.py "$work/input.out" gameTime timeScale | tail -n 2 | uniq | wc -l)"
  sounds="$(sed -nE 's/^page_run: eval Module.SDL2.audioContext.state = "(.*)"$/\1/p' "$work/input.out" | xargs)"
  if [ "$stood" -ne 1 ]; then
    fail "input: the paused run went on: $(python3 tests/web/states.py "$work/input.out" gameTime timeScale | tail -n 2 | xargs)"
  elif [ "$sounds" != "suspended running" ]; then
    fail "input: the audio should wait for the first touch, then run; it was: ${sounds:-never asked}"
  else
    echo "ok: input: touch, Space and the mouse lower and raise the row, Escape pauses, P goes on, a hidden tab pauses; the audio starts at the first touch"
  fi
}

# Free play, no script: a tap on the main menu starts a run, which plays for three seconds.
open_page free free "$url" --timeout 60 --at 'Game state Main' 'wait 1' 'tap 0.5 0.78' \
  --at 'Game state Battle' 'wait 3' stop --screenshot "$work/free.png" && {
  colours="$(python3 tests/web/png_colours.py "$work/free.png")"
  if [ "$colours" -lt 1000 ]; then fail "free: the screenshot has only $colours colours"; else echo "ok: free: a tap started a run that played three seconds ($colours colours)"; fi
}

# Two tabs on one profile: the first keeps the saves; the second plays from the saved game in
# memory and says so once, and what it changes is not kept. The first, loaded again meanwhile,
# keeps the saves again. Then a new visit finds the music on (the second tab's change lost) and
# recording on (the first's kept).
settings='until Main 10\nclick MainWindow/btnSetting\nframes 30\nclick SettingWindow/panel/btn%s\nframes 3\nstate'
open_page tabs tabs "$(page_url $'until Main 10\nstate' 4)" --timeout 90 \
  --at '^bladerow: script finished' "open $(page_url "$(printf "$settings" Music)" 4)" \
  --at '^tab 2: bladerow: script finished' "navigate $(page_url "$(printf "$settings" Record)" 4)" \
  --at '^bladerow: script finished' stop && page tabs-after tabs 4 $'until Main 10\nstate' --timeout 60 && {
  grep '^tab 2: ' "$work/tabs.out" | sed 's/^tab 2: //' >"$work/tab2.out"
  grep -v '^tab 2: ' "$work/tabs.out" >"$work/tab1.out"
  said="$(grep -c 'kept in memory only for this visit (the game is open in another tab)' "$work/tab2.out" || true)"
  if [ "$said" -ne 1 ]; then
    fail "tabs: the second tab said $said times that another tab has the game"
  elif [ "$(python3 tests/web/states.py "$work/tab2.out" save.kept save.notice)" != "false true" ]; then
    fail "tabs: the second tab's game did not show that progress cannot be saved: $(grep -m1 -o '"save":{[^}]*}' "$work/tab2.out")"
  elif grep -q 'kept in memory only' "$work/tab1.out" ||
       [ "$(python3 tests/web/states.py "$work/tab1.out" save.kept | sort -u)" != true ]; then
    fail "tabs: the first tab did not keep the saves: $(grep -m1 'kept in memory only\|"kept":false' "$work/tab1.out")"
  elif [ "$(python3 tests/web/states.py "$work/tab2.out" settings.openMusic)" != false ]; then
    fail "tabs: the second tab did not switch the music off"
  elif [ "$(python3 tests/web/states.py "$work/tabs-after.out" settings.openMusic settings.openRecord)" != "true true" ]; then
    fail "tabs: a new visit has music and recording $(python3 tests/web/states.py "$work/tabs-after.out" settings.openMusic settings.openRecord), not on and on"
  else
    echo "ok: tabs: the second tab played from memory, the first kept the saves across a reload"
  fi
}

echo "time: the page's own behaviours took $((SECONDS - behaviours_from)) s"

# Figures: the download and the speed of a level played by the bot.
for f in wasm data js; do
  printf 'size: bladerow.%s %d bytes, %d gzipped\n' "$f" "$(stat -c %s "build/web/bladerow.$f")" \
    "$(gzip -9c "build/web/bladerow.$f" | wc -c)"
done
web_speed="$(speed "$work/bot1.stamps")"
native_speed="$(speed "$work/bot1.native")"
if [ -n "$web_speed" ] && [ -n "$native_speed" ]; then
  echo "speed: level 1 by the bot, headless: the page $web_speed simulated seconds a second, native $native_speed;" \
    "the page is $(awk -v w="$web_speed" -v n="$native_speed" 'BEGIN { printf "%.1f", n / w }')x slower"
fi
game_seconds="$(grep '"cmd":"state"' "$work/bot2.out" | tail -n 1 | sed -E 's/.*"gameTime":([0-9.]+).*/\1/')"
[ -s "$work/bot2.time" ] && echo "speed: the drawn page played $game_seconds game seconds in $(cat "$work/bot2.time") s from loading (270x480)"

if [ "$failures" -ne 0 ]; then
  echo "test-web: $failures failure(s)" >&2
  exit 1
fi
echo "test-web: all browser checks passed"
