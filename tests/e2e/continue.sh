#!/bin/bash
# A game put down and taken up again, under Xvfb: the program killed with SIGKILL at points of a
# game (waiting for the person after the computer's answer, during the computer's turn, at the
# level prompt) and started again shows the same board and move record; killed during the
# animation of the person's move it goes on after that move, as killed during the computer's
# turn that follows; Ctrl-Q Y keeps the game too; --new starts afresh; a finished game is not
# continued; a junk saved game is kept as game.txt.bad, named once on standard error, and a new
# game starts; --continue FILE goes on with a game copied out of the state folder.
# The game is kept in the script's own state folder.
set -u
orvak=$1
work=$2
source "$(dirname "$0")/window.sh"
enter_work "$work"
kept=$PWD/state/orvak/game.txt

start() {
    start_orvak --scale=nearest "$@"
    sleep 2
    measure_area
}

press() {
    for key in "$@"; do
        xdotool key --window "$window" "$key"
        sleep 0.4
    done
}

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

kill_it() {
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null
    pid=
}

# same A B WHAT: the board and the move record (text rows 9-21) are the same in both pictures.
same() {
    for region in 240x200+80+0 80x104+0+64; do
        differ=$(compare -metric AE -crop "$region" "$1.png" "$2.png" null: 2>&1)
        [ "$differ" = 0 ] || fail "$3: $region differs in $differ pixels ($1, $2 in $work)"
    done
    echo "ok: $3"
}

differs() {
    differ=$(compare -metric AE -crop 80x104+0+64 "$1.png" "$2.png" null: 2>&1)
    [ "$differ" != 0 ] || fail "$3: the move record did not change ($1, $2 in $work)"
}

start --seed 5
shoot fresh
press Right Return Up Return
sleep 3
shoot answered
differs fresh answered "the person's move and the computer's answer"
[ -s "$kept" ] || fail "no game kept in $kept"

# The cut points: each goes on from the game the one before it left.
kill_it
start
shoot after-answer
same answered after-answer "killed after the computer's answer: the same game again"

# The same move killed during its animation and during the computer's turn after it: the same
# game goes on, the move kept and answered alike.
cp "$kept" answered.txt
press Left Return Up Return
sleep 1.1
shoot thinking
kill_it
start
sleep 3
shoot after-thinking
differs answered after-thinking "killed during the computer's turn"
echo "ok: killed during the computer's turn: the person's move is kept and answered"
kill_it

cp answered.txt "$kept"
start
press Left Return Up Return
sleep 0.3
kill_it
start
sleep 3
shoot after-animation
same after-thinking after-animation \
    "killed during a move's animation: the move is kept and answered"

press ctrl+l plus
shoot prompt
kill_it
start
shoot after-prompt
same prompt after-prompt "killed at the level prompt: the same board and record"

press ctrl+q y
expect_exit_zero "Ctrl-Q Y"
start
shoot after-quit
same prompt after-quit "Ctrl-Q Y keeps the game for the next start"
kill_it
cp "$kept" given.txt

start --new
shoot new
same fresh new "--new starts a new game"

# A finished game (the Chief taken by the Princess's Escape: a draw) is not continued.
click F0
click F9
sleep 1.5
shoot ended
differs fresh ended "the Escape onto the Chief"
kill_it
start
shoot after-end
same fresh after-end "a finished game is not continued"
kill_it

# A junk saved game: kept beside as .bad, one line on standard error, a new game.
printf 'not a saved game\n' >"$kept"
start
shoot after-junk
same fresh after-junk "a junk saved game: a new game"
kill_it
[ "$(cat "$kept.bad" 2>/dev/null)" = "not a saved game" ] || fail "the junk file was not kept as .bad"
[ "$(wc -l <stderr.txt)" -eq 1 ] && grep -q "game.txt.bad" stderr.txt ||
    fail "the junk file was not named once: $(cat stderr.txt)"
echo "ok: the junk saved game is kept as game.txt.bad and named once"

# The game can leave the machine: --continue FILE goes on with it.
start --continue given.txt
shoot given
same prompt given "--continue FILE goes on with the game in FILE"
kill_it
