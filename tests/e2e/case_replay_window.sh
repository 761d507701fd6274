# A game in a window is recorded to bladerow.replay in the data folder (the one before kept as
# bladerow.replay.1); a script on the real clock, replayed headless or in a window, ends in the
# same state. --no-record and the setting switch turn the recording off.
source "$E2E_DIR/lib.sh"
# Mesa's drivers, unloaded at exit, are all LeakSanitizer would report for a windowed run.
export SDL_VIDEODRIVER=offscreen ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
data="$WORK/data"
last_state() { grep '"cmd":"state"' "$OUT" | tail -n 1; }

printf 'realtime on\nuntil Main\nclick MainWindow/btnStart\nseconds 1\npress 270 700\nseconds 1.2\nrelease 270 700\nseconds 0.5\nkey Space down\nseconds 0.4\nkey Space up\nseconds 0.5\nstate\n' >"$WORK/play.txt"
run --data-dir "$data" --script "$WORK/play.txt"
expect_status 0
played=$(last_state)
grep -q '"gameState":"Battle"' <<<"$played" || fail "the run did not start"
recording="$data/bladerow.replay"
[ -s "$recording" ] || fail "no recording in the data folder"
head -n 1 "$data/bladerow.log" | grep -q "Recording this run to $recording$" || fail "the log's first line does not say where the recording goes"
grep -q '{"key":\["Space",true\]}' "$recording" || fail "the key was not recorded"
# The frames took their real time, so their times differ.
[ "$(grep -o '"us":[0-9]*' "$recording" | sort -u | wc -l)" -gt 10 ] || fail "the frame times did not vary"
cp "$recording" "$WORK/played.replay"

run --headless --replay "$WORK/played.replay" --data-dir "$WORK/replay-data"
expect_status 0
[ "$(tail -n 1 "$OUT")" = "$played" ] || fail "the headless replay ended in another state"

# In a window the replay keeps the recorded pace.
start=$(date +%s%N)
run --replay "$WORK/played.replay" --data-dir "$WORK/replay-data"
expect_status 0
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$(tail -n 1 "$OUT")" = "$played" ] || fail "the replay in a window ended in another state"
[ "$elapsed_ms" -ge 3000 ] || fail "the replay in a window took ${elapsed_ms} ms, less than the game's 3 s"

# The next start keeps the previous recording.
run --data-dir "$data" --script <(printf 'frames 2\n')
expect_status 0
cmp -s "$data/bladerow.replay.1" "$WORK/played.replay" || fail "the previous recording was not kept as bladerow.replay.1"
cp "$data/bladerow.replay" "$WORK/second.replay"
run --data-dir "$data" --no-record --script <(printf 'frames 2\n')
expect_status 0
cmp -s "$data/bladerow.replay" "$WORK/second.replay" || fail "--no-record still recorded"
head -n 1 "$data/bladerow.log" | grep -q 'not recorded (--no-record)' || fail "the log does not say the run is not recorded"

# Switched off in the settings: the recording ends there, and the next start records nothing.
run --data-dir "$data" --script <(printf 'until Main\nclick MainWindow/btnSetting\nframes 30\nclick SettingWindow/panel/btnRecord\nframes 3\nstate\n')
expect_status 0
expect_out '"openRecord":false'
tail -n 1 "$data/bladerow.replay" | grep -q '^{"end":' || fail "switching the recording off did not end it"
cp "$data/bladerow.replay" "$WORK/third.replay"
run --data-dir "$data" --script <(printf 'frames 2\n')
expect_status 0
cmp -s "$data/bladerow.replay" "$WORK/third.replay" || fail "a run was recorded with the setting off"
head -n 1 "$data/bladerow.log" | grep -q 'not recorded (switched off in the settings)' || fail "the log does not say the setting is off"
exit 0
