# Daily sign-in over four launches on one data folder: each of three days, set with `clock`,
# collects its day's gold and moves the sign-in task; a fourth launch on the third day is refused
# a second collect, and nothing changes.
source "$E2E_DIR/lib.sh"
data="$WORK/data"
launch() {  # launch DAY SLOT
  run_script "clock 2027-03-0$1T10:00:00"$'\nuntil Main 10\nclick MainWindow/btnSign\nframes 30\n'"click SignWindow/panelDay/#$2/btnCanGet"$'\nframes 5\nstate' --data-dir "$data"
}
field() { grep '"cmd":"state"' "$OUT" | sed -E "s/.*\"$1\":([0-9]+).*/\1/"; }
sign_task() { grep '"cmd":"state"' "$OUT" | grep -oE '\{"id":1,"type":"SignInDay","state":"[A-Za-z]+","value":[0-9]+' ; }
expected_gold=0
for day in 1 2 3; do
  launch "$day" "$day"
  expect_status 0
  [ "$(field signDay)" -eq "$day" ] || fail "day $day: signDay is $(field signDay)"
  gold=$(field gold)
  [ "$gold" -gt "$expected_gold" ] || fail "day $day: no gold paid ($gold)"
  expected_gold=$gold
  [[ "$(sign_task)" == *"\"value\":$day" ]] || fail "day $day: the sign-in task did not advance: $(sign_task)"
done
[[ "$(sign_task)" == *'"state":"Complete"'* ]] || fail "three days did not complete the three-day task"
# The same day again: today's day is collected, the next is locked.
for slot in 3 4; do
  launch 3 "$slot"
  expect_status 1
  expect_out '"cmd":"click","ok":false,"error":"the button SignWindow/panelDay/#'"$slot"'/btnCanGet is hidden"'
  [ "$(field signDay)" -eq 3 ] || fail "a second collect on one day moved signDay"
  [ "$(field gold)" -eq "$expected_gold" ] || fail "a second collect on one day paid gold"
done

# The window left open across midnight: the next day opens for collection without a reopen.
run_script $'clock 2027-03-01T23:59:58\nuntil Main 10\nclick MainWindow/btnSign\nframes 30\nclick SignWindow/panelDay/#1/btnCanGet\nseconds 3\nclick SignWindow/panelDay/#2/btnCanGet\nframes 5\nstate' --data-dir "$WORK/midnight"
expect_status 0
[ "$(field signDay)" -eq 2 ] || fail "the open window did not offer the next day after midnight: signDay $(field signDay)"
