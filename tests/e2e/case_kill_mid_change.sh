# One change, one transaction: a game killed after any write inside a change of several keys
# (a sign-in collect, a shop unlock, a run's pay-out, a level-up) comes back with all of that
# change or none of it. A shim preloaded into the game numbers the statements that change the
# save and kills the game right after a chosen one.
source "$E2E_DIR/lib.sh"
SCENARIO=$'clock 2027-03-01T10:00:00\nuntil Main 10
click MainWindow/btnSign\nframes 30\nclick SignWindow/panelDay/#1/btnCanGet\nframes 5\nclick SignWindow/btnClose\nframes 30
click MainWindow/btnShop\nframes 30\nclick ShopWindow/Panel/items/#3/btnInfo\nframes 5\nclick ShopWindow/InfoPanel/Button/btnUnlock\nframes 5
click ShopWindow/btnClose\nframes 30
autopilot on\nclick MainWindow/btnStart\nuntil GameOver 180\nclick GameOverWindow/Success/btnNext\nuntil Main 10\nquit'
# The ASan runtime need not come first when the shim is preloaded.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"

# Enough gold banked for the shop's first gold-held look.
run --headless --data-dir "$WORK/base" --autoplay 3
expect_status 0
dump() { sqlite3 "$1/bladerow.db" "SELECT key || '=' || quote(value) FROM kv ORDER BY key"; }
# scenario DIR [KILL_AFTER]: a fresh copy of the base folder plays the scenario.
scenario() {
  rm -rf "$1"; cp -r "$WORK/base" "$1"; rm -f "$1/bladerow.lock"
  printf '%s\n' "$SCENARIO" | BLADEROW_WRITE_LOG="$1.log" BLADEROW_KILL_AFTER="${2:-0}" LD_PRELOAD="$KILL_SHIM" \
    "$BIN" --headless --script - --data-dir "$1" >"$OUT" 2>"$ERR"
  STATUS=$?
}

scenario "$WORK/whole"
expect_status 0
log="$WORK/whole.log"
# The changes, each a transaction of several writes: their first and last statement numbers.
mapfile -t changes < <(awk '
  $2 == "BEGIN" { begin = $1; writes = 0; keys = "" }
  $2 == "INSERT" || $2 == "DELETE" { ++writes; if (match($0, /VALUES \(\x27[^\x27]*\x27/)) keys = keys " " substr($0, RSTART + 9, RLENGTH - 10) }
  $2 == "COMMIT" && writes >= 2 { print begin, $1, keys }' "$log")
all="${changes[*]}"
for keys in "SignInDay LastSignedTime.* Gold" "Gold .*GameTimes" "level LogLevel"; do
  [[ "$all" =~ $keys ]] || fail "no single transaction holds the keys /$keys/: ${changes[*]}"
done
grep -qE '^[0-9]+ INSERT .*UnLockItemId2' "$log" || fail "the shop unlock was not written"

for change in "${changes[@]}"; do
  read -r begin commit keys <<<"$change"
  # Killed right after BEGIN: the save as it was before the change.
  scenario "$WORK/before" "$begin"
  [ "$STATUS" -eq 137 ] || fail "the game was not killed after statement $begin (status $STATUS)"
  before="$(dump "$WORK/before")"
  scenario "$WORK/after" "$commit"
  after="$(dump "$WORK/after")"
  [ "$before" != "$after" ] || fail "the change$keys changed nothing"
  for ((n = begin + 1; n < commit; ++n)); do
    scenario "$WORK/killed" "$n"
    [ "$STATUS" -eq 137 ] || fail "the game was not killed after statement $n (status $STATUS)"
    [ "$(dump "$WORK/killed")" = "$before" ] || fail "killed after write $n of the change$keys, the save holds part of it"
  done
done
