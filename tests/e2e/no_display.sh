#!/bin/sh
# With no display to open, the adapter check fails: " CGA Required" and one line with the
# reason on standard error, exit status 1, nothing on standard output. SDL's drivers that draw
# nowhere never count as a display unless asked for by name.
orvak=$1
fail() { echo "FAIL: $*"; exit 1; }

err=$(mktemp)
for driver in "" x11; do
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR ${driver:+SDL_VIDEODRIVER=$driver} \
        SDL_AUDIODRIVER=dummy "$orvak" 2>"$err")
    status=$?
    what="driver '${driver:-default}'"
    [ $status -eq 1 ] || fail "$what: exit status $status"
    [ -z "$out" ] || fail "$what: standard output '$out'"
    [ "$(sed -n 1p "$err")" = " CGA Required" ] || fail "$what: first line not ' CGA Required': $(cat "$err")"
    [ "$(wc -l <"$err")" -eq 2 ] || fail "$what: want the reason on one line after it: $(cat "$err")"
    echo "no display, $what: $(sed -n 2p "$err")"
done
rm -f "$err"
