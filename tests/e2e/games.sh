#!/bin/bash
# The list of games in the real orvak under Xvfb: a game won by the Princess's Escape onto
# Orange's Princess and one left by Ctrl-N Y after a move and its answer are listed by --games,
# newest first, and a game quit after a move is not (it goes on at the next start); --new lists
# that kept game as abandoned; --delete-game removes one. Where a tiny tmpfs can be mounted (as
# root), a full disk while a won game is added is told in the window's title and on the errors,
# the list keeps what it held and the game goes on.
set -u
orvak=$1
check=$2
work=$3
source "$(dirname "$0")/window.sh"
enter_work "$work"

games() { XDG_CONFIG_HOME="$PWD/config" XDG_STATE_HOME="$PWD/state" "$orvak" "$@"; }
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
escape_to_e9() {
    # shellcheck disable=SC2046
    press $("$check" path A1 F0 1) Return $("$check" path F0 E9 1) Return
}
# b1_b2: Black's B1-B2 from the cursor's start, and Orange's answer.
b1_b2() {
    # shellcheck disable=SC2046
    press $("$check" path A1 B1 1) Return $("$check" path B1 B2 1) Return
    expect 40 "B1-B2 answered" assist-answered B1 B2 off
}
# listed: the result and moves of each line of --games, newest first, one a line.
listed() { games --games | awk '{ print $4, $5 }'; }

start_orvak --seed 1
xdotool windowfocus "$window" 2>/dev/null
expect 30 "title and opening board" title
escape_to_e9
title "ORVAK - you won: you captured the Princess - Ctrl-N: new game"
new_game
expect 15 "a new game" title
b1_b2
new_game
expect 15 "another new game" title
b1_b2
quit
expect_exit_zero "Ctrl-Q Y"
[ "$(listed)" = "$(printf 'abandoned 2\nwon 1')" ] || fail "--games lists '$(games --games)'"
line=$(games --games | head -n 1)
echo "$line" | grep -Eq '^[0-9]{8}-[0-9]{6}-[0-9]+-abandoned-2  [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{8}  abandoned  2 moves$' ||
    fail "--games line '$line'"
name=$(echo "$line" | cut -d' ' -f1)
[ -f "state/orvak/games/$name.txt" ] || fail "no file for $name"
head -n 1 "state/orvak/games/$name.txt" | grep -q '^orvak saved game' || fail "$name is no saved game"
echo "ok: --games after a won game, an abandoned one and one quit"

# The quit game is the kept one; --new replaces it and lists it.
start_orvak --new --seed 1
expect 30 "a new game with --new" title
quit
expect_exit_zero "Ctrl-Q Y after --new"
[ "$(listed)" = "$(printf 'abandoned 2\nabandoned 2\nwon 1')" ] || fail "after --new: '$(games --games)'"
echo "ok: --new lists the kept game"

games --delete-game "$name" || fail "--delete-game $name exits $?"
[ "$(games --games | wc -l)" -eq 2 ] || fail "after --delete-game: '$(games --games)'"
err=$(games --delete-game "$name" 2>&1) && fail "deleting $name twice succeeds"
[ "$err" = "orvak: no game named '$name' in $PWD/state/orvak/games" ] || fail "deleting twice: '$err'"
echo "ok: --delete-game"

# A full disk: the games folder on a tmpfs of 8 KiB that a file has filled.
before=$(games --games)
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=8k tmpfs state/orvak/games 2>/dev/null; then
    trap 'umount "$work/state/orvak/games" 2>/dev/null' EXIT
    dd if=/dev/zero of=state/orvak/games/fill bs=1k count=64 2>/dev/null
    start_orvak --seed 1
    expect 30 "title on a full disk" title
    escape_to_e9
    title "ORVAK - you won: you captured the Princess - Ctrl-N: new game - the last game is not in the list of games: its file cannot be written"
    new_game
    expect 15 "a new game after the full disk" title
    quit
    expect_exit_zero "Ctrl-Q Y on a full disk"
    grep -q "^orvak: cannot add the game to the list in $PWD/state/orvak/games: .*No space left on device" stderr.txt ||
        fail "the full disk is not told: $(cat stderr.txt)"
    [ "$(ls -A state/orvak/games)" = fill ] || fail "left on the full disk: $(ls -A state/orvak/games)"
    umount state/orvak/games
    trap - EXIT
    [ "$(games --games)" = "$before" ] || fail "the list changed on a full disk"
    echo "ok: a full disk told, nothing lost"
else
    echo "skip: no tmpfs can be mounted here"
fi
