#!/usr/bin/env bash
# Every include in src/, app/ and tools/ points down the layers, and the seams between them
# hold; prints each breach and fails.
#   scripts/check_layers.sh [ROOT]
# A folder may include itself and the folders listed for it, nothing else of ours; the back
# ends beneath platform/ may include platform/ and model/, and never each other. The programs
# above src/ (app/, app/web, tools/*) may include every layer, their own files and the back
# end they run on, never another program's; nothing in src/ includes a program's. Besides:
# - only game/ writes the game's flow (leaving the game, its end, quitting, a turn without a
#   move); the layers below hand back what happened as values;
# - every call of the Backend interface is pure, so that a decorator that does not forward a
#   call does not compile;
# - display/ only draws what it is given: it keeps no clock (the game charges the time), sounds
#   no speaker, and of the program-wide state writes only the panel's own (the message shown,
#   the record's row);
# - the settings change in one place, model/settings.h, also for the programs above src/;
# - engine/ reads the game's settings as values (EngineSettings) and keeps its own work areas:
#   it never names the program-wide ProgramState.
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"

declare -A allowed=(
    [model]="model"
    [platform]="platform model"
    [rules]="rules model"
    [engine]="engine rules model"
    [display]="display platform model"
    [input]="input display rules platform model"
    [game]="game input display engine rules platform model"
)

# The folders of the programs above src/, as their includes name them.
programFolders=" lab replay docs "

status=0
while IFS= read -r file; do
    relative="${file#"$root"/src/}"
    layer="${relative%%/*}"
    own="$layer"
    if [[ "$relative" == platform/*/* ]]; then
        own="platform/$(cut -d/ -f2 <<<"$relative")"
    fi
    if [[ -z "${allowed[$layer]+set}" ]]; then
        echo "$file: folder '$layer' is not one of the layers" >&2
        status=1
        continue
    fi
    while IFS= read -r included; do
        target="${included%%/*}"
        if [[ "$included" == */* && "$programFolders" == *" $target "* ]]; then
            echo "$relative includes $included: src/ never includes a program's files" >&2
            status=1
            continue
        fi
        # Only our own folders matter; system and library headers are not ours.
        [[ -n "${allowed[$target]+set}" ]] || continue
        if [[ "$included" == platform/*/* ]]; then
            # A back end is reached only by its own files and by the programs above src/.
            if [[ "$included" != "$own"/* ]]; then
                echo "$relative includes the back end header $included" >&2
                status=1
            fi
            continue
        fi
        if [[ " ${allowed[$layer]} " != *" $target "* ]]; then
            echo "$relative includes $included: $layer/ may include only ${allowed[$layer]}" >&2
            status=1
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find "$root/src" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.h.in' \) | sort)

# What each program above src/ may include besides the layers: its own folder (a program's
# files in its own folder are also included by their bare names) and its back end.
declare -A programs=(
    [app]="platform/sdl"
    [app/web]="platform/web"
    [tools/lab]="lab"
    [tools/replay]="replay lab platform/headless"
    [tools/docs]="docs platform/headless"
    [tools/match]="match"
)
while IFS= read -r file; do
    relative="${file#"$root"/}"
    program="$(dirname "$relative")"
    if [[ -z "${programs[$program]+set}" ]]; then
        echo "$relative: folder '$program' is not one of the programs" >&2
        status=1
        continue
    fi
    while IFS= read -r included; do
        [[ "$included" == */* ]] || continue
        target="${included%%/*}"
        if [[ "$included" == platform/*/* ]]; then
            target="platform/$(cut -d/ -f2 <<<"$included")"
        elif [[ -n "${allowed[$target]+set}" ]]; then
            continue
        fi
        if [[ " ${programs[$program]} " != *" $target "* ]]; then
            echo "$relative includes $included: $program/ may include the layers and only ${programs[$program]}" >&2
            status=1
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find "$root/app" "$root/tools" -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)

# An assignment to one of the game-flow flags outside game/ (their declarations aside).
flow='\b(leaveGame|gameEnded|quitRequested)[[:space:]]*(=[^=]|\+\+|--)'
while IFS= read -r hit; do
    location="${hit#"$root"/src/}"
    echo "$(cut -d: -f1-2 <<<"$location"): only game/ writes the game's flow" >&2
    status=1
done < <(find "$root/src" -type f \( -name '*.h' -o -name '*.cpp' \) -not -path "$root/src/game/*" \
    -print0 | xargs -0 -r grep -nE "$flow" /dev/null | grep -vE 'std::uint8_t [A-Za-z]+ = ' || true)

# The clocks' and the speaker's state, read or written in display/.
timekeeping='\b(clockTotal|clockStamp|gameStartTime|soundOn|timeOfDay|tone|silence)\b'
if [[ -d "$root/src/display" ]]; then
    while IFS= read -r hit; do
        location="${hit#"$root"/src/}"
        echo "$(cut -d: -f1-2 <<<"$location"): display/ keeps no clock and sounds no speaker" >&2
        status=1
    done < <(grep -rnE "$timekeeping" "$root/src/display" --include='*.h' --include='*.cpp' || true)
fi

# A setting of the program-wide state (whatever its name: state, runningState, ...) written
# outside model/settings.h, below src/ or above it.
fields='(level|thinkTime|fullThoatMove|soundOn|boardUpright|humanSide|computerSide|fairEscape)'
setting='\b[A-Za-z_]*[sS]tate(\.|->)'"$fields"'[[:space:]]*(=[^=]|\+\+|--)|(\+\+|--)[A-Za-z_]*[sS]tate(\.|->)(level|thinkTime)\b'
while IFS= read -r hit; do
    location="${hit#"$root"/}"
    location="${location#src/}"
    echo "$(cut -d: -f1-2 <<<"$location"): a setting changes only in model/settings.h" >&2
    status=1
done < <(find "$root/src" "$root/app" "$root/tools" -type f \( -name '*.h' -o -name '*.cpp' \) \
    -print0 2>/dev/null | xargs -0 -r grep -nE "$setting" /dev/null |
    grep -v "^$root/src/model/settings.h:" || true)

# A field of the state written in display/ that is not the panel's own.
if [[ -d "$root/src/display" ]]; then
    while IFS= read -r hit; do
        location="${hit#"$root"/src/}"
        echo "$(cut -d: -f1-2 <<<"$location"): display/ writes only the panel's own state" >&2
        status=1
    done < <(grep -rnE '\bstate\.[A-Za-z]+(\[[^]]*\])?[[:space:]]*([-+*/]?=[^=]|\+\+|--)|(\+\+|--)state\.' \
        "$root/src/display" --include='*.h' --include='*.cpp' |
        grep -vE 'state\.(messageShown|recordRow)[[:space:]]*=[^=]' || true)
