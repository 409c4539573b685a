#!/bin/bash
# The clocks kept to the hundredth, under Xvfb, with the time of day in the script's hands (the
# fake clock loaded into orvak): after a move and the computer's answer, made while the time
# stands still, the person thinks for 1:55.37, and then SIGTERM, SIGHUP, SIGINT, the window
# closed or Ctrl-Q Y ends the program. The game kept holds the clocks as they stood just before
# the end, and the next start goes on with them (its Ctrl-Q Y at once keeps them unchanged).
# After SIGKILL the clocks are those of the last move.
set -u
real_orvak=$1
fake_clock=$2
closer=$3
work=$4
source "$(dirname "$0")/window.sh"
enter_work "$work"
kept=$PWD/state/orvak/game.txt
clock=$PWD/clock.txt

# orvak with the fake clock; a sanitized build lets the fake clock be loaded before its runtime.
orvak=$PWD/orvak-with-fake-clock
cat >"$orvak" <<END
#!/bin/sh
ORVAK_FAKE_CLOCK='$clock' LD_PRELOAD='$fake_clock' \
ASAN_OPTIONS="\${ASAN_OPTIONS:+\$ASAN_OPTIONS:}verify_asan_link_order=0" exec '$real_orvak' "\$@"
END
chmod +x "$orvak"

# Ten in the morning, in hundredths of a second since the epoch: far from midnight.
start_time=$(($(date -d 'today 10:00' +%s) * 100))

# kept_clocks WHAT ORANGE BLACK: the kept game's clocks in seconds, from its whole hundredths.
kept_clocks() {
    [ -s "$kept" ] || fail "$1: no game kept"
    local orange black
    orange=$(awk '$1 == "clock-orange-hundredths" { printf "%.2f", $2 / 100 }' "$kept")
    black=$(awk '$1 == "clock-black-hundredths" { printf "%.2f", $2 / 100 }' "$kept")
    [ "$orange $black" = "$2 $3" ] ||
        fail "$1: the clocks kept are Orange $orange, Black $black, not $2 and $3"
    echo "ok: $1: the clocks kept are Orange $orange, Black $black"
}

# thinks: a new game, a move and its answer with the time standing still, then 1:55.37 of the
# person's thinking.
thinks() {
    rm -rf state
    echo "$start_time" >"$clock"
    start_orvak --new --seed 5
    sleep 1.5
    press Right Return Up Return
    sleep 3
    echo $((start_time + 11537)) >"$clock"
    sleep 1.5
}

# ends WHAT: the program ended, the clocks as they stood kept; started again it goes on with them.
ends() {
    expect_exit_zero "$1"
    kept_clocks "$1" 0.00 115.37
    start_orvak
    sleep 1.5
    press ctrl+q y
    expect_exit_zero "Ctrl-Q Y after $1"
    kept_clocks "the game continued after $1" 0.00 115.37
}

thinks
kill -TERM "$pid"
ends SIGTERM

thinks
kill -HUP "$pid"
ends SIGHUP

thinks
kill -INT "$pid"
ends SIGINT

thinks
"$closer" "$window" || fail "cannot ask the window to close"
ends "the window closed"

thinks
press ctrl+q y
ends "Ctrl-Q Y"

thinks
kill -KILL "$pid"
wait "$pid" 2>/dev/null
pid=
kept_clocks SIGKILL 0.00 0.00
