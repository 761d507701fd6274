# The bot plays the five levels in turn, wins each, gains blades and enters gates; the levels then
# start again at the first while the counters rise.
source "$E2E_DIR/lib.sh"
run --headless --data-dir "$WORK/data" --autoplay 6
expect_status 0
for level in 1 2 3 4 5; do
  expect_out "^\{\"run\":$level,\"level\":$level,\"won\":true,\"score\":[1-9][0-9]*,\"gates\":[1-9][0-9]*,\"blades\":[1-9][0-9]*,\"gold\":[0-9]+\}$"
done
expect_out '^\{"run":6,"level":1,"won":true,'
expect_out '^\{"summary":true,"runs":6,"won":6,"lost":0,'
# Gold adds up run by run: the last run's gold is the summary's.
last=$(grep '"run":6' "$OUT" | sed -E 's/.*"gold":([0-9]+).*/\1/')
grep -q "\"summary\":true.*\"gold\":$last}" "$OUT" || fail "the summary's gold is not the gold after the last run"
# Without a script, --headless plays one such run.
run --headless --data-dir "$WORK/data2"
expect_status 0
expect_lines 2
expect_out '^\{"run":1,"level":1,"won":true,'
# A bad run count is a bad command line.
for bad in 0 -1 x; do
  run --headless --autoplay "$bad"
  expect_status 2
done
# A bot with timing noise: the summary gives each level's figures, and the same seed plays the
# same runs again.
run --headless --data-dir "$WORK/noisy1" --autoplay 3 --skill 0.3 --seed 11
expect_status 0
expect_out '^\{"summary":true,"runs":3,.*"skill":0.3,"reaction":0,"levels":\[\{"level":1,"runs":[1-3],"won":[0-3],"meanScore":'
first=$(grep '^{' "$OUT")
run --headless --data-dir "$WORK/noisy2" --autoplay 3 --skill 0.3 --seed 11
[ "$first" = "$(grep '^{' "$OUT")" ] || fail "two noisy runs with the same seed differ"
for bad in -0.1 x 6; do
  run --headless --autoplay 1 --skill "$bad"
  expect_status 2
done
