# Numbers at the end of their range stay there: gold, counters and levels saturate instead of
# wrapping, from a save that holds the largest values (no undefined behaviour under UBSan either).
source "$E2E_DIR/lib.sh"
run --headless --data-dir "$WORK/d" --autoplay 1
expect_status 0
max=2147483647
sqlite3 "$WORK/d/bladerow.db" "UPDATE kv SET value = 2147483600 WHERE key = 'Gold';
  INSERT OR REPLACE INTO kv VALUES ('Grade', $max), ('LogLevel', $max), ('GameTimes', $max), ('BestScore', $max),
    ('GradeNum', $max), ('SignInDay', $max), ('Exp', $max);"
run --headless --data-dir "$WORK/d" --autoplay 2
expect_status 0
! grep -q "runtime error" "$ERR" || fail "undefined behaviour: $(grep -m1 'runtime error' "$ERR")"
expect_out '^\{"run":1,.*"gold":2147483647\}$'
expect_out "^\\{\"summary\":true,\"runs\":2,\"won\":2,.*\"gold\":$max\\}$"
run_script $'frames 1\nstate' --data-dir "$WORK/d"
expect_status 0
for counter in '"gold":2147483647' "\"logLevel\":$max" "\"type\":\"GameTimes\",\"state\":\"Complete\",\"value\":$max" "\"grade\":$max"; do
  expect_out "$counter"
done
