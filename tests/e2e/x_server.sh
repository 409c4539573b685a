#!/bin/bash
# The X servers the scripts under Xvfb run on, from xvfb.sh: eight started at once each get a
# display of their own; each server ends with its command, or when the script is stopped by a
# signal.
#   tests/e2e/x_server.sh XVFB_SH WORK
set -u
xvfb=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
fail() {
    echo "FAIL: $*"
    exit 1
}

# server_of FILE SECONDS: a command that writes its display into FILE and its server's process
# (xvfb.sh's child) into FILE.server, then waits SECONDS.
server_of() {
    echo "pgrep -P \$PPID -x Xvfb >$1.server && echo \"\$DISPLAY\" >$1 && exec sleep $2"
}

# gone PID: that process has ended within five seconds.
gone() {
    for _ in $(seq 1 50); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}

pids=()
for i in 1 2 3 4 5 6 7 8; do
    "$xvfb" sh -c "$(server_of "display$i" 3)" &
    pids+=($!)
done
for pid in "${pids[@]}"; do
    wait "$pid" || fail "a command under xvfb.sh ended with status $?"
done
[ "$(cat display? | sort -u | wc -l)" -eq 8 ] ||
    fail "eight servers started at once share displays: $(cat display? | tr '\n' ' ')"
echo "ok: eight servers started at once have eight displays"
for i in 1 2 3 4 5 6 7 8; do
    gone "$(cat "display$i.server")" || fail "the server on $(cat "display$i") outlived its command"
done
echo "ok: each server ended with its command"

"$xvfb" sh -c "$(server_of stopped 600)" &
wrapper=$!
for _ in $(seq 1 300); do
    [ -s stopped ] && break
    sleep 0.1
done
[ -s stopped ] || fail "no command ran under xvfb.sh in 30 s"
kill -TERM "$wrapper"
wait "$wrapper"
gone "$(cat stopped.server)" || fail "the server outlived xvfb.sh stopped by SIGTERM"
echo "ok: the server ended with xvfb.sh stopped by SIGTERM"
