# The window opens as it was left: its remembered size and fullscreen state come back, a damaged
# or far-off remembered place is ignored; --fullscreen fills the display; play remembers the window.
source "$E2E_DIR/lib.sh"
# Mesa's drivers, unloaded at exit, are all LeakSanitizer would report for a windowed run.
export SDL_VIDEODRIVER=offscreen ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
data="$WORK/data"
mkdir -p "$data"
# The PNG's width x height, from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}'; }
shot() { run --data-dir "$data" --screenshot "$WORK/shot.png" "$@"; expect_status 0; png_size "$WORK/shot.png"; }

default=$(shot)
[ "$default" = "540x960" ] || fail "the first window is $default, not the default 540x960"
# The offscreen display is 1024x768.
[ "$(shot --fullscreen)" = "1024x768" ] || fail "--fullscreen does not fill the display"

echo '{"x":10,"y":20,"width":300,"height":500,"fullscreen":false}' >"$data/window.json"
[ "$(shot)" = "300x500" ] || fail "the remembered size was not restored"
echo '{"x":10,"y":20,"width":300,"height":500,"fullscreen":true}' >"$data/window.json"
[ "$(shot)" = "1024x768" ] || fail "the remembered fullscreen was not restored"
echo '{"x":100000,"y":100000,"width":300,"height":500,"fullscreen":false}' >"$data/window.json"
[ "$(shot)" = "300x500" ] || fail "a far-off place lost the size too"
expect_err 'is on no display; the window is centred'
echo '{"x":10,"y":20,"width":-5' >"$data/window.json"
[ "$(shot)" = "$default" ] || fail "a damaged file was not ignored"
expect_err 'window place .* is unreadable'

# Play (no script) remembers the window when it closes; SDL turns SIGTERM into a close.
rm "$data/window.json"
"$BIN" --data-dir "$data" >"$OUT" 2>"$ERR" &
pid=$!
for _ in $(seq 600); do grep -q 'RefDataMgr Init End' "$ERR" && break; sleep 0.1; done
kill -TERM "$pid"
wait "$pid" || fail "play did not end well on a close"
[ -f "$data/window.json" ] || fail "play did not remember the window"
grep -q '"width":540,"height":960,"fullscreen":false' "$data/window.json" || fail "remembered: $(cat "$data/window.json")"
exit 0
