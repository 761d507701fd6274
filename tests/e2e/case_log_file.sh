# The log file: the two wake lines once, in order; a new launch starts it afresh and keeps the
# previous one as bladerow.log.1.
source "$E2E_DIR/lib.sh"
data="$WORK/data"
run_script 'frames 2' --data-dir "$data"
expect_status 0
log="$data/bladerow.log"
[ -f "$log" ] || fail "no log file at $log"
[ "$(grep -c ' Launch Awake Begin\.\.\.\.\.\.$' "$log")" -eq 1 ] || fail "wake line not written once"
[ "$(grep -c ' QuillFrameWork Version:0\.1\.0$' "$log")" -eq 1 ] || fail "version line not written once"
first=$(grep -n 'Launch Awake Begin' "$log" | cut -d: -f1)
second=$(grep -n 'QuillFrameWork Version' "$log" | cut -d: -f1)
[ "$first" -lt "$second" ] || fail "wake lines out of order"
grep -q 'Launch Awake Begin' "$ERR" || fail "log lines do not reach stderr"
echo "marker from the first launch" >>"$log"
run_script 'frames 1' --data-dir "$data"
grep -q 'marker from the first launch' "$data/bladerow.log.1" || fail "previous log not kept as bladerow.log.1"
! grep -q 'marker' "$log" || fail "log not started afresh"
# The default data folder follows XDG_DATA_HOME.
XDG_DATA_HOME="$WORK/xdg" run_script 'frames 1'
[ -f "$WORK/xdg/bladerow/bladerow.log" ] || fail "XDG_DATA_HOME not used for the data folder"
