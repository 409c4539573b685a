#!/bin/sh
# With no display to open, the adapter check fails: " CGA Required" and the reason on standard
# error, exit status 1, nothing on standard output.
orvak=$1
fail() { echo "FAIL: $*"; exit 1; }

err=$(mktemp)
out=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$orvak" 2>"$err")
status=$?
[ $status -eq 1 ] || fail "exit status $status"
[ -z "$out" ] || fail "standard output '$out'"
grep -qx " CGA Required" "$err" || fail "no ' CGA Required' line in: $(cat "$err")"
[ "$(grep -v '^$' "$err" | grep -vx ' CGA Required' | wc -l)" -eq 1 ] ||
    fail "want one line with the reason after it: $(cat "$err")"
rm -f "$err"
echo "no display: ok"
