# A scripted run (fixed seed, fixed presses) ends with the same score, gold and row position on
# every run and machine: the result is compared with a committed golden file.
# BLADEROW_UPDATE_GOLDEN=1 rewrites the golden file when a change of the game is meant.
source "$E2E_DIR/lib.sh"
golden="$E2E_DIR/golden/scripted_run.txt"
script=$'until Main 10\nclick MainWindow/btnStart\nseconds 1.5\npress\nseconds 1\nrelease\nseconds 1.2\npress\nseconds 3.5\nrelease\nseconds 1.5\npress\nseconds 1.5\nrelease\nuntil GameOver 120\nstate'
extract() {
  grep '"cmd":"state"' "$OUT" | tail -n 1 |
    sed -E 's/.*"player":\{([^}]*)\}.*"score":([0-9]+),"gold":([0-9]+).*/player {\1}\nscore \2\ngold \3/'
}
run_script "$script" --data-dir "$WORK/a" --seed 7
expect_status 0
first=$(extract)
run_script "$script" --data-dir "$WORK/b" --seed 7
expect_status 0
second=$(extract)
[ "$first" = "$second" ] || fail "two runs of the same script differ:
$first
---
$second"
if [ "${BLADEROW_UPDATE_GOLDEN:-}" = "1" ]; then
  printf '%s\n' "$first" >"$golden"
  echo "rewrote $golden"
fi
[ -f "$golden" ] || fail "no golden file $golden (run with BLADEROW_UPDATE_GOLDEN=1)"
[ "$first" = "$(cat "$golden")" ] || fail "the run differs from the golden file:
$first
--- golden:
$(cat "$golden")"
