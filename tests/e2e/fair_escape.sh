#!/bin/bash
# The fair Escape and the ending's words in the real orvak under Xvfb: with --fair-escape the
# Princess's Escape from F0 onto Orange's Princess on E9 is refused with the low tone and words
# in the window's title and changes nothing, and the game plays on as before; with
# --no-fair-escape the same Escape wins, and the title says so in words and names the key for a
# new game. The second run goes on with the game the first one kept, and its title says so.
set -u
orvak=$1
check=$2
work=$3
source "$(dirname "$0")/window.sh"
enter_work "$work" disk

# new_game, quit: the command, its question on the panel, and Y.
new_game() {
    press ctrl+n
    expect 15 "the new game question" message "New game?   (Y/N)"
    press y
}
quit() {
    press ctrl+q
    expect 15 "the quit question" message "Quit game?  (Y/N)"
    press y
}

# escape_to_e9: from the cursor's start on A1, the Princess picked up on F0 and put down on E9.
escape_to_e9() {
    # shellcheck disable=SC2046
    press $("$check" path A1 F0 1) Return $("$check" path F0 E9 1) Return
}

start_orvak --fair-escape --seed 1
xdotool windowfocus "$window" 2>/dev/null
expect 30 "title and opening board" title
escape_to_e9
# The Princess stays in hand on F0, the cursor on E9 and the board as it was.
expect 15 "F0xE9 refused, nothing moved" assist 1 E9,F0 - - -
title "ORVAK - your move (Black) - Escape refused: the fair Escape may not capture the Princess or the Chief"
# Put back and picked up again, then an ordinary move, which the computer answers.
# shellcheck disable=SC2046
press $("$check" path E9 F0 1) Return Return
# shellcheck disable=SC2046
press $("$check" path F0 C3 1) Return
expect 40 "F0-C3 answered as without the fair Escape" assist-answered F0 C3 off
title "ORVAK - your move (Black)"
# A new game before Quit, so that the next run starts from the opening whatever it keeps.
new_game
expect 15 "a new game" title
quit
expect_exit_zero "Ctrl-Q Y"
"$check" tone sound.raw 440 250 1 || fail "not one 440 Hz tone of 250 ms for the refused Escape"
echo "ok: the refused Escape's tone"

start_orvak --no-fair-escape --seed 1
xdotool windowfocus "$window" 2>/dev/null
expect 30 "title and opening board, the fair Escape off" title
title "ORVAK - your move (Black) - The kept game goes on; Ctrl-N: new game (or start with --new)"
escape_to_e9
title "ORVAK - you won: you captured the Princess - Ctrl-N: new game"
quit
expect_exit_zero "Ctrl-Q Y after the won game"
