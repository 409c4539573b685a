#!/bin/bash
# The assist layer of the real orvak under Xvfb: with --assist, the discs on the targets of the
# piece picked up are exactly the lab's moves for it, on the turned board and the upright one;
# Shift+F12's hint is the lab's search for the person's side, framed and named in the window's
# title; after a move the computer's answer is framed as the last move; F12 switches it all off,
# which the settings file remembers. Each time the 320 x 200 picture read back from the window
# under the marks is the one the display library draws. Every look at the screen is retried for
# a while, so a slow machine only makes the test slower.
set -u
orvak=$1
check=$2
lab=$3
work=$4
source "$(dirname "$0")/window.sh"
enter_work "$work"

# The lab's answers at the opening: Black's Princess's targets and the search for Black.
printf 'start\nmoves b\nsearch b\n' | "$lab" >lab.txt || fail "orvak-lab failed"
targets=$(grep -o 'F0-[A-J][0-9]' lab.txt | cut -c4- | paste -sd, -)
hint=$(awk '$1 == "search" { print $2 }' lab.txt)
[ -n "$targets" ] && [ -n "$hint" ] || fail "no answer from orvak-lab: $(cat lab.txt)"
first=${targets%%,*}

start_orvak --assist --seed 1
xdotool windowfocus "$window" 2>/dev/null

expect 30 "title and opening board under the square names" title
# The cursor starts on A1.
press Tab
# shellcheck disable=SC2046
press $("$check" path A1 F0 0) Return
expect 15 "the Princess's targets on the turned board" assist 0 F0 "$targets" - -
press Return Tab
expect 15 "the Princess put back on the upright board" assist 1 F0 - - -
press shift+F12
expect 30 "the hint is the lab's search $hint" assist 1 F0 - - "$hint"
title "ORVAK - your move (Black) - Hint: $hint"
press Return
expect 15 "the Princess's targets and the hint" assist 1 F0 "$targets" - "$hint"
# shellcheck disable=SC2046
press $("$check" path F0 "$first" 1) Return
expect 40 "F0-$first answered, the answer framed as the last move" assist-answered F0 "$first"
press F12
expect 15 "F12 takes every mark away" assist-answered F0 "$first" off
press ctrl+q
expect 15 "the quit question" message "Quit game?  (Y/N)"
press y
expect_exit_zero "Ctrl-Q Y"
# --assist was remembered at the start, and F12's switch off after it.
grep -qx 'assist=off' config/orvak/settings ||
    fail "F12's switch is not remembered: $(cat config/orvak/settings 2>&1)"
