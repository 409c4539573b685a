#!/usr/bin/env bash
# Plays the matches of the README's tables and writes them into README.md: each level of the
# stronger computer against the classic one, and each level against the one below it.
#   scripts/match.sh [GAMES] [JOBS] [BUILD]   (200 games, 8 processes, ./build by default)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
games="${1:-200}"
jobs="${2:-8}"
build="${3:-$root/build}"
match="$build/tools/match/orvak-match"
[[ -x "$match" ]] || { echo "match.sh: $match not built" >&2; exit 1; }

header='| First | Second | Games | Won | Drawn | Lost | Score | Elo | 95 % interval |
|---|---|---|---|---|---|---|---|---|'
against=$(mktemp)
adjacent=$(mktemp)
trap 'rm -f "$against" "$adjacent"' EXIT
# The cheaper matches first.
"$match" -n "$games" -j "$jobs" --table strong:1 classic | tee -a "$against"
for level in 2 3 4 5 6 7 8; do
    "$match" -n "$games" -j "$jobs" --table "strong:$level" "strong:$((level - 1))" |
        tee -a "$adjacent"
done
"$match" -n "$games" -j "$jobs" --table strong:9 classic | tee -a "$against"
"$match" -n "$games" -j "$jobs" --table strong:9 strong:8 | tee -a "$adjacent"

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
