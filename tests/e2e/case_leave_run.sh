# Leaving a run, by the pause menu mid-run and by the game-over window after a crash: back in
# Main the camera is on its start viewpoint and follows nothing until the next run starts it.
source "$E2E_DIR/lib.sh"
start_view='"camera":\{"pos":\[4.2,5.8,-3.5\],"euler":\[29.81,-29.155,-5.727\],"startFollow":false\}'
for way in pause crash; do
  case "$way" in
    pause) leave=$'frames 120\nclick BattleWindow/btnPause\nframes 30\nclick PauseWindow/panel/btnMenu' ;;
    crash) leave=$'hold 60\nuntil GameOver 10\nframes 30\nclick GameOverWindow/Fail/btnRestart' ;;
  esac
  run_script $'until Main 10\nclick MainWindow/btnStart\n'"$leave"$'\nuntil Main 5\nframes 30\nstate\nclick MainWindow/btnStart\nframes 60\nstate' --data-dir "$WORK/data-$way"
  expect_status 0
  back=$(grep '"cmd":"state"' "$OUT" | sed -n 1p)
  again=$(grep '"cmd":"state"' "$OUT" | sed -n 2p)
  [[ "$back" == *'"gameState":"Main"'* ]] || fail "$way: not back in Main: $back"
  [[ "$back" =~ $start_view ]] || fail "$way: the camera is not on its start viewpoint: $back"
  [[ "$again" == *'"startFollow":true'* ]] || fail "$way: the next run's row is not followed: $again"
done
