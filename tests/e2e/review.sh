#!/bin/bash
# A review in the window, under Xvfb: F10 in the person's turn steps through the game (the title
# names the moment, Home and End go to the set-up and the last move, whose move record the picture
# shows), Esc puts the game back as it stood and it goes on; the kept game given to --review
# opens at its last move and Esc ends the program with status 0.
set -u
orvak=$1
work=$2
source "$(dirname "$0")/window.sh"
enter_work "$work"

keys=" - Home, Left, Right, End: first, back, forward, last; Esc: leave the review"

# click SQUARE: a left click on the centre of the square on the upright board.
click() {
    local column row
    column=$(($(printf '%d' "'${1:0:1}") - 65))
    row=$((9 - ${1:1:1}))
    xdotool mousemove --window "$window" $((area_x + (80 + 24 * column + 12) * area_w / 320)) \
        $((area_y + (20 * row + 10) * area_h / 200)) click 1
    sleep 0.4
}

# The picture as 320 x 200 pixels, from a screenshot of the window.
shoot() {
    import -window "$window" -depth 8 "ppm:$1.ppm" 2>/dev/null || fail "no screenshot"
    convert "$1.ppm" -crop "${area_w}x${area_h}+${area_x}+${area_y}" +repage \
        -sample '320x200!' "$1.png" || fail "cannot read the screenshot"
}

# pixels A B REGION: how many pixels of REGION differ between the two pictures.
pixels() {
    compare -metric AE -crop "$3" "$1.png" "$2.png" null: 2>&1
}
board=240x200+80+0
record=80x104+0+64

start_orvak --scale=nearest --new
sleep 2
measure_area
click B1
click B2
# The title says the same before the move and after the computer's answer: the answer is the
# move record's second line.
check=answered
answered() {
    convert "$1" -crop "${area_w}x${area_h}+${area_x}+${area_y}" +repage -sample '320x200!' \
        answered.png && [ "$(pixels answered empty 80x8+0+72)" != 0 ]
}
convert -size 320x200 xc:black empty.png
expect 20 "the computer answers"
title "ORVAK - your move (Black)"
sleep 0.5
shoot game
press F10
title "ORVAK - Review: move 2 of 2$keys"
sleep 0.5
shoot last
[ "$(pixels game last $record)" = 0 ] || fail "the last move's record is not the game's"
press Home
title "ORVAK - Review: move 0 of 2$keys"
sleep 0.5
shoot setup
[ "$(pixels game setup $record)" != 0 ] || fail "the set-up shows the game's move record"
[ "$(pixels game setup $board)" != 0 ] || fail "the set-up shows the game's board"
press Right
title "ORVAK - Review: move 1 of 2$keys"
press Escape
title "ORVAK - your move (Black) - Back in the game"
sleep 0.5
shoot back
for region in $board $record; do
    [ "$(pixels game back "$region")" = 0 ] || fail "after the review $region is not the game's"
done
echo "ok: the game is back as it stood"
press ctrl+q y
expect_exit_zero "Ctrl-Q Y"

cp state/orvak/game.txt kept.txt
start_orvak --scale=nearest --review kept.txt
title "ORVAK - Review: move 2 of 2$keys"
press Left
title "ORVAK - Review: move 1 of 2$keys"
press Escape
expect_exit_zero "Esc in --review"
echo "review: ok"
