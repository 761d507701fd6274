#!/usr/bin/env bash
# Makes `apt-get source` work: when apt knows no deb-src entry, adds one derived from the machine's
# own Debian entries (same mirror, suites and keyring, Types: deb-src) and updates apt's lists.
# A second run finds the entry and does nothing.
set -euo pipefail

codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
[ -n "$codename" ] || { echo "error: /etc/os-release names no release codename" >&2; exit 1; }
target=/etc/apt/sources.list.d/bladerow-deb-src.sources

if grep -qsE '^\s*(Types:.*\bdeb-src\b|deb-src\s)' /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
     /etc/apt/sources.list.d/*.sources; then
  exit 0
fi

# deb822 stanzas for this release (suites "bookworm", "bookworm-updates", "bookworm-security"...),
# then one-line entries of the older format, each turned into its source twin.
entries="$(
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    awk -v rel="$codename" 'BEGIN { RS = ""; ORS = "\n\n" }
      $0 ~ /(^|\n)Types:[^\n]*[ \t]deb([ \t]|\n|$)/ && $0 ~ ("(^|\n)Suites:[ \t]*" rel) {
        sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -e "$f" ] || continue
    awk -v rel="$codename" '$1 == "deb" {
        suite = ($2 ~ /^\[/) ? $4 : $3
        if (index(suite, rel) == 1) { $1 = "deb-src"; print; print "" } }' "$f" |
      sed -E 's/^deb-src (\[[^]]*\] )?([^ ]+) ([^ ]+) (.*)$/Types: deb-src\nURIs: \2\nSuites: \3\nComponents: \4/'
  done
)"
[ -n "$entries" ] || { echo "error: found no Debian apt entry for '$codename' to derive a deb-src entry from" >&2; exit 1; }

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "error: need root (or sudo) to write $target" >&2; exit 1; }
  sudo="sudo"
fi
echo "Adding Debian source entries to $target"
printf '# Source twins of this machine'"'"'s own Debian entries, for `apt-get source`.\n%s\n' "$entries" |
  $sudo tee "$target" >/dev/null
$sudo apt-get update -q
