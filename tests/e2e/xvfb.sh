#!/bin/bash
# Runs a command on an X server of its own and stops the server after it:
#   tests/e2e/xvfb.sh COMMAND [ARGUMENTS...]
# Xvfb picks a free display number itself (-displayfd) and names it only once it takes
# connections, so runs beside each other never meet on one display nor start before theirs is
# there (xvfb-run -a guesses a free number, and two at once can guess the same). The exit status
# is the command's; 1 when the server does not start.
set -u
folder=$(mktemp -d "${TMPDIR:-/tmp}/orvak-xvfb-XXXXXX")
server=
command=
stop() {
    [ -n "$command" ] && kill "$command" 2>/dev/null
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
    fi
    rm -rf "$folder"
}
trap stop EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
    3>"$folder/display" >"$folder/log" 2>&1 &
server=$!
# The number comes with a line's end once the server is ready; a loaded machine only makes
# that slower.
for _ in $(seq 1 300); do
    grep -q '^[0-9][0-9]*$' "$folder/display" 2>/dev/null && break
    if ! kill -0 "$server" 2>/dev/null; then
        echo "FAIL: Xvfb ended before it was ready: $(tail -n 3 "$folder/log")"
        exit 1
    fi
    sleep 0.1
done
display=$(cat "$folder/display")
if [ -z "$display" ]; then
    echo "FAIL: Xvfb named no display in 30 s: $(tail -n 3 "$folder/log")"
    exit 1
fi
export DISPLAY=:$display
unset WAYLAND_DISPLAY XAUTHORITY

# In the background, so that a signal to this script reaches its trap at once and the server
# and the command are stopped with it.
"$@" &
command=$!
wait "$command"
status=$?
command=
exit $status
