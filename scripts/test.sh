#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# With --sanitize the build uses AddressSanitizer and UndefinedBehaviorSanitizer, and Clang
# rather than GCC: the one run then tests the second compiler too, warnings as errors.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/deps.sh"
orvak_install_deps

build="$root/build"
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVAK_BUILD_DESKTOP=ON -DORVAK_BUILD_TESTS=ON -DORVAK_WERROR=ON
         -DORVAK_REQUIRE_SPEECHD=ON)
if [[ "${1:-}" == "--sanitize" ]]; then
    build="$root/build-sanitize"
    options+=(-DORVAK_SANITIZE=ON -DORVAK_BUILD_BENCH=OFF -DCMAKE_C_COMPILER=clang
              -DCMAKE_CXX_COMPILER=clang++)
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
else
    options+=(-DORVAK_SANITIZE=OFF -DORVAK_BUILD_BENCH=ON)
fi
# The play command, which one end-to-end test runs, builds with warnings as errors here too.
export ORVAK_WERROR=ON
cmake -S "$root" -B "$build" "${options[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
