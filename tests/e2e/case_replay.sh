# A recording replayed headless ends in the state the recorded game ended in; a recording that
# is cut short, damaged or hostile ends its replay with an error naming the line and status 1.
source "$E2E_DIR/lib.sh"

# record NAME SCRIPT ARGS... : plays the script headless, recorded to $WORK/NAME.replay; the
# script's last state line is kept in $WORK/NAME.state.
record() {
  local name="$1" script="$2"; shift 2
  printf '%s\n' "$script" | "$BIN" --headless --script - --data-dir "$WORK/data-$name" --record "$WORK/$name.replay" "$@" \
    >"$OUT" 2>"$ERR"
  STATUS=$?
  expect_status 0
  grep '"cmd":"state"' "$OUT" | tail -n 1 >"$WORK/$name.state"
}
# replay FILE ARGS... : replays it headless in a fresh data folder.
replay() { local file="$1"; shift; rm -rf "$WORK/replay-data"; "$BIN" --headless --replay "$file" --data-dir "$WORK/replay-data" "$@" >"$OUT" 2>"$ERR"; STATUS=$?; }
# same_state NAME : the replay's last line is the recorded game's last state.
same_state() { [ "$(tail -n 1 "$OUT")" = "$(cat "$WORK/$1.state")" ] || fail "$1: the replay ended in another state: $(diff <(tail -n 1 "$OUT" | tr ',' '\n') <(tr ',' '\n' <"$WORK/$1.state") | head -20)"; }

# A run with presses and releases, a clock setting and a click, from a saved game of progress.
run_script 'until Main
click MainWindow/btnSetting
frames 30
click SettingWindow/panel/btnMusic
state' --data-dir "$WORK/data-played"
expect_status 0
printf 'clock 2027-03-02T23:59:59\nuntil Main\nclick MainWindow/btnStart\nseconds 1\nhold 0.8\nseconds 0.5\npress 100 800\nseconds 0.3\nrelease\nseconds 0.5\npad a down\nseconds 0.4\npad a up\nkey W down\nseconds 0.3\nkey W up\nfocus off\nseconds 0.3\nfocus on\nseconds 0.5\nstate\n' >"$WORK/played.txt"
record played "$(cat "$WORK/played.txt")" --data-dir "$WORK/data-played" --seed 7
replay "$WORK/played.replay"
expect_status 0
same_state played
[ "$(wc -l <"$OUT")" -eq 1 ] || fail "a replay prints the final state alone on stdout"
grep -q '"gameState":"Battle"' "$WORK/played.state" || fail "the recorded run did not start"
for input in '{"pad":\["a",true\]}' '{"key":\["W",false\]}' '{"focus":false}' '{"clock":'; do
  grep -q "$input" "$WORK/played.replay" || fail "not recorded: $input"
done
grep -q 'This run replays .* and is not recorded' "$WORK/replay-data/bladerow.log" || fail "the log does not say it is a replay"
# The replay starts from the saved game the recording started from, and leaves the data folder's alone.
grep -q '"store":\[\[' "$WORK/played.replay" || fail "the recording does not carry the saved game it started from"
[ ! -e "$WORK/replay-data/bladerow.db" ] && [ ! -e "$WORK/replay-data/analytics.jsonl" ] || fail "the replay wrote a saved game or analytics"
head -n 1 "$WORK/data-played/bladerow.log" | grep -q "Recording this run to $WORK/played.replay" || fail "the log's first line does not say where the recording goes"

# Seeded bot runs with random presses between its own: each replays to the same state.
for seed in $(seq 1 20); do
  RANDOM=$seed
  script=$'until Main\nclick MainWindow/btnStart\nautopilot on'
  for _ in 1 2 3; do
    script+=$'\n'"seconds 0.$((RANDOM % 9 + 1))"$'\n'"press $((RANDOM % 540)) $((RANDOM % 960))"$'\n'"seconds 0.$((RANDOM % 5 + 1))"$'\n'"release"
  done
  record "bot$seed" "$script"$'\nstate' --seed "$seed"
  replay "$WORK/bot$seed.replay"
  expect_status 0
  same_state "bot$seed"
done

