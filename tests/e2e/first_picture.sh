#!/bin/bash
# The window's first picture is the board: the picture the window first takes into its texture
# is the whole screen as drawn after the title, never the black screen of the graphics mode
# before it, and the window shows it. PROBE is the library preloaded to note the uploads and
# presents.
set -u
orvak=$1
probe=$2
work=$3
source "$(dirname "$0")/window.sh"
enter_work "$work"

LD_PRELOAD=$probe ORVAK_PROBE_LOG=$work/probe.log start_orvak --new
for _ in $(seq 1 100); do
    grep -q '^upload picture$' probe.log 2>/dev/null && grep -A99 '^upload picture$' probe.log |
        grep -q '^present$' && break
    sleep 0.1
done
kill "$pid"
wait "$pid" 2>/dev/null
pid=
first=$(grep -m1 '^upload' probe.log)
[ "$first" = "upload picture" ] ||
    fail "the window first took \"${first:-nothing}\" (see $work/probe.log), not the board"
grep -A99 '^upload picture$' probe.log | grep -q '^present$' ||
    fail "the board was never shown (see $work/probe.log)"
echo "ok: the first picture the window shows is the board"
