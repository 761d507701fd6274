# Keys and gamepad buttons hold the row; losing the focus mid-run pauses it until the player
# resumes; the window keys start a run; the driver refuses names that are no key or button.
source "$E2E_DIR/lib.sh"
row_y() { echo "$1" | sed -E 's/.*"player":\{[^}]*"pos":\[[^,]+,([^,]+),.*/\1/'; }
z_of() { echo "$1" | sed -E 's/.*"player":\{[^}]*"pos":\[[^,]+,[^,]+,([^]]+)\].*/\1/'; }
nth_state() { grep '"cmd":"state"' "$OUT" | sed -n "$1p"; }

# Held down by each control, the row is low; let go, it is back up.
for control in "key Space" "key up" "key W" "pad a" "pad righttrigger"; do
  run_script "until Main 10
key return down
key return up
until Battle 2
frames 30
$control down
seconds 0.5
state
$control up
seconds 0.5
state"
  expect_status 0
  expect_json_lines
  low=$(row_y "$(nth_state 1)")
  high=$(row_y "$(nth_state 2)")
  [ "$low" = "0.4" ] || fail "$control held: the row is at $low, not lowered"
  [ "$high" = "2" ] || fail "$control let go: the row is at $high, not raised"
done

# A tap on the HUD's pause button is the button's alone: the row does not dip under it, and a
# press on the road next to it still lowers the row once the run goes on.
run_script $'until Main 10\nclick MainWindow/btnStart\nuntil Battle 2\nseconds 1\nclick BattleWindow/btnPause\nstate\nclick PauseWindow/panel/btnResume\nseconds 0.2\nstate\npress 270 700\nseconds 0.5\nstate\nrelease'
expect_status 0
paused=$(nth_state 1)
[[ "$paused" == *'"PauseWindow"'* ]] || fail "the pause button did not pause: $paused"
[ "$(row_y "$paused")" = "2" ] || fail "the tap on the pause button reached the row: it is at $(row_y "$paused")"
[ "$(row_y "$(nth_state 2)")" = "2" ] || fail "the row moved after the pause: $(row_y "$(nth_state 2)")"
[ "$(row_y "$(nth_state 3)")" = "0.4" ] || fail "a press on the road did not lower the row: $(row_y "$(nth_state 3)")"

# Focus lost mid-run: the pause window opens and nothing moves, also once the focus is back;
# the pad's A resumes.
run_script $'until Main 10\npad a down\npad a up\nuntil Battle 2\nseconds 1\nfocus off\nframes 2\nstate\nseconds 3\nfocus on\nseconds 1\nstate\npad a down\npad a up\nseconds 1\nstate'
expect_status 0
paused=$(nth_state 1)
later=$(nth_state 2)
resumed=$(nth_state 3)
[[ "$paused" == *'"timeScale":0'* && "$paused" == *'"PauseWindow"'* ]] || fail "focus loss did not pause: $paused"
[[ "$later" == *'"timeScale":0'* && "$later" == *'"PauseWindow"'* ]] || fail "the pause ended by itself: $later"
[ "$(z_of "$paused")" = "$(z_of "$later")" ] || fail "the run advanced while paused: $(z_of "$paused") -> $(z_of "$later")"
[[ "$resumed" == *'"timeScale":1'* && "$resumed" != *'"PauseWindow"'* ]] || fail "the pad's A did not resume: $resumed"
[ "$(z_of "$resumed")" != "$(z_of "$later")" ] || fail "the run did not go on after resuming"

# Escape pauses a run and resumes it.
run_script $'until Main 10\nclick MainWindow/btnStart\nseconds 1\nkey Escape down\nkey Escape up\nframes 2\nstate\nkey Escape down\nkey Escape up\nframes 2\nstate'
expect_status 0
[[ "$(nth_state 1)" == *'"PauseWindow"'* ]] || fail "Escape did not pause: $(nth_state 1)"
[[ "$(nth_state 2)" != *'"PauseWindow"'* && "$(nth_state 2)" == *'"timeScale":1'* ]] || fail "Escape did not resume"

# Names that are no key or button, and bad forms, stop the script with status 2.
for bad in "key spacebar down" "key Space held" "key Space" "key" "pad A down" "pad trigger up" "pad a" \
           "focus" "focus lost" "focus on off"; do
  run_script "$bad
state"
  expect_status 2
  expect_out '"ok":false,"error":"usage: '
  expect_no_out '"cmd":"state"'
done
