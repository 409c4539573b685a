# Shared by the end-to-end scripts under Xvfb: a fresh work folder, failing with the program
# stopped, starting orvak and finding its window, looking at it and pressing keys, and seeing it
# end. Expects $orvak (and $check and $work for expect); sets $pid and $window.

# enter_work FOLDER [disk]: empties FOLDER and works in it; the sound goes nowhere, or with
# "disk" into FOLDER/sound.raw.
enter_work() {
    rm -rf "$1"
    mkdir -p "$1"
    cd "$1" || exit 1
    if [ "${2:-}" = disk ]; then
        export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$1/sound.raw
    else
        export SDL_AUDIODRIVER=dummy
    fi
}

fail() {
    echo "FAIL: $*"
    [ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null
    [ -n "${holder:-}" ] && kill "$holder" 2>/dev/null
    exit 1
}

# start_orvak [ARGUMENTS...]: starts orvak and waits up to thirty seconds for its window (a
# loaded machine only makes this slower), then puts the pointer over it: with no window manager
# the keyboard goes to the window under the pointer. Its remembered settings and its game in
# progress live in the script's own folder, never the user's.
start_orvak() {
    hold_display
    XDG_CONFIG_HOME="$PWD/config" XDG_STATE_HOME="$PWD/state" "$orvak" "$@" >stdout.txt 2>stderr.txt &
    pid=$!
    window=
    for _ in $(seq 1 300); do
        window=$(xdotool search --name '^ORVAK' 2>/dev/null | head -n 1)
        [ -n "$window" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    release_display
    if [ -z "$window" ]; then
        kill -0 "$pid" 2>/dev/null && fail "no window titled ORVAK after 30 s"
        wait "$pid"
        fail "no window titled ORVAK: the program ended with status $?: $(tail -n 3 stderr.txt)"
    fi
    xdotool mousemove --window "$window" 100 100
}

# An X server resets when its last client leaves, and a program that connects during the reset
# finds no display. So while a program starts, one client that has got through stays connected
# (it prints the screen's size once it has).
hold_display() {
    for _ in $(seq 1 100); do
        xdotool getdisplaygeometry sleep 600 >display-held.txt 2>/dev/null &
        holder=$!
        while kill -0 "$holder" 2>/dev/null && [ ! -s display-held.txt ]; do
            sleep 0.05
        done
        [ -s display-held.txt ] && return 0
        wait "$holder" 2>/dev/null
    done
    fail "the X server takes no connection"
}

release_display() {
    kill "$holder" 2>/dev/null
    wait "$holder" 2>/dev/null
    rm -f display-held.txt
}

# expect_exit_zero WHAT [TENTHS]: after what should end the program, it is gone within TENTHS
# tenths of a second (five seconds unless told), with exit status 0.
expect_exit_zero() {
    local tenths=${2:-50}
    for _ in $(seq 1 "$tenths"); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "still running $tenths tenths of a second after $1"
    wait "$pid"
    local status=$?
    pid=
    [ $status -eq 0 ] || fail "exit status $status after $1: $(tail -n 3 stderr.txt 2>/dev/null)"
    echo "ok: $1 ended it with status 0"
}

shots=0
# expect SECONDS WHAT CHECK-ARGS...: screenshots of the window until `$check CHECK-ARGS... SHOT`
# holds, failing after SECONDS.
expect() {
    local seconds=$1 what=$2
    shift 2
    local until=$((SECONDS + seconds))
    while :; do
        shots=$((shots + 1))
        local shot=shot$shots.ppm
        import -window "$window" -depth 8 "ppm:$shot" 2>/dev/null
        if "$check" "$@" "$shot" >>checks.log 2>&1; then
            echo "ok: $what"
            return 0
        fi
        [ $SECONDS -ge $until ] && fail "$what (see $work/$shot, $work/checks.log)"
        sleep 0.3
    done
}

# press KEY...: the keys one after another, as xdotool names them.
press() {
    for key in "$@"; do
        xdotool key "$key"
        sleep 0.35
    done
}

# measure_area: the window's size, and the 4:3 area the 320 x 200 picture fills
# (area_x, area_y, area_w, area_h).
measure_area() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    area_w=$WIDTH
    area_h=$((WIDTH * 3 / 4))
    if [ $area_h -gt "$HEIGHT" ]; then
        area_h=$HEIGHT
        area_w=$((HEIGHT * 4 / 3))
    fi
    area_x=$(((WIDTH - area_w) / 2))
    area_y=$(((HEIGHT - area_h) / 2))
}

# title TEXT: waits up to ten seconds for the window's title to be TEXT.
title() {
    local until=$((SECONDS + 10)) name
    while :; do
        name=$(xdotool getwindowname "$window" 2>/dev/null)
        [ "$name" = "$1" ] && echo "ok: title \"$1\"" && return 0
        [ $SECONDS -ge $until ] && fail "the title is \"$name\", not \"$1\""
        sleep 0.2
    done
}
