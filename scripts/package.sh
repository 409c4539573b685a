#!/usr/bin/env bash
# Installs what is missing, builds the Release programs and makes the Debian package
# build-package/orvak_VERSION_ARCH.deb with CPack (the build tree is build-package/cmake), then
# checks it (scripts/check_package.sh): lintian, the menu entry, the AppStream description, the
# file list, the hardening of its programs and a run of its tools.
# Install it with: sudo apt install ./build-package/orvak_*.deb
# Warnings do not stop the build unless ORVAK_WERROR=ON, as CI sets it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/deps.sh"
orvak_install_deps package

out="$root/build-package"
build="$out/cmake"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DORVAK_BUILD_DESKTOP=ON \
    -DORVAK_BUILD_TESTS=OFF -DORVAK_BUILD_BENCH=OFF -DORVAK_SANITIZE=OFF \
    -DORVAK_WERROR="${ORVAK_WERROR:-OFF}" >/dev/null
cmake --build "$build" -j"$(nproc)"
rm -f "$out"/orvak_*.deb "$build"/orvak_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
mv "$build"/orvak_*.deb "$out/"
deb="$(echo "$out"/orvak_*.deb)"
echo "built $deb"
bash "$root/scripts/check_package.sh" "$deb"
