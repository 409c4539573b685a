#!/bin/bash
# A short game of the real orvak as a person plays it, under Xvfb: the title and the opening
# board, a rejected key's tone, the cursor, a move answered by the computer, the level prompt,
# and Quit with exit status 0. Every look at the screen is retried for a while, so a slow
# machine only makes the test slower.
set -u
orvak=$1
check=$2
work=$3
source "$(dirname "$0")/window.sh"
enter_work "$work" disk

start_orvak
xdotool windowfocus "$window" 2>/dev/null

expect 30 "title and opening board" title
press x
sleep 0.5
press Right
expect 15 "cursor moved right" cursor "$(printf '%02X' $((0xB3 + 1)))"

read -r from to keys <<<"$("$check" plan)" || fail "no move planned"
# shellcheck disable=SC2086
press ${keys#Right }
expect 40 "move $from-$to answered by the computer" answered "$from" "$to"

press ctrl+l
expect 15 "level prompt" message "Level =     (+/-)" 1
press Escape
press ctrl+q
expect 15 "quit prompt" message "Quit game?  (Y/N)"
press y

expect_exit_zero "Ctrl-Q Y"

"$check" tone sound.raw 440 250 || fail "no 440 Hz tone of 250 ms for the rejected key"
echo "ok: rejection tone"
