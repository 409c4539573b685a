#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks in the Release build (build-release) and runs
# them; arguments go to the benchmark program, e.g. --benchmark_filter=Perft.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/deps.sh"
orvak_install_deps

build="$root/build-release"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DORVAK_BUILD_BENCH=ON -DORVAK_BUILD_TESTS=OFF \
    -DORVAK_SANITIZE=OFF -DORVAK_WERROR="${ORVAK_WERROR:-OFF}" >/dev/null
cmake --build "$build" --target orvak_bench -j"$(nproc)"
if [[ "${1:-}" == --build ]]; then
    exit 0
fi
exec "$build/bench/orvak_bench" "$@"
