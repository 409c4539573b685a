#!/usr/bin/env bash
# The page with a real screen reader: Orca and Chromium on an X server of their own (Xvfb), a
# session bus and the accessibility bus beside them. Keys are typed as a person types them
# (xdotool), never through the page: Right, Enter, Up, Enter play Black's Panthan B1 to B2 by
# the cursor, which only happens when Orca hands the arrow keys to the game without being told
# to switch modes; then the menu, by Shift+Tab, Enter, Down and Enter, says where the pieces
# stand. What Orca spoke is taken from its own debug log.
#   bash scripts/orca_run.sh [SITE_DIR] [OUT_DIR]
# SITE_DIR is a built page (default build-web/, as scripts/web.sh --build makes it); OUT_DIR
# (default a new temporary folder) gets orca-debug.out, the whole log, and spoken.txt, the lines
# Orca spoke. Exits 0 when Orca spoke the move played by the arrow keys and the position asked
# for, 1 otherwise. Needs
# orca, xvfb, xdotool and chromium from Debian; a run by hand, not one of the tests.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
site="$(cd "${1:-$root/build-web}" && pwd)"
out="${2:-$(mktemp -d /tmp/orvak-orca-XXXXXX)}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
for program in orca Xvfb xdotool chromium dbus-run-session python3; do
    command -v "$program" >/dev/null || { echo "orca_run: $program is missing" >&2; exit 1; }
done
[[ -f "$site/orvak.wasm" ]] || { echo "orca_run: no page was built in $site" >&2; exit 1; }

if [[ "${ORVAK_ORCA_INSIDE:-}" != 1 ]]; then
    # Everything below on a session bus of its own, which ends with the run.
    export ORVAK_ORCA_INSIDE=1
    exec dbus-run-session -- bash "$0" "$site" "$out"
fi

pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
}
trap cleanup EXIT

# The X server on the first free display it finds, which it tells on a descriptor.
read_display=$(mktemp)
Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp >"$read_display" 2>"$out/xvfb.log" &
pids+=($!)
for _ in $(seq 50); do
    [[ -s "$read_display" ]] && break
    sleep 0.1
done
export DISPLAY=":$(head -n1 "$read_display")"
rm -f "$read_display"

# The page, served on a port the system picks.
server_log="$out/server.log"
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$site" >"$server_log" 2>&1 &
pids+=($!)
port=""
for _ in $(seq 50); do
    port=$(sed -n 's/.* port \([0-9][0-9]*\).*/\1/p' "$server_log" | head -n1)
    [[ -n "$port" ]] && break
    sleep 0.1
done
[[ -n "$port" ]] || { echo "orca_run: the page could not be served" >&2; exit 1; }

# The accessibility bus, and Orca with preferences of its own (speech on, whatever the machine's
# voices), its debug log in OUT_DIR.
export GTK_MODULES=gail:atk-bridge NO_AT_BRIDGE=0 ACCESSIBILITY_ENABLED=1
/usr/libexec/at-spi-bus-launcher --launch-immediately &
pids+=($!)
sleep 1
prefs="$out/orca-prefs"
mkdir -p "$prefs"
orca --replace --user-prefs "$prefs" --debug-file "$out/orca-debug.out" >"$out/orca.log" 2>&1 &
pids+=($!)
sleep 4

profile=$(mktemp -d /tmp/orvak-orca-chromium-XXXXXX)
chromium --no-sandbox --disable-gpu --no-first-run --disable-background-networking \
         --disable-component-update --disable-sync --user-data-dir="$profile" \
         --force-renderer-accessibility --window-size=1280,760 --window-position=0,0 \
         --app="http://127.0.0.1:$port/" >"$out/chromium.log" 2>&1 &
pids+=($!)

spoken() {
    sed -n -E "s/.*SPEECH OUTPUT: '(.*)'(\{.*\})?$/\1/p" "$out/orca-debug.out" 2>/dev/null || true
}
wait_for_speech() {
    local pattern="$1" seconds="$2"
    for _ in $(seq $((seconds * 4))); do
        spoken | grep -q -- "$pattern" && return 0
        sleep 0.25
    done
    return 1
}

# The page opens with the board focused and says whose move it is.
wait_for_speech 'Your move' 20 || { echo "orca_run: Orca never said \"Your move\"" >&2; }
sleep 2
window=$(xdotool search --sync --onlyvisible --class chromium | head -n1)
# No window manager: the one window is given the keyboard's focus directly.
xdotool windowfocus --sync "$window" 2>/dev/null || true
for key in Right Return Up Return; do
    xdotool key --clearmodifiers "$key"
    sleep 1
done
status=0
if ! wait_for_speech 'Black Panthan B1 to B2' 30; then
    echo "orca_run: Orca never said the move played by the arrow keys" >&2
    status=1
fi
wait_for_speech '^Orange ' 60 || true
wait_for_speech 'Your move' 30 || true
# The menu by the keyboard, in focus mode too: Shift+Tab to its button, Enter, Down to "Say
# where the pieces stand", Enter; the position is said and the board has the keys again.
for key in shift+Tab Return Down Return; do
    xdotool key --clearmodifiers "$key"
    sleep 1
done
if ! wait_for_speech '^Orange: ' 30; then
    echo "orca_run: Orca never said the position asked for through the menu" >&2
    status=1
fi
sleep 2
spoken >"$out/spoken.txt"
rm -rf "$profile"
echo "Orca's log: $out/orca-debug.out; what it spoke: $out/spoken.txt"
exit "$status"
