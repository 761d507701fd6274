# A script boots the game, advances frames and time, reports its state and quits with status 0.
source "$E2E_DIR/lib.sh"
run_script $'# comment line\n\nframes 3\nstate\nseconds 1\nstate\nquit\nframes 1' --data-dir "$WORK/data"
expect_status 0
expect_json_lines
expect_lines 5
expect_out '^\{"cmd":"frames","ok":true,"frame":3\}$'
expect_out '^\{"cmd":"state","ok":true,"frame":3,"gameTime":0.05,"unscaledTime":0.05,"timeScale":1,"gameState":"Main","preState":"Loading","windows":\["MainWindow"\],"windowGroups":\{"MainWindow":1\},"player":\{"exists":false\}'
expect_out '"cmd":"seconds","ok":true,"frame":63'
expect_out '"cmd":"state","ok":true,"frame":63,"gameTime":1.05,'
expect_out '"settings":\{"openMusic":true,"openVirate":true,"openRecord":true\}'
expect_out '"cmd":"quit","ok":true'
expect_no_out '"frame":64'

# The device clock, the pointer and holding take effect as the script says.
run_script $'clock 2027-03-01T09:00:00Z\npress 100 200\nframes 1\nrelease\nhold 0.5\nstate' --data-dir "$WORK/data2"
expect_status 0
expect_json_lines
expect_out '^\{"cmd":"clock","ok":true,"utc":"2027-03-01T09:00:00.000Z"\}$'
expect_out '^\{"cmd":"press","ok":true\}$'
expect_out '^\{"cmd":"hold","ok":true,"frame":31\}$'
