# A whole won run through the windows: start, the bot plays, the game-over window, next. The gold
# is paid once, the level counters advance, the next level is in place and two analytics lines are
# written. Then a lost run and restart: the same level again.
source "$E2E_DIR/lib.sh"
data="$WORK/data"
run_script $'until Main 10\nclick MainWindow/btnStart\nautopilot on\nuntil GameOver 120\nstate\nframes 180\nstate\nclick GameOverWindow/Success/btnNext\nuntil Main 5\nstate' --data-dir "$data"
expect_status 0
expect_json_lines
states=$(grep '"cmd":"state"' "$OUT")
over1=$(echo "$states" | sed -n 1p)
over2=$(echo "$states" | sed -n 2p)
main=$(echo "$states" | sed -n 3p)
gold() { echo "$1" | sed -E 's/.*"gold":([0-9]+).*/\1/'; }
[[ "$over1" == *'"gameState":"GameOver"'* ]] || fail "the run did not end in GameOver"
[[ "$over1" == *'"battle":{"started":false,"success":true,"preGold":0}'* ]] || fail "not a won run: $over1"
paid=$(gold "$over1")
[ "$paid" -gt 0 ] || fail "nothing was paid"
[ "$(gold "$over2")" -eq "$paid" ] || fail "the gold changed after the pay-out"
[ "$(gold "$main")" -eq "$paid" ] || fail "the gold changed on the way to the main menu"
[[ "$main" == *'"gameState":"Main"'* && "$main" == *'"level":{"level":2,"logLevel":2}'* ]] || fail "the level did not advance: $main"
[[ "$main" == *'"player":{"exists":false}'* ]] || fail "the row was not reset"
[ "$(grep -c '"event":"runStarted"' "$data/analytics.jsonl")" -eq 1 ] || fail "no run-started report"
[ "$(grep -c '"event":"levelCompleted"' "$data/analytics.jsonl")" -eq 1 ] || fail "no level-completed report"

# A lost run (held down into a wall) and restart: the same level, and the loss paid its score.
run_script $'until Main 10\nclick MainWindow/btnStart\nhold 60\nuntil GameOver 10\nstate\nclick GameOverWindow/Fail/btnRestart\nuntil Main 5\nstate' --data-dir "$data"
expect_status 0
lost=$(grep '"cmd":"state"' "$OUT" | sed -n 1p)
back=$(grep '"cmd":"state"' "$OUT" | sed -n 2p)
[[ "$lost" == *'"success":false'* ]] || fail "holding all the time did not lose: $lost"
[ "$(gold "$back")" -ge "$paid" ] || fail "gold was lost"
[[ "$back" == *'"level":{"level":2,"logLevel":2}'* ]] || fail "restart did not replay the same level: $back"
[ "$(grep -c '"event":"levelCompleted"' "$data/analytics.jsonl")" -eq 1 ] || fail "a lost level was reported completed"
