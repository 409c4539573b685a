#!/usr/bin/env bash
# Plays the matches of the README's tables and writes them into README.md: each level of the
# stronger computer against the classic one, and each level against the one below it.
#   scripts/match.sh [GAMES] [JOBS] [BUILD] [LOGS]
# (200 games, 8 processes, ./build by default; with LOGS, a folder, every game's result is
# written there as it ends, one file per match, and a match whose file there already names
# GAMES games is counted from it rather than played again: an interrupted run goes on where it
# stopped, and a long match may be played in parts, orvak-match --first-game, into its file.)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
games="${1:-200}"
jobs="${2:-8}"
build="${3:-$root/build}"
logs="${4:-}"
match="$build/tools/match/orvak-match"
[[ -x "$match" ]] || { echo "match.sh: $match not built" >&2; exit 1; }

# One match: its table row on standard output, its games in the log folder if there is one.
play() {
    local log="$logs/$1-$2.log"
    if [[ -n "$logs" && -f "$log" ]] && (($(grep -c '^game ' "$log") == games)); then
        "$match" --table --from "$log" "$1" "$2"
    elif [[ -n "$logs" ]]; then
        "$match" -n "$games" -j "$jobs" --table -v "$1" "$2" 2>"$log"
    else
        "$match" -n "$games" -j "$jobs" --table "$1" "$2"
    fi
}

header='| First | Second | Games | Won | Drawn | Lost | Score | Elo | 95 % interval |
|---|---|---|---|---|---|---|---|---|'
against=$(mktemp)
adjacent=$(mktemp)
trap 'rm -f "$against" "$adjacent"' EXIT
# The cheaper matches first: the levels below the top one, then the top one's.
for level in 1 2 3 4 5 6 7 8; do
    play "strong:$level" classic | tee -a "$against"
    if ((level > 1)); then
        play "strong:$level" "strong:$((level - 1))" | tee -a "$adjacent"
    fi
done
play strong:9 classic | tee -a "$against"
play strong:9 strong:8 | tee -a "$adjacent"

# The tables stand between their marker lines; everything else of the README is kept.
readme="$root/README.md"
new=$(mktemp)
awk -v header="$header" -v against="$against" -v adjacent="$adjacent" '
    function table(file,   line) {
        print header
        while ((getline line < file) > 0) print line
        close(file)
    }
    /<!-- match: against classic -->/ { print; table(against); skip = 1; next }
    /<!-- match: adjacent levels -->/ { print; table(adjacent); skip = 1; next }
    /<!-- match: end -->/ { skip = 0 }
    !skip { print }
' "$readme" >"$new"
mv "$new" "$readme"
