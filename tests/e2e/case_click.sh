# `click` presses and releases through the pointer at the control's centre, so a control a finger
# could not press fails, and says why: covered by another window, under a window's mask, or off
# screen (the last two with templates changed through --resources).
source "$E2E_DIR/lib.sh"
data="$WORK/data"
overlay="$WORK/overlay"
mkdir -p "$overlay/ui"
ui="$BLADEROW_SOURCE_DIR/content/ui"

run_script $'until Main 10\nclick MainWindow/btnShop\nframes 30\nclick MainWindow/btnStart\nstate' --data-dir "$data"
expect_status 1
expect_out '"error":"the button MainWindow/btnStart cannot be pressed: it is covered by the window ShopWindow at \([0-9]+, [0-9]+\) \(ShopWindow/[^)]+\)"'
expect_out '"gameState":"Main"'

# The settings panel without its close-on-tap layer: its mask is what lies over the start button.
sed 's/"closeOnEmpty": true/"closeOnEmpty": false/' "$ui/Win_SettingWindow.json" >"$overlay/ui/Win_SettingWindow.json"
run_script $'until Main 10\nclick MainWindow/btnSetting\nframes 30\nclick MainWindow/btnStart' --data-dir "$data" --resources "$overlay"
expect_status 1
expect_out '"error":"the button MainWindow/btnStart cannot be pressed: it is under the mask of SettingWindow"'

# The start button moved below the bottom edge of a headless run's 540x960 layout.
rm "$overlay/ui/Win_SettingWindow.json"
sed '/"name": "btnStart"/,/"position"/ s/"position": \[[^]]*\]/"position": [0, -300, 0]/' "$ui/Win_MainWindow.json" \
  >"$overlay/ui/Win_MainWindow.json"
run_script $'until Main 10\nclick MainWindow/btnStart' --data-dir "$data" --resources "$overlay"
expect_status 1
expect_out '"error":"the button MainWindow/btnStart cannot be pressed: it is off screen: its centre \([0-9]+, [0-9]+\) is outside the 540x960 window"'

# A button a finger can reach: the click takes its frames (down, up) and does what the button does.
rm "$overlay/ui/Win_MainWindow.json"
run_script $'until Main 10\nclick MainWindow/btnStart\nstate' --data-dir "$data"
expect_status 0
expect_out '"cmd":"click","ok":true,"frame":[0-9]+'
expect_out '"gameState":"Battle"'
