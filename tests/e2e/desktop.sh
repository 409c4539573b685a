#!/bin/bash
# What the desktop window adds, under Xvfb: the window carries the program's icon; the person's
# clock keeps counting whole seconds while the game sleeps waiting for a key; and keys that the
# game has no use for (function keys, Insert, Delete, Backspace, Alt and Ctrl combinations)
# reach it as the PC gives them, each rejected with one 440 Hz tone of 250 ms, never two.
set -u
orvak=$1
check=$2
work=$3
source "$(dirname "$0")/window.sh"
enter_work "$work" disk

start_orvak
xdotool windowfocus "$window" 2>/dev/null

if command -v xprop >/dev/null; then
    # As numbers: width, height, then the pixels.
    xprop -id "$window" -notype -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON >icon.txt 2>&1
    "$check" icon icon.txt 2>>checks.log || fail "window icon (see $work/checks.log)"
    echo "ok: window icon"
else
    echo "skipped: window icon (no xprop)"
fi

# clock: the seconds on the person's clock now, retried until the window shows the game.
clock() {
    local until=$((SECONDS + 10)) shot
    while :; do
        shot=clock$SECONDS.ppm
        import -window "$window" -depth 8 "ppm:$shot" 2>/dev/null
        "$check" clock "$shot" 2>>checks.log && return 0
        [ $SECONDS -ge $until ] && fail "no clock on the panel (see $work/$shot)"
        sleep 0.3
    done
}
first=$(clock)
sleep 3
second=$(clock)
elapsed=$((second - first))
[ $elapsed -ge 2 ] && [ $elapsed -le 4 ] || fail "the clock went from $first to $second in 3 s"
echo "ok: the clock counted $first to $second in 3 s"

keys=(shift+F6 shift+F5 ctrl+F3 ctrl+F12 Insert Delete BackSpace alt+a ctrl+2 ctrl+Left)
for key in "${keys[@]}"; do
    xdotool key "$key"
    sleep 0.6
done
xdotool key ctrl+q
sleep 0.5
xdotool key y
expect_exit_zero "Ctrl-Q Y"

"$check" tone sound.raw 440 250 ${#keys[@]} 2>>checks.log ||
    fail "not one rejection tone for each of ${keys[*]} (see $work/checks.log)"
echo "ok: ${#keys[@]} keys, ${#keys[@]} rejection tones"
