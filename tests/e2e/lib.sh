# Shared helpers of the end-to-end cases. A case sources this file with the program as $1.
set -uo pipefail
BIN="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
OUT="$WORK/stdout"
ERR="$WORK/stderr"
STATUS=0
# Each case keeps its own default data folder: cases run at the same time, and one data folder
# serves one program at a time.
export XDG_DATA_HOME="$WORK/xdg"

fail() { echo "FAIL: $*" >&2; echo "--- stdout" >&2; cat "$OUT" >&2 2>/dev/null; echo "--- stderr" >&2; tail -n 30 "$ERR" >&2 2>/dev/null; exit 1; }

# run ARGS... : runs the program with a fresh data folder unless the case passes --data-dir itself.
run() { "$BIN" "$@" >"$OUT" 2>"$ERR"; STATUS=$?; }
# run_script SCRIPT_TEXT ARGS... : feeds the script on standard input.
run_script() { local script="$1"; shift; printf '%s\n' "$script" | "$BIN" --headless --script - "$@" >"$OUT" 2>"$ERR"; STATUS=$?; }

expect_status() { [ "$STATUS" -eq "$1" ] || fail "exit status $STATUS, expected $1"; }
expect_out() { grep -qE -- "$1" "$OUT" || fail "stdout has no line matching: $1"; }
expect_no_out() { ! grep -qE -- "$1" "$OUT" || fail "stdout has a line matching: $1"; }
expect_err() { grep -qE -- "$1" "$ERR" || fail "stderr has no line matching: $1"; }
expect_lines() { local n; n=$(wc -l <"$OUT"); [ "$n" -eq "$1" ] || fail "stdout has $n lines, expected $1"; }
# Every stdout line is one JSON object with "cmd" and "ok".
expect_json_lines() { while IFS= read -r line; do [[ "$line" =~ ^\{\"cmd\":\"[a-z]+\",\"ok\":(true|false).*\}$ ]] || fail "not a reply line: $line"; done <"$OUT"; }
