#!/bin/bash
# The kept game under Xvfb when it cannot simply be written: a pipe in its place (the window
# opens and Ctrl-Q Y ends the program, which never waits on it), a refused game that cannot be
# moved aside (every .bad name taken: it stays byte for byte) and one that cannot be written,
# each said in the window's title; and two copies at once with the same state folder: the
# second says once that its game is not kept, and neither the first one's game nor the next
# start's continuing of it is lost.
set -u
orvak=$1
work=$2
source "$(dirname "$0")/window.sh"
enter_work "$work"
kept=$PWD/state/orvak/game.txt
mkdir -p "$(dirname "$kept")"

press() {
    for key in "$@"; do
        xdotool key --window "$window" "$key"
        sleep 0.4
    done
}

# title_has TEXT: waits up to ten seconds for the window's title to hold TEXT.
title_has() {
    local until=$((SECONDS + 10)) name
    while :; do
        name=$(xdotool getwindowname "$window" 2>/dev/null)
        case $name in *"$1"*) echo "ok: the title says \"$1\""; return 0 ;; esac
        [ $SECONDS -ge $until ] && fail "the title is \"$name\", without \"$1\""
        sleep 0.2
    done
}

not_kept=" - this game is not kept: "

# A pipe as the kept game.
mkfifo "$kept"
start_orvak
title_has "${not_kept}the old kept game is in the way"
press ctrl+q y
expect_exit_zero "Ctrl-Q Y with a pipe as the kept game"
[ -p "$kept" ] || fail "the pipe was not left in its place"
rm -f "$kept"

# A refused game with every name to move it aside to taken stays, though a move is played.
printf 'not a saved game\n' >"$kept"
for i in '' $(seq 1 999); do
    : >"$kept.bad${i:+.$i}"
done
start_orvak
title_has "${not_kept}the old kept game is in the way"
press Right Return Up Return
sleep 3
press ctrl+q y
expect_exit_zero "Ctrl-Q Y with a refused game in the way"
[ "$(cat "$kept")" = "not a saved game" ] || fail "the refused game was written over"
grep -q "not kept until that file is moved away or removed" stderr.txt ||
    fail "the refused game that stays was not told: $(cat stderr.txt)"
echo "ok: a refused game that cannot be moved aside stays"
rm -f "$kept" "$kept".bad*

# A game that cannot be written, with a file where its folder should be: said once on standard
# error however many moves fail, and in the title while it lasts.
rm -rf state
mkdir state
printf 'in the way\n' >state/orvak
start_orvak
title_has "${not_kept}its file cannot be written"
press Right Return Up Return
sleep 3
press ctrl+q y
expect_exit_zero "Ctrl-Q Y with a game that cannot be written"
[ "$(grep -c "cannot keep the game" stderr.txt)" -eq 1 ] ||
    fail "the failure to keep the game was not told once: $(cat stderr.txt)"
echo "ok: a game that cannot be written is told once"
rm -rf state
mkdir -p "$(dirname "$kept")"

# Two copies at once. The first keeps its game; the second, in a folder of its own whose state
# folder is the first one's by a link, plays a game that is not kept.
start_orvak --seed 5
first_pid=$pid first_window=$window
press Right Return Up Return
sleep 3
[ -s "$kept" ] || fail "the first copy keeps no game"
cp "$kept" first.txt
mkdir second
ln -s ../state second/state
cd second || fail "no folder for the second copy"
XDG_CONFIG_HOME="$PWD/config" XDG_STATE_HOME="$PWD/state" "$orvak" --seed 6 >stdout.txt 2>stderr.txt &
pid=$!
window=
for _ in $(seq 1 300); do
    window=$(xdotool search --all --pid "$pid" --name '^ORVAK' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "the second copy shows no window: $(tail -n 3 stderr.txt)"
title_has "${not_kept}another ORVAK is keeping its game"
[ "$(grep -c "another orvak is keeping its game" stderr.txt)" -eq 1 ] ||
    fail "the second copy did not say once that its game is not kept: $(cat stderr.txt)"
xdotool mousemove --window "$window" 100 100
press Left Return Up Return
sleep 3
cmp -s "$kept" ../first.txt || fail "the second copy wrote over the first one's game"
press ctrl+q y
expect_exit_zero "Ctrl-Q Y in the second copy"
cd .. || exit 1
cmp -s "$kept" first.txt || fail "the second copy's end wrote over the first one's game"
echo "ok: the second copy keeps nothing over the first one's game"

pid=$first_pid window=$first_window
xdotool mousemove --window "$window" 100 100
press ctrl+q y
expect_exit_zero "Ctrl-Q Y in the first copy"
grep -q "another orvak" stderr.txt && fail "the first copy was told of another: $(cat stderr.txt)"
cp "$kept" first-end.txt
start_orvak
sleep 2
press ctrl+q y
expect_exit_zero "Ctrl-Q Y after the first copy's game went on"
grep -q "another orvak" stderr.txt && fail "the lock outlived the first copy: $(cat stderr.txt)"
grep -q "^moves B" first-end.txt && grep -q "$(grep '^moves ' first.txt)" "$kept" ||
    fail "the first copy's game was not continued: $(grep '^moves' "$kept")"
echo "ok: the first copy's game goes on at the next start"
