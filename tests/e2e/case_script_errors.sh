# An unknown or malformed command stops the script at once with status 2; the reply says why.
source "$E2E_DIR/lib.sh"
for script in $'frames 1\ndance\nframes 1' $'frames abc\nframes 1' $'frames -1' $'seconds\nframes 1' \
              $'state extra' $'quit now' $'frames 1 2' $'clock yesterday' $'clock' $'press 1' \
              $'press a b' $'release 1 2 3' $'hold' $'hold -1' \
              $'frames 5184001' $'frames 1000000000' $'seconds 86400.5' $'seconds 1e300' $'hold 1e300' \
              $'until Main 1e17' $'until Main -1' $'clock 1969-12-31T23:59:59Z' $'clock 10000-01-01'; do
  run_script "$script" --data-dir "$WORK/data"
  expect_status 2
  expect_json_lines
  expect_out '"ok":false,"error":"'
  expect_no_out '"frame":2'
done
# A script file that cannot be read.
run --headless --data-dir "$WORK/data" --script "$WORK/missing.txt"
expect_status 2
expect_err 'cannot read the script'
# A script in a file works like standard input, and ends without quit.
printf 'frames 2\nstate\n' >"$WORK/s.txt"
run --headless --data-dir "$WORK/data" --script "$WORK/s.txt"
expect_status 0
expect_lines 2
