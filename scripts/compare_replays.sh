#!/usr/bin/env bash
# Runs random key scripts through two builds of orvak-replay and compares what they give back
# byte for byte: the report, the error output, the exit status and the PNG of the last picture.
# For a change that must leave the game as it was.
#   scripts/compare_replays.sh OLD_REPLAY NEW_REPLAY [COUNT [FIRST_SEED]]
# Prints one line per script that differs (its folder is kept) and the count compared.
set -euo pipefail
old="${1:?usage: compare_replays.sh OLD_REPLAY NEW_REPLAY [COUNT [FIRST_SEED]]}"
new="${2:?usage: compare_replays.sh OLD_REPLAY NEW_REPLAY [COUNT [FIRST_SEED]]}"
count="${3:-200}"
first="${4:-1}"
work="$(mktemp -d)"

# Mostly the keys that move the cursor and pick up and put down pieces, with clicks on the
# board, the command keys, answers to questions, digits for the level and short waits.
tokens=(Up Up Up Down Down Down Left Left Left Right Right Right Enter Enter Enter Enter
        Home End PgUp PgDn Tab Esc Esc Y Y N 1 2 3 9 ^C ^F ^L ^N ^S ^S ^S ^T ^Z ^Q
        wait:500 wait:3000 wait:60000)
squares=(A B C D E F G H I J)

differ=0
for ((i = 0; i < count; i++)); do
    RANDOM=$((first + i))
    script="$work/$i.keys"
    length=$((50 + RANDOM % 400))
    : >"$script"
    for ((t = 0; t < length; t++)); do
        if ((RANDOM % 6 == 0)); then
            printf 'click:%s%d\n' "${squares[RANDOM % 10]}" $((RANDOM % 10)) >>"$script"
        else
            printf '%s\n' "${tokens[RANDOM % ${#tokens[@]}]}" >>"$script"
        fi
    done
    args=(--seed $((RANDOM % 1000)))
    if ((RANDOM % 4 == 0)); then
        args+=(--fair-escape)
    fi
    if ((RANDOM % 4 == 0)); then
        args+=(--time "$(printf '%02d:%02d:%02d.%02d' $((RANDOM % 24)) $((RANDOM % 60)) \
            $((RANDOM % 60)) $((RANDOM % 100)))")
    fi
    for side in old new; do
        binary="$old"
        [[ "$side" == new ]] && binary="$new"
        set +e
        "$binary" "${args[@]}" --png "$work/$i.$side.png" "$script" >"$work/$i.$side.out" \
            2>"$work/$i.$side.err"
        echo $? >"$work/$i.$side.status"
        set -e
    done
    same=1
    for part in out err status png; do
        if ! cmp -s "$work/$i.old.$part" "$work/$i.new.$part"; then
            same=0
        fi
    done
    if ((same == 0)); then
        differ=$((differ + 1))
        echo "script $i (${args[*]}) differs: $work/$i.*"
    else
        rm -f "$work/$i".*
    fi
done
echo "$count scripts compared, $differ differ"
if ((differ == 0)); then
    rmdir "$work"
else
    exit 1
fi
