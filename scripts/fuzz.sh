#!/usr/bin/env bash
# Runs one fuzz target for a given time: scripts/fuzz.sh [TARGET] [SECONDS]
#   TARGET   key_stream (default), lab_line, replay_script, movegen or saved_game
#   SECONDS  how long to fuzz (default 60)
# Builds with clang in build-fuzz. New inputs go to build-fuzz/corpus/TARGET, inputs that found
# a fault to build-fuzz/artifacts/TARGET; the committed seeds in fuzz/corpus are only read.
# The exit status is the fuzzer's: 0 when it found nothing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/deps.sh"
orvak_install_deps

target="${1:-key_stream}"
seconds="${2:-60}"
case "$target" in
    key_stream | lab_line | replay_script | movegen | saved_game) ;;
    *)
        echo "unknown fuzz target '$target' (key_stream, lab_line, replay_script, movegen or saved_game)" >&2
        exit 2
        ;;
esac
if ! command -v clang++ >/dev/null; then
    echo "clang++ is needed for fuzzing" >&2
    exit 1
fi

build="$root/build-fuzz"
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORVAK_FUZZ=ON -DORVAK_WERROR=ON -DORVAK_BUILD_DESKTOP=OFF -DORVAK_BUILD_BENCH=OFF -DORVAK_BUILD_TESTS=OFF \
    >/dev/null
cmake --build "$build" --target "orvak_fuzz_$target" -j"$(nproc)"

corpus="$build/corpus/$target"
artifacts="$build/artifacts/$target"
mkdir -p "$corpus" "$artifacts"
seeds=("$root/fuzz/corpus/$target")
if [[ -d "$root/fuzz/regressions/$target" ]]; then
    seeds+=("$root/fuzz/regressions/$target")
fi
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
"$build/fuzz/orvak_fuzz_$target" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$corpus" "${seeds[@]}"
