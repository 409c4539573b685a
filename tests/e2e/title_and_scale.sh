#!/bin/bash
# What the desktop window shows around the picture, under Xvfb: its title says whose move it is
# (and follows a change of colour and a new game), the window asks for at least 320 x 240, and
# at a size that is a whole multiple across only (960 x 720) and at an odd one (1000 x 700)
# every picture pixel is the same size.
set -u
orvak=$1
scaleCheck=$2
work=$3
source "$(dirname "$0")/window.sh"
enter_work "$work"

# evenAt WIDTH HEIGHT: the window resized, its picture evenly scaled (retried while it redraws).
evenAt() {
    xdotool windowsize "$window" "$1" "$2"
    local until=$((SECONDS + 5)) shot=even$1x$2.ppm
    while :; do
        import -window "$window" -depth 8 "ppm:$shot" 2>/dev/null
        if [ "$(identify -format '%wx%h' "$shot" 2>/dev/null)" = "$1x$2" ] &&
            "$scaleCheck" "$shot" >>checks.log 2>&1; then
            echo "ok: every picture pixel the same size at $1 x $2"
            return 0
        fi
        [ $SECONDS -ge $until ] &&
            fail "uneven picture at $1 x $2 (see $work/$shot, $work/checks.log)"
        sleep 0.3
    done
}

start_orvak
xdotool windowfocus "$window" 2>/dev/null

title "ORVAK - your move (Black)"
xdotool key ctrl+c
title "ORVAK - your move (Orange)"
xdotool key ctrl+n
sleep 0.3
xdotool key y
title "ORVAK - your move (Black)"

if command -v xprop >/dev/null; then
    xprop -id "$window" WM_NORMAL_HINTS >hints.txt 2>&1
    grep -q "minimum size: 320 by 240" hints.txt ||
        fail "no minimum size of 320 x 240 (see $work/hints.txt)"
    echo "ok: minimum size 320 x 240"
else
    echo "skipped: minimum size (no xprop)"
fi

evenAt 960 720
evenAt 1000 700

xdotool key ctrl+q
sleep 0.3
xdotool key y
expect_exit_zero "Ctrl-Q Y"
