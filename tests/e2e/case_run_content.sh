# Content that cannot make a run is said in the log, and nothing waits on a run that cannot end: a
# road without its finish line, or a row without its contact component, sends the game back to the
# main menu at each start; a row without its holder plays to its end with its blades in place; a
# camera rig without its camera gets a plain one.
source "$E2E_DIR/lib.sh"
overlay="$WORK/overlay"
mkdir -p "$overlay/Prefab"
start_twice=$'until Main 10\nclick MainWindow/btnStart\nframes 2\nstate\nclick MainWindow/btnStart\nframes 2\nstate'

# refused TEMPLATE JSON ERROR: the overlay's TEMPLATE leaves the run unable to start.
refused() {
  printf '%s\n' "$2" >"$overlay/Prefab/$1.json"
  run_script "$start_twice" --data-dir "$WORK/data-$1" --resources "$overlay"
  expect_status 0
  [ "$(grep -c '"gameState":"Main","preState":"Battle".*"player":{"exists":false}' "$OUT")" -eq 2 ] ||
    fail "$1: the game is not back on the main menu, without a row, after each start"
  expect_err "$3"
  [ "$(grep -c '\[error\] The run cannot start' "$ERR")" -eq 2 ] || fail "$1: not one error line per refused start"
  # The bot does not wait for a run that never began.
  run --headless --autoplay 1 --data-dir "$WORK/bot-$1" --resources "$overlay"
  expect_status 1
  expect_out '^\{"error":"the run did not start'
  rm "$overlay/Prefab/$1.json"
}
refused Road '{"name": "Road", "children": [{"name": "Ground"}]}' \
  '\[error\] Prefab/Road has no child at "Ground/FinishTrigger"'
refused Player '{"name": "Player", "children": [{"name": "Holder"}]}' \
  '\[error\] The run cannot start: Prefab/Player has no PlayerProxy'

# The blades straight below the row's root: nothing above them slides.
cat >"$overlay/Prefab/Player.json" <<'JSON'
{"name": "Player", "children": [
 {"name": "Blades", "components": [
   {"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false, "constraints": ["FreezeAll"]}},
   {"type": "BoxCollider", "fields": {"size": [4.4, 1.6, 0.3], "center": [0, -0.6, 0]}},
   {"type": "PlayerProxy"}],
  "children": [{"name": "Blade0", "active": false}, {"name": "Blade1", "active": false}]}]}
JSON
run --headless --autoplay 1 --data-dir "$WORK/data-holder" --resources "$overlay"
expect_status 0
expect_out '^\{"summary":true,"runs":1,'
expect_err '\[error\] Prefab/Player: the blades at "Blades" have no holder above their parent'
rm "$overlay/Prefab/Player.json"

# The rig without "Main Camera": a plain camera takes its place on the start viewpoint.
printf '%s\n' '{"name": "CameraCtrl", "components": [{"type": "CameraCtrl"}]}' >"$overlay/Prefab/CameraRig.json"
run_script $'until Main 10\nstate' --data-dir "$WORK/data-camera" --resources "$overlay"
expect_status 0
expect_out '"camera":\{"pos":\[4.2,5.8,-3.5\],"euler":\[29.81,-29.155,-5.727\],"startFollow":false\}'
expect_err '\[error\] Prefab/CameraRig has no child at "Main Camera"'
expect_err 'A plain camera stands in for the missing "Main Camera"'
