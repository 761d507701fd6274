# The game flow through the driver: start-up reaches Main with the main window open; a wait for
# a state that does not come fails (exit 1) and the script goes on; clicks on what is not there
# fail with a sentence.
source "$E2E_DIR/lib.sh"
run_script $'until Main 5\nstate\nuntil Battle 0.5\nclick Nope/btnX\nstate' --data-dir "$WORK/data"
expect_status 1
expect_json_lines
expect_out '^\{"cmd":"until","ok":true,"frame":[0-9]+\}$'
expect_out '"gameState":"Main","preState":"Loading","windows":\["MainWindow"\],"windowGroups":\{"MainWindow":[0-9]+\}'
expect_out '^\{"cmd":"until","ok":false,"error":"the game did not reach Battle within 0.5 seconds"\}$'
expect_out '^\{"cmd":"click","ok":false,"error":"the window Nope is not open"\}$'
[ "$(grep -c '"cmd":"state"' "$OUT")" -eq 2 ] || fail "the script did not go on after the failures"
# Malformed waits and clicks stop the script.
for script in $'until Someday' $'until Main x' $'until' $'click' $'click a b'; do
  run_script "$script" --data-dir "$WORK/data"
  expect_status 2
done
