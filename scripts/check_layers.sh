#!/usr/bin/env bash
# Every include in src/ points down the layers; prints each one that does not and fails.
#   scripts/check_layers.sh [ROOT]
# A folder may include itself and the folders listed for it, nothing else of ours; the back
# ends beneath platform/ may include platform/ and model/, and never each other.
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

if [[ $status -eq 0 ]]; then
    echo "every include in src/ points down the layers"
fi
exit $status
