#!/bin/bash
# Take back in the real orvak under Xvfb: with --take-back, Backspace after two moves and their
# answers takes back the second pair: the window shows the board after the first pair again,
# the title says so, the kept game holds the first pair and its count, the record notes it and
# replays to the same game, and the choice is remembered in the settings. At the start the key
# is refused with the low tone and the reason in the title.
set -u
orvak=$1
check=$2
replay=$3
work=$4
source "$(dirname "$0")/window.sh"
enter_work "$work" disk

start_orvak --take-back --seed 1 --record record.txt
xdotool windowfocus "$window" 2>/dev/null
expect 30 "title and opening board" title
press BackSpace
title "ORVAK - your move (Black) - Nothing to take back: no move of yours and the computer's answer since the start"
read -r from to keys <<<"$("$check" plan)"
# shellcheck disable=SC2086
press $keys
expect 40 "the first move answered" answered "$from" "$to"
# Keys typed before the person's turn reads them would be dropped as typed ahead.
title "ORVAK - your move (Black)"
# A second move from the cursor's start on A1, C1-C2, and its answer, which the record notes.
# shellcheck disable=SC2046
press $("$check" path A1 C1 1) Return $("$check" path C1 C2 1) Return
for _ in $(seq 1 100); do
    grep -q "^# search .*: game 1, move 4," record.txt && break
    sleep 0.3
done
grep -q "^# search .*: game 1, move 4," record.txt || fail "no answer to the second move"
import -window "$window" -depth 8 ppm:two-pairs.ppm 2>/dev/null
"$check" answered "$from" "$to" two-pairs.ppm >>checks.log 2>&1 &&
    fail "the board after two pairs is that of the first"
press BackSpace
title "ORVAK - your move (Black) - Your last move and the computer's answer are taken back"
expect 15 "the board after the first pair again" answered "$from" "$to"
grep -q "^taken-back 1$" state/orvak/game.txt || fail "the kept game does not count the take back"
moves=$(grep "^moves " state/orvak/game.txt)
[ "$(wc -w <<<"$moves")" -eq 3 ] || fail "the kept game's moves are not the first pair's: $moves"
grep -q "^moves-played 2$" state/orvak/game.txt || fail "the kept game has not two moves played"
echo "ok: the kept game holds the first pair and the take back"
press ctrl+q
expect 15 "the quit question" message "Quit game?  (Y/N)"
press y
expect_exit_zero "Ctrl-Q Y"
"$check" tone sound.raw 440 250 1 || fail "not one 440 Hz tone of 250 ms for the refused take back"
echo "ok: the refused take back's tone"
sed -n 2p record.txt | grep -qx "# take-back on" || fail "the record does not say take back is on"
grep -qx "# taken back: game 1, moves 3-4" record.txt || fail "the record does not note the take back"
"$replay" record.txt >report.txt 2>replay-errors.txt || fail "orvak-replay failed on the record"
grep -qx "moves 2" report.txt || fail "the replayed record does not end with two moves played"
grep -qx "take-back on" report.txt || fail "the replay did not play with take back on"
echo "ok: the record notes the take back and replays to the same game"
grep -qx "take-back=on" config/orvak/settings || fail "take back is not remembered"
echo "ok: take back remembered in the settings"
