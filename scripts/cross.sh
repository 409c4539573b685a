#!/usr/bin/env bash
# Cross-builds the libraries, orvak-lab, orvak-replay, orvak-docs and the unit tests for another
# processor with Debian's cross compiler, and runs the tests in qemu-user:
#   bash scripts/cross.sh arm64|s390x [--golden] [CTEST_ARGS...]
# arm64 is little-endian like this machine, s390x big-endian. The build is in build-cross-ARCH/
# (GoogleTest is built there from Debian's googletest source, for the same processor). Further
# arguments go to ctest, e.g. -R 'golden|perft' for a part of the suite.
# --golden builds and runs only the golden checks, as CI does: the replay's reports, tones and
# picture, the lab's answers and the suite's searches, the documentation's pictures, perft, the
# saved games read back, the PNG writer, the records' layouts, the picture tables, the random
# generator and the search.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/deps.sh"

arch="${1:-}"
case "$arch" in
    arm64) triplet=aarch64-linux-gnu ;;
    s390x) triplet=s390x-linux-gnu ;;
    *)
        echo "usage: bash scripts/cross.sh arm64|s390x [CTEST_ARGS...]" >&2
        exit 2
        ;;
esac
shift
golden=no
if [[ "${1:-}" == --golden ]]; then
    golden=yes
    shift
fi
orvak_install_deps "cross-$arch"

out="$root/build-cross-$arch"
toolchain="$root/cmake/toolchains/$triplet.cmake"
jobs="${ORVAK_JOBS:-$(nproc)}"
mkdir -p "$out"
options=(-DCMAKE_TOOLCHAIN_FILE="$toolchain")

if [[ "$arch" == s390x ]]; then
    # Debian's s390x libpng and zlib, unpacked rather than installed: a multiarch installation
    # needs the very versions of this machine's own, which the s390x archive may not have yet.
    sysroot="$out/sysroot"
    if [[ ! -f "$sysroot/.complete" ]]; then
        rm -rf "$sysroot" "$out/debs"
        mkdir -p "$sysroot" "$out/debs"
        (cd "$out/debs" && apt-get download -q "${orvak_cross_s390x_unpacked[@]/%/:s390x}")
        for deb in "$out"/debs/*.deb; do
            dpkg-deb -x "$deb" "$sysroot"
        done
        # A link to an absolute path means that path inside the folder.
        find "$sysroot" -type l -lname '/*' -print0 | while IFS= read -r -d '' link; do
            ln -sfn "$sysroot$(readlink "$link")" "$link"
        done
        touch "$sysroot/.complete"
    fi
    options+=(-DORVAK_CROSS_SYSROOT="$sysroot")
fi

# GoogleTest for the target processor, from the source Debian ships for exactly this.
gtest="$out/googletest"
if [[ ! -f "$gtest/.complete" ]]; then
    cmake -S /usr/src/googletest -B "$out/googletest-build" "${options[@]}" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest" >/dev/null
    cmake --build "$out/googletest-build" -j"$jobs" >/dev/null
    cmake --install "$out/googletest-build" >/dev/null
    touch "$gtest/.complete"
fi

build="$out/cmake"
cmake -S "$root" -B "$build" "${options[@]}" -DCMAKE_PREFIX_PATH="$gtest" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVAK_BUILD_DESKTOP=OFF -DORVAK_BUILD_TESTS=ON \
    -DORVAK_BUILD_BENCH=OFF -DORVAK_SANITIZE=OFF -DORVAK_WERROR="${ORVAK_WERROR:-ON}" >/dev/null
targets=()
tests=()
if [[ "$golden" == yes ]]; then
    targets=(--target orvak-lab orvak-replay orvak-docs orvak_test_rules orvak_test_saved_game
             orvak_test_headless orvak_test_model orvak_test_display orvak_test_platform
             orvak_test_lab orvak_test_engine)
    suites='Perft|Perft/PerftDepthFour|ReferenceGenerator|SavedGameRoundTrip|SavedGameRead|PngWriter'
    suites+='|IndexedPng|HeadlessTones|HeadlessScreen|PositionRecord|MoveListRecord|PictureTable'
    suites+='|RandomGenerator|ExpandPictureTest|BoardText|Search'
    tests=(-R "^(orvak_replay_golden\..*|orvak_lab_golden_.*|orvak_bench_answers|orvak_docs_pictures_committed|($suites)\..*)$")
fi
cmake --build "$build" -j"$jobs" "${targets[@]}"
# What cannot run in Debian 12's qemu-aarch64: a child made by fork() spins in the emulator
# instead of going on (qemu-s390x runs it), so the tests that fork would wait for ever: the one
# that needs the number of an ended process, and GoogleTest's death tests.
skipped=()
if [[ "$arch" == arm64 ]]; then
    skipped=(-E '^(SafeFileTest\.AStaleNewFileIsRemovedByTheNextWrite|.*DeathTest\..*)$')
fi
ctest --test-dir "$build" --output-on-failure -j"$jobs" --timeout 900 "${skipped[@]}" \
    "${tests[@]}" "$@"
