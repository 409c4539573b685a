#!/bin/bash
# Clicks on the desktop and a recorded session, under Xvfb: a whole move by two clicks, a move
# by clicks on the inverted board, a click during the level prompt doing nothing, then Quit;
# the record replayed by orvak-replay shows the same board and move record as the window did;
# a session killed with SIGKILL leaves its record up to the last move, which replays too.
set -u
orvak=$1
replay=$2
work=$3
source "$(dirname "$0")/window.sh"
enter_work "$work"

start_orvak --seed 3 --time 09:30:00.00 --scale=nearest --record session.keys
xdotool mousemove --window "$window" 10 10
sleep 2

measure_area

# click SQUARE UPRIGHT: a left click on the centre of the square as the board is shown.
click() {
    local letter=${1:0:1} digit=${1:1:1} column row
    column=$(($(printf '%d' "'$letter") - 65))
    row=$((9 - digit))
    if [ "$2" = inverted ]; then
        column=$((9 - column))
        row=$((9 - row))
    fi
    local x=$((area_x + (80 + 24 * column + 12) * area_w / 320))
    local y=$((area_y + (20 * row + 10) * area_h / 200))
    xdotool mousemove --window "$window" $x $y click 1
    sleep 0.4
}

press() {
    for key in "$@"; do
        xdotool key --window "$window" "$key"
        sleep 0.4
    done
}

# The picture as 320 x 200 pixels, from a screenshot of the window.
shoot() {
    import -window "$window" -depth 8 "ppm:$1.ppm" 2>/dev/null || fail "no screenshot"
    convert "$1.ppm" -crop "${area_w}x${area_h}+${area_x}+${area_y}" +repage \
        -sample '320x200!' "$1.png" || fail "cannot read the screenshot"
}

click B1 upright
click B2 upright
sleep 4
press Tab
click C1 inverted
click C2 inverted
sleep 4
press ctrl+l
click D1 inverted
press Escape
sleep 1
shoot final
press ctrl+q y
expect_exit_zero "Ctrl-Q Y"

head -n 1 session.keys | grep -Eq '^# orvak-record [0-9.]+ seed=3 time=09:30:00\.00$' ||
    fail "record header: $(head -n 1 session.keys)"
grep -q 'click:B1 .*click:B2' session.keys || fail "no clicks in the record"
grep -q '^# search .* time: game 1, move 2, ' session.keys || fail "no note of the search"
echo "ok: record written"

"$replay" --png replayed.png session.keys >report.txt 2>notes.txt || fail "replay failed"
grep -q '^end exit 0$' report.txt || fail "the replay did not end by Quit: $(head -n 1 report.txt)"
grep -q '^moves 4$' report.txt || fail "the replay made $(grep '^moves' report.txt)"
sed -n '/^panel$/,/^tones$/p' report.txt | grep -q '| 1 B1-B2  |' || fail "no B1-B2 in the record"
sed -n '/^panel$/,/^tones$/p' report.txt | grep -q '| 2 C1-C2  |' || fail "no C1-C2 in the record"
echo "ok: the replay plays the clicked moves, on the inverted board too, and ignores the prompt's"

# The board and the move record (text rows 11-21) are the same pixels in both pictures.
for region in 240x200+80+0 80x88+0+80; do
    differ=$(compare -metric AE -crop "$region" final.png replayed.png null: 2>&1)
    [ "$differ" = 0 ] || fail "$region differs in $differ pixels (see $work)"
done
echo "ok: the replay shows the window's board and move record"

# A new game (the one quit above is kept) killed outright after the computer's answer: the
# record on the disk holds the session up to that move, says it was cut short, and replays to
# the same board.
start_orvak --new --seed 5 --time 10:00:00.00 --scale=nearest --record killed.keys
sleep 2
press Right Return Up Return
for _ in $(seq 1 100); do
    grep -q '^# search .* time: game 1, move 2, ' killed.keys && break
    sleep 0.1
done
sleep 1.5
shoot killed
kill -KILL "$pid"
wait "$pid" 2>/dev/null
pid=
grep -q '^# orvak-record end$' killed.keys && fail "a killed session's record has its closing line"
"$replay" --png killed-replayed.png killed.keys >killed-report.txt 2>killed-notes.txt ||
    fail "the killed session's record does not replay"
grep -q '^end waiting$' killed-report.txt || fail "killed: $(head -n 1 killed-report.txt)"
grep -q '^moves 2$' killed-report.txt || fail "killed: the replay made $(grep '^moves' killed-report.txt)"
grep -qx 'warning: the record ends without its closing line' killed-notes.txt ||
    fail "killed: no warning of the missing closing line: $(cat killed-notes.txt)"
for region in 240x200+80+0 80x88+0+80; do
    differ=$(compare -metric AE -crop "$region" killed.png killed-replayed.png null: 2>&1)
    [ "$differ" = 0 ] || fail "killed: $region differs in $differ pixels (see $work)"
done
echo "ok: the record of a killed session holds it up to the last move and replays"
grep -q '^# orvak-record end$' session.keys || fail "the record of Quit has no closing line"
