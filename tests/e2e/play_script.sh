#!/bin/bash
# The README's play command as a player runs it, under Xvfb: scripts/play.sh --version builds
# (if it must), prints the version and exits 0; scripts/play.sh starts the game window; Ctrl-Q Y
# quits it with exit status 0.
#   tests/e2e/play_script.sh WORK [SECONDS-FOR-BUILD-AND-START]
# Without SDL2 it says so and exits 1.
set -u
work=$1
limit=${2:-900}
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$(dirname "$0")/window.sh"
orvak="$root/scripts/play.sh"
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
export SDL_AUDIODRIVER=dummy
# The game's remembered settings and its game in progress live here, never in the user's folder.
export XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state

# Without SDL2's development files (none found by pkg-config) there is no game to build: one
# clear line and status 1, never another program in its place.
PKG_CONFIG_LIBDIR=/nonexistent bash "$orvak" >no-sdl-stdout.txt 2>no-sdl-stderr.txt
status=$?
[ $status -eq 1 ] || fail "play.sh without SDL2: status $status"
grep -q "SDL2" no-sdl-stderr.txt || fail "play.sh without SDL2 did not say so: $(cat no-sdl-stderr.txt)"
[ -s no-sdl-stdout.txt ] && fail "play.sh without SDL2 printed: $(cat no-sdl-stdout.txt)"
echo "ok: play.sh without SDL2 says so and exits 1"

bash "$orvak" --version >version-stdout.txt 2>version-stderr.txt ||
    fail "play.sh --version: status $?: $(tail -n 3 version-stderr.txt)"
# The build's progress comes first; the version is the last line.
version=$(tail -n 1 version-stdout.txt)
[[ "$version" == "orvak "* ]] || fail "play.sh --version printed '$version'"
echo "ok: play.sh --version printed '$version'"

# play.sh replaces itself with the game, so its process is the game's.
bash "$orvak" >stdout.txt 2>stderr.txt &
pid=$!
window=
until=$((SECONDS + limit))
while [ -z "$window" ]; do
    kill -0 "$pid" 2>/dev/null || fail "play.sh ended before a window opened: $(tail -n 3 stderr.txt)"
    [ $SECONDS -ge $until ] && fail "no window titled ORVAK after $limit s"
    window=$(xdotool search --name '^ORVAK' 2>/dev/null | head -n 1)
    sleep 0.2
done
echo "ok: play.sh opened the window"
xdotool mousemove --window "$window" 100 100
sleep 1
xdotool key ctrl+q
sleep 0.5
xdotool key y
expect_exit_zero "Ctrl-Q Y"
