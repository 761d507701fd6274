# --screenshot writes the window's frame as a PNG after the script; a headless run refuses it.
source "$E2E_DIR/lib.sh"
# Mesa's drivers, unloaded at exit, are all LeakSanitizer would report for a windowed run.
export SDL_VIDEODRIVER=offscreen ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
printf 'frames 2\nstate\n' >"$WORK/script.txt"
run --data-dir "$WORK/data" --script "$WORK/script.txt" --screenshot "$WORK/shot.png"
expect_status 0
expect_json_lines
expect_out '"cmd":"state","ok":true,"frame":2,'
[ "$(head -c 8 "$WORK/shot.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "no PNG written"
# Without a script the frame after start-up is taken.
run --data-dir "$WORK/data" --screenshot "$WORK/boot.png"
expect_status 0
[ -s "$WORK/boot.png" ] || fail "no PNG after start-up"
# The text's glyphs are kept in the data folder; the next start draws them from there, and from a
# damaged file it renders them again: the same picture each time.
run --data-dir "$WORK/glyphs" --screenshot "$WORK/glyphs1.png"
expect_status 0
[ -s "$WORK/glyphs/glyphs.cache" ] || fail "no glyphs kept"
kept="$(stat -c %i "$WORK/glyphs/glyphs.cache")"
run --data-dir "$WORK/glyphs" --screenshot "$WORK/glyphs2.png"
expect_status 0
# Nothing was rendered afresh, so nothing was written.
[ "$(stat -c %i "$WORK/glyphs/glyphs.cache")" = "$kept" ] || fail "the kept glyphs were not used"
cmp -s "$WORK/glyphs1.png" "$WORK/glyphs2.png" || fail "the kept glyphs draw another picture"
printf 'damaged' | dd of="$WORK/glyphs/glyphs.cache" bs=1 seek=4000 conv=notrunc 2>/dev/null
run --data-dir "$WORK/glyphs" --screenshot "$WORK/glyphs3.png"
expect_status 0
cmp -s "$WORK/glyphs1.png" "$WORK/glyphs3.png" || fail "a damaged glyph file changes the picture"
grep -q 'glyphs kept in .* are not this font.s or are damaged' "$WORK/glyphs/bladerow.log" ||
    fail "the damaged glyph file is not said"
# A damaged atlas (read ahead while the window opens) is said once, where it is first drawn, and
# the frame is still drawn.
mkdir -p "$WORK/overlay/Atlas"
printf 'not a png' >"$WORK/overlay/Atlas/ui.png"
run --data-dir "$WORK/damaged" --resources "$WORK/overlay" --screenshot "$WORK/damaged.png"
expect_status 0
[ -s "$WORK/damaged.png" ] || fail "no PNG with a damaged atlas"
said="Resource 'Atlas/ui' cannot be loaded from '$WORK/overlay/Atlas/ui.png': not a readable image"
[ "$(grep -c "$said" "$WORK/damaged/bladerow.log")" -eq 1 ] || fail "the damaged atlas is not said exactly once"
grep -q 'Texture Atlas/ui cannot be loaded; it is drawn white' "$WORK/damaged/bladerow.log" ||
    fail "no line for the white texture"
# A file that cannot be written is a failure, not a silent success.
run --data-dir "$WORK/data" --screenshot "$WORK/no/such/folder/shot.png"
expect_status 1
expect_err 'cannot write the screenshot'
# Without any display a screenshot says how to get a window, rather than suggesting --headless.
SDL_VIDEODRIVER= DISPLAY= WAYLAND_DISPLAY= run --data-dir "$WORK/data" --screenshot "$WORK/y.png"
expect_status 1
expect_err 'SDL_VIDEODRIVER=offscreen'
run --headless --data-dir "$WORK/data" --screenshot "$WORK/x.png"
expect_status 2
expect_err 'needs a window'
[ ! -e "$WORK/x.png" ] || fail "a headless run wrote a screenshot"
exit 0
