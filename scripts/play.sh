#!/usr/bin/env bash
# Installs what is missing, builds the desktop game and starts it; arguments go to the game
# (bash scripts/play.sh --version builds, prints the version and exits).
# The build is Release in build-release. Warnings do not stop it unless ORVAK_WERROR=ON, as CI
# sets it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/deps.sh"
orvak_install_deps play

if ! pkg-config --exists sdl2; then
    echo "orvak: cannot build the desktop game: SDL2's development files are missing (Debian package libsdl2-dev)" >&2
    exit 1
fi

build="$root/build-release"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DORVAK_BUILD_DESKTOP=ON \
    -DORVAK_BUILD_TESTS=OFF -DORVAK_BUILD_BENCH=OFF -DORVAK_SANITIZE=OFF \
    -DORVAK_WERROR="${ORVAK_WERROR:-OFF}" >/dev/null
cmake --build "$build" --target orvak -j"$(nproc)"
exec "$build/app/orvak" "$@"
