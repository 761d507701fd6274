# A headless run reads a `clock` time without a zone as the device clock's own local time, so a
# script signs in on the same date whatever the machine's time zone.
source "$E2E_DIR/lib.sh"
for zone in UTC0 JST-9 HST10; do
  printf '%s\n' 'clock 2027-03-01T02:00:00' 'until Main 10' 'click MainWindow/btnSign' 'frames 30' \
    'click SignWindow/panelDay/#1/btnCanGet' 'frames 5' 'state' |
    TZ="$zone" "$BIN" --headless --script - --data-dir "$WORK/data-$zone" >"$OUT" 2>"$ERR"
  STATUS=$?
  expect_status 0
  expect_out '^\{"cmd":"clock","ok":true,"utc":"2027-03-01T02:00:00.000Z"\}$'
  expect_out '"lastSignedTime":"2027-03-01 00:00:00"'
done
