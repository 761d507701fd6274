# The start the screenshot scripts share; each sources it with its own arguments,
# [path-to-bladerow] [output-folder]. Sets `game` and `out` (made if missing) and `work`, a folder
# removed at exit, and draws offscreen unless SDL_VIDEODRIVER says otherwise.
tools="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
game="${1:-$tools/../build/release/app/bladerow}"
out="${2:-$tools/../docs/screenshots}"
[ -x "$game" ] || { echo "error: no game at $game; build the release preset first" >&2; exit 1; }
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