# Another content overlay: the replay warns which part of the content differs and plays on.
mkdir -p "$WORK/overlay/refdata"
cp "$BLADEROW_SOURCE_DIR/content/refdata/"* "$WORK/overlay/refdata/"
printf '\n' >>"$(ls "$WORK/overlay/refdata/"* | head -n 1)"
record overlay $'until Main\nstate' --resources "$WORK/overlay"
replay "$WORK/overlay.replay"
expect_status 0
expect_err 'other content \(it differs in refdata\)'
replay "$WORK/overlay.replay" --resources "$WORK/overlay"
expect_status 0
! grep -q 'other content' "$ERR" || fail "the same overlay was taken for other content"
# Another version: the warning names both.
sed '1s/"version":"[^"]*"/"version":"0.0.1-old"/' "$WORK/played.replay" >"$WORK/old.replay"
replay "$WORK/old.replay"
expect_status 0
expect_err 'made by bladerow 0.0.1-old and this is bladerow'

# Cut at every tenth of its length: an error that names the line, status 1, never a crash.
size=$(wc -c <"$WORK/bot1.replay")
for tenth in 0 1 2 3 4 5 6 7 8 9; do
  head -c $((size * tenth / 10)) "$WORK/bot1.replay" >"$WORK/cut.replay"
  replay "$WORK/cut.replay"
  expect_status 1
  expect_err "(cannot replay|stopped at) .*line [0-9]+: "
done

# A killed game loses at most its last second: what was played before is in the file, and its
# replay ends with the recording cut short.
printf 'realtime on\nseconds 120\n' >"$WORK/long.txt"
"$BIN" --headless --script "$WORK/long.txt" --data-dir "$WORK/data-killed" --record "$WORK/killed.replay" >/dev/null 2>&1 &
pid=$!
sleep 3
kill -9 "$pid"
wait "$pid" 2>/dev/null
played_us=$(grep -o '"us":[0-9]*' "$WORK/killed.replay" | awk -F: '{ s += $2 } END { print s + 0 }')
[ "${played_us:-0}" -ge 500000 ] || fail "a killed game kept only ${played_us:-0} us of its frames"
replay "$WORK/killed.replay"
expect_status 1
expect_err 'ends without its end line: it was cut short'

# Damaged and hostile lines.
header=$(head -n 1 "$WORK/bot1.replay")
hostile() {
  local name="$1" body="$2" error="$3"
  printf '%s\n%s\n{"end":1000}\n' "$header" "$body" >"$WORK/$name.replay"
  replay "$WORK/$name.replay"
  [ "$STATUS" -eq 1 ] || fail "$name: exit status $STATUS, expected 1"
  grep -qE -- "line 2: $error" "$ERR" || fail "$name: no error naming line 2 like: $error"
}
hostile bad-json '{"in":[{"down":[1,2]}' 'not a JSON line'
hostile wrong-type '{"in":"down"}' '"in" is not a list'
hostile huge-number '{"us":123456789012345678}' '"us" is not'
hostile huge-seconds '{"dt":1e300}' '"dt" is not'
hostile huge-frame '{"f":99999999999999999999}' '"f" is not a frame number|at most'
printf '%s\n{"f":9}\n{"f":3}\n' "$header" >"$WORK/order.replay"
replay "$WORK/order.replay"
expect_status 1
expect_err 'line 3: frame 3 comes after frame 9: the frames are out of order'
# 100 MB of input in one frame is refused without being held.
{ printf '%s\n{"in":[' "$header"; head -c 100000000 /dev/zero | tr '\0' ' '; printf ']}\n'; } >"$WORK/huge.replay"
replay "$WORK/huge.replay"
expect_status 1
expect_err 'line 2: the line is longer than'
rm -f "$WORK/huge.replay"
# Not a recording at all, or no file.
replay "$BLADEROW_SOURCE_DIR/README.md"
expect_status 1
expect_err 'line 1: not a JSON line'
replay "$WORK/no-such.replay"
expect_status 1
expect_err 'cannot read the recording'
# The command line refuses what a replay cannot be combined with.
run --headless --replay "$WORK/played.replay" --script -
expect_status 2
run --headless --record "$WORK/x.replay" --no-record
expect_status 2
exit 0
