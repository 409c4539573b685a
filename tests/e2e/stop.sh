#!/bin/bash
# Closing the window, SIGINT, SIGTERM and SIGHUP (the terminal closing) end orvak at once with
# exit status 0: while it waits for a key, and (SIGINT) in the middle of a move's animation.
set -u
orvak=$1
closer=$2
work=$3
source "$(dirname "$0")/window.sh"
enter_work "$work"

start() {
    start_orvak
    sleep 0.5
}

# ends WHAT: the program is gone within a second, with status 0.
ends() {
    expect_exit_zero "$1" 10
}

start
kill -TERM "$pid"
ends "SIGTERM while waiting for a key"

start
kill -HUP "$pid"
ends "SIGHUP while waiting for a key"

start
"$closer" "$window" || fail "cannot ask the window to close"
ends "window closed"

start
for key in Right Return Up Return; do
    xdotool key "$key"
    sleep 0.3
done
# The move's animation takes a second from the last Enter.
kill -INT "$pid"
ends "SIGINT during a move's animation"
