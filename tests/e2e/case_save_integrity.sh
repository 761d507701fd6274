# The save is never lost and never mistaken: one copy of the game per data folder; a save that
# cannot be written is read and shown, left where it is, and reported (a notice, one error line,
# exit status 1); only a file that is not our database goes aside; a save held by another program
# does not hold up the game.
source "$E2E_DIR/lib.sh"
STATE=$'frames 1\nstate'
gold() { grep -o '"gold":[0-9]*' "$OUT" | head -1 | cut -d: -f2; }
aside() { ls "$1" | grep -c 'bladerow.db.damaged-' || true; }

# Progress to keep: one run pays gold.
run --headless --data-dir "$WORK/d" --autoplay 1
expect_status 0
run_script "$STATE" --data-dir "$WORK/d"
earned=$(gold)
[ "$earned" -gt 0 ] || fail "the run paid no gold"

# A second copy on a folder in use says so and exits 1; a killed first copy leaves no lock.
mkfifo "$WORK/script"
"$BIN" --headless --script "$WORK/script" --data-dir "$WORK/d" >"$WORK/first.out" 2>/dev/null &
first=$!
exec 3>"$WORK/script"
echo state >&3
# Its first reply: it is past start-up and holds the folder.
for _ in $(seq 100); do [ -s "$WORK/first.out" ] && break; sleep 0.1; done
[ -s "$WORK/first.out" ] || fail "the first copy did not start"
run --headless --data-dir "$WORK/d" --autoplay 1
expect_status 1
expect_err 'is in use by another copy of the game'
kill -9 "$first"
wait "$first" 2>/dev/null
exec 3>&-
run_script "$STATE" --data-dir "$WORK/d"
expect_status 0
[ "$(gold)" = "$earned" ] || fail "the gold after the killed copy is $(gold), not $earned"

# The same folder, unwritable in three ways. As root, the game runs as nobody so that file
# modes bind it.
as_player=()
if [ "$(id -u)" -eq 0 ]; then
  as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chmod 755 "$WORK"
  chown -R 65534:65534 "$WORK/d"
fi
run_unwritable() { printf '%s\n' "$STATE" | "${as_player[@]}" "$BIN" --headless --script - --data-dir "$WORK/d" >"$OUT" 2>"$ERR"; STATUS=$?; }
expect_unwritable() {
  expect_status 1
  [ "$(gold)" = "$earned" ] || fail "$1: the gold shown is $(gold), not the saved $earned"
  expect_out '"save":\{"kept":false,"problem":"[^"]+","notice":true\}'
  [ "$(grep -c 'progress will not be kept' "$ERR")" -eq 1 ] || fail "$1: not one error line that progress will not be kept"
  expect_err 'bladerow: progress was not saved'
  [ "$(aside "$WORK/d")" -eq 0 ] || fail "$1: the save was moved aside"
}
chmod 444 "$WORK/d/bladerow.db"
rm -f "$WORK/d/bladerow.db-wal" "$WORK/d/bladerow.db-shm"
run_unwritable
expect_unwritable "a read-only file"
[ ! -e "$WORK/d/bladerow.db-wal" ] && [ ! -e "$WORK/d/bladerow.db-shm" ] || fail "reading a read-only save left a journal beside it"
chmod 644 "$WORK/d/bladerow.db"
# As a cleanly closed save is: no journal beside it (with a writable one it could still be written).
rm -f "$WORK/d/bladerow.db-wal" "$WORK/d/bladerow.db-shm"
chmod 555 "$WORK/d"
run_unwritable
expect_unwritable "a read-only folder"
chmod 755 "$WORK/d"

# As a killed game leaves a save: its last writes only in the journal, the journal's index gone.
# In a read-only folder the index cannot be made again; the values are shown all the same.
mkdir -p "$WORK/j"
sqlite3 "$WORK/j/bladerow.db" ".dbconfig no_ckpt_on_close on" "PRAGMA journal_mode=WAL;" \
  "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;" "INSERT INTO kv VALUES ('Gold', 777);" >/dev/null
rm -f "$WORK/j/bladerow.db-shm"
[ ${#as_player[@]} -eq 0 ] || chown -R 65534:65534 "$WORK/j"
chmod 555 "$WORK/j"
printf '%s\n' "$STATE" | "${as_player[@]}" "$BIN" --headless --script - --data-dir "$WORK/j" >"$OUT" 2>"$ERR"
STATUS=$?
chmod 755 "$WORK/j"
expect_status 1
[ "$(gold)" = 777 ] || fail "the journal's last writes are not shown: gold $(gold), not 777"
[ ! -e "$WORK/j/bladerow.db-shm" ] || fail "an index was made in a read-only folder"

# A save held by another program: the bot plays on; what it earns waits, and at the end the
# game says that it could not be kept.
mkfifo "$WORK/sql"
sqlite3 "$WORK/d/bladerow.db" <"$WORK/sql" >"$WORK/sql.out" &
holder=$!
exec 4>"$WORK/sql"
printf "BEGIN IMMEDIATE;\nSELECT 'held';\n" >&4
for _ in $(seq 100); do grep -q held "$WORK/sql.out" && break; sleep 0.05; done
run --headless --data-dir "$WORK/d" --autoplay 1
expect_status 1
expect_out '^\{"summary":true,"runs":1,"won":1,'
expect_err 'held by another program; changes wait'
expect_err 'bladerow: progress was not saved'
exec 4>&-
wait "$holder" 2>/dev/null
run_script "$STATE" --data-dir "$WORK/d"
[ "$(gold)" = "$earned" ] || fail "the held save changed: $(gold), not $earned"
expect_out '"save":\{"kept":true\}'

# A file that is not our save goes aside; the game starts afresh and keeps what it earns.
for layout in "CREATE TABLE kv (a, b);" "CREATE TABLE kv (key TEXT, value);" "CREATE TABLE t (x); CREATE VIEW kv AS SELECT x AS key, x AS value FROM t;"; do
  rm -rf "$WORK/f"; mkdir -p "$WORK/f"
  sqlite3 "$WORK/f/bladerow.db" "$layout"
  run --headless --data-dir "$WORK/f" --autoplay 1
  expect_status 0
  expect_err 'not a save of this game'
  [ "$(aside "$WORK/f")" -eq 1 ] || fail "a foreign layout ($layout) was not moved aside"
  run_script "$STATE" --data-dir "$WORK/f"
  [ "$(gold)" -gt 0 ] || fail "after a foreign layout ($layout) the new save kept nothing"
done