fi

# The program-wide state named in engine/, beyond the one place that copies the settings out.
if [[ -d "$root/src/engine" ]]; then
    while IFS= read -r hit; do
        location="${hit#"$root"/src/}"
        echo "$(cut -d: -f1-2 <<<"$location"): engine/ reads EngineSettings, not ProgramState" >&2
        status=1
    done < <(grep -rnw ProgramState "$root/src/engine" --include='*.h' --include='*.cpp' |
        grep -v "^$root/src/engine/engine_settings.h:" || true)
fi

# Every virtual call declared in platform/backend.h's Backend ends in "= 0".
backend="$root/src/platform/backend.h"
if [[ -f "$backend" ]]; then
    while IFS= read -r hit; do
        echo "platform/backend.h:$hit: a Backend call must be pure (its default goes in BackendDefaults)" >&2
        status=1
    done < <(awk '
        /^class Backend[[:space:]]*\{/ { inside = 1; next }
        inside && /^};/ { inside = 0 }
        inside && /virtual/ { text = $0; line = NR
            while (text !~ /;/ && text !~ /\{/ && (getline more) > 0) { text = text " " more }
            if (text !~ /~/ && text !~ /=[[:space:]]*0[[:space:]]*;/) { print line }
        }' "$backend")
fi

if [[ $status -eq 0 ]]; then
    echo "every include in src/, app/ and tools/ points down the layers, and the seams hold"
fi
exit $status
