# --window-size opens the window at that size, and the game fits it: in a 1920x1080 window the
# whole sign-in calendar is on screen, so all seven days are collected over seven launches on
# consecutive days, each through `click` (a press at the day's button as a finger would make it).
# Headless runs and malformed sizes are refused.
source "$E2E_DIR/lib.sh"
# Mesa's drivers, unloaded at exit, are all LeakSanitizer would report for a windowed run.
export SDL_VIDEODRIVER=offscreen ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
data="$WORK/data"
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }
field() { grep '"cmd":"state"' "$OUT" | sed -E "s/.*\"$1\":([0-9]+).*/\1/"; }

gold=0
for day in 1 2 3 4 5 6 7; do
  script="clock 2027-03-0${day}T10:00:00"$'\nuntil Main 10\nclick MainWindow/btnSign\n'"click SignWindow/panelDay/#$day/btnCanGet"$'\nframes 2\nstate'
  printf '%s\n' "$script" >"$WORK/script.txt"
  shot=""
  [ "$day" -eq 7 ] && shot="$WORK/sign.png"
  run --data-dir "$data" --window-size 1920x1080 --script "$WORK/script.txt" ${shot:+--screenshot "$shot"}
  expect_status 0
  [ "$(field signDay)" -eq "$day" ] || fail "day $day: signDay is $(field signDay)"
  [ "$(field gold)" -gt "$gold" ] || fail "day $day: no gold paid ($(field gold))"
  gold=$(field gold)
done
expect_out '"days":\[(\{"day":[1-7],"state":"Signed"\},?){7}\]'
[ "$(png_size "$WORK/sign.png")" = "1920x1080" ] || fail "the screenshot is $(png_size "$WORK/sign.png"), not 1920x1080"

# A window only, and only a well-formed size.
run --headless --window-size 1920x1080 --data-dir "$data"
expect_status 2
expect_err '--window-size needs a window'
for bad in 1920 1920x 0x600 1920x1080x2 wide; do
  run --window-size "$bad" --data-dir "$data"
  expect_status 2
  expect_err "bad value '$bad' for option '--window-size'"
done
run --help
expect_status 0
expect_out '--window-size WxH'
