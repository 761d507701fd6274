# The flags' exit statuses: bad flags 2 with usage, help and version 0, no display 1.
source "$E2E_DIR/lib.sh"
for args in "--bogus" "--seed" "--seed x" "--seed -3" "--data-dir" "--headless=1" "--script"; do
  # shellcheck disable=SC2086
  run $args
  expect_status 2
  expect_err 'Usage: bladerow'
done
run --help
expect_status 0
expect_out '^Usage: bladerow'
expect_out '--headless'
run --version
expect_status 0
expect_out '^bladerow [0-9]+\.[0-9]+\.[0-9]+$'
DISPLAY= WAYLAND_DISPLAY= run --data-dir "$WORK/data"
expect_status 1
expect_err '--headless'
# Headless without a script: the bot plays one run and prints its line and the summary.
run --headless --data-dir "$WORK/data" --seed=7
expect_status 0
expect_lines 2
expect_out '^\{"summary":true,"runs":1,'
