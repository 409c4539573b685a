#!/usr/bin/env bash
# The long soak: a random player plays whole games against the computer on the headless
# machine, under AddressSanitizer and UndefinedBehaviorSanitizer.
#   scripts/soak.sh [GAMES] [--no-sanitize]     (500 games unless told)
# Every game must end in one of the game's own ways with the position sound after every move,
# the screen's layout kept, no heap allocation while the games run and the heap as large after
# the last run as after the first. The figures are printed at the end.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/deps.sh"
orvak_install_deps

games=500
build="$root/build-sanitize"
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVAK_SANITIZE=ON -DORVAK_BUILD_BENCH=OFF -DORVAK_WERROR=ON)
for argument in "$@"; do
    case "$argument" in
        --no-sanitize)
            build="$root/build"
            options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVAK_WERROR=ON)
            ;;
        *) games="$argument" ;;
    esac
done

cmake -S "$root" -B "$build" "${options[@]}" >/dev/null
cmake --build "$build" --target orvak_test_reliability -j"$(nproc)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ORVAK_SOAK_GAMES="$games" "$build/tests/reliability/orvak_test_reliability" \
    --gtest_filter='SoakTest.*'
