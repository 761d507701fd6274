#!/usr/bin/env bash
# Checks the desktop install and the Debian package of a configured and built release tree:
# the entry and the metainfo validate, the installed tree plays a headless run from another
# folder with the source tree out of reach, the package holds what the install does, and lintian
# finds no error in it.
#   scripts/check-install.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build="$(cd "${1:-build/release}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "check-install: $*" >&2; exit 1; }
id=org.bladerow.bladerow

echo "-- install"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
desktop-file-validate "$work/prefix/share/applications/$id.desktop"
appstreamcli validate --no-net --no-color "$work/prefix/share/metainfo/$id.metainfo.xml" >/dev/null ||
  appstreamcli validate --no-net --no-color "$work/prefix/share/metainfo/$id.metainfo.xml" >&2

echo "-- the installed tree, moved, plays from another folder"
mv "$work/prefix" "$work/moved"
mkdir "$work/elsewhere"
(cd "$work/elsewhere" && env -u BLADEROW_SOURCE_DIR "$work/moved/bin/bladerow" --headless --data-dir "$work/data" \
  >"$work/run.out" 2>"$work/run.err") || { cat "$work/run.err" >&2; fail "the installed program failed"; }
grep -q '"summary":true,"runs":1' "$work/run.out" || fail "no autoplay summary: $(cat "$work/run.out")"
grep -q "Resources from $work/moved/share/bladerow" "$work/run.err" ||
  fail "the installed program did not take its own content: $(grep 'Resources from' "$work/run.err")"

echo "-- the Debian package"
(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb="$(ls "$work"/package/bladerow_*.deb)"
dpkg-deb -c "$deb" | awk '{print $NF}' >"$work/contents"
for path in ./usr/bin/bladerow ./usr/share/bladerow/refdata/ ./usr/share/bladerow/Prefab/ \
            "./usr/share/applications/$id.desktop" "./usr/share/metainfo/$id.metainfo.xml" \
            ./usr/share/doc/bladerow/copyright; do
  grep -qxF "$path" "$work/contents" || fail "the package lacks $path"
done
for size in 64 128 256 512; do
  grep -qxF "./usr/share/icons/hicolor/${size}x${size}/apps/$id.png" "$work/contents" || fail "the package lacks the $size px icon"
done
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || fail "the package's dependencies were not worked out"
lintian --no-tag-display-limit "$deb" 2>/dev/null | tee "$work/lintian" || true
! grep -q '^E:' "$work/lintian" || fail "lintian found errors"
echo "-- install checks passed ($(du -k "$deb" | cut -f1) KiB package)"
