#!/usr/bin/env bash
# Installs what is missing, builds the Release programs and makes the Debian package
# build-package/orvak_VERSION_ARCH.deb with CPack (the build tree is build-package/cmake), then
# checks it (scripts/check_package.sh): lintian, the menu entry, the AppStream description, the
# file list, the hardening of its programs and a run of its tools.
# Install it with: sudo apt install ./build-package/orvak_*.deb
#   bash scripts/package.sh [--arch arm64] [--out DIR]
# --arch arm64 cross-builds the arm64 package with Debian's cross compiler into
# build-package-arm64/, and runs its tools in qemu-user for the check. --out builds elsewhere.
# The package is reproducible: its files' times are SOURCE_DATE_EPOCH when that is set, else the
# time of the last commit (scripts/reproducible.sh builds it twice and compares).
# Warnings do not stop the build unless ORVAK_WERROR=ON, as CI sets it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/deps.sh"

arch=native
out=
while [[ $# -gt 0 ]]; do
    case "$1" in
        --arch) arch="${2:?usage: package.sh [--arch arm64] [--out DIR]}"; shift 2 ;;
        --out) out="${2:?usage: package.sh [--arch arm64] [--out DIR]}"; shift 2 ;;
        *) echo "usage: bash scripts/package.sh [--arch arm64] [--out DIR]" >&2; exit 2 ;;
    esac
done
options=()
case "$arch" in
    native | "$(dpkg --print-architecture)")
        orvak_install_deps package
        out="${out:-$root/build-package}"
        ;;
    arm64)
        orvak_install_deps package-arm64
        out="${out:-$root/build-package-arm64}"
        options+=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/aarch64-linux-gnu.cmake")
        # dpkg-shlibdeps reads the programs with the arm64 tools.
        export DEB_HOST_ARCH=arm64
        ;;
    *) echo "package.sh: no cross build for '$arch' (arm64 only)" >&2; exit 2 ;;
esac
# The package's folders take their modes from the staged tree, which the builder's umask would
# otherwise shape (0700 under umask 077); dpkg-buildpackage sets the same.
umask 022
if [[ -z "${SOURCE_DATE_EPOCH:-}" ]]; then
    SOURCE_DATE_EPOCH="$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 0)"
fi
export SOURCE_DATE_EPOCH

mkdir -p "$out"
out="$(cd "$out" && pwd)"
build="$out/cmake"
cmake -S "$root" -B "$build" "${options[@]}" -DCMAKE_BUILD_TYPE=Release -DORVAK_BUILD_DESKTOP=ON \
    -DORVAK_BUILD_TESTS=OFF -DORVAK_BUILD_BENCH=OFF -DORVAK_SANITIZE=OFF \
    -DORVAK_WERROR="${ORVAK_WERROR:-OFF}" >/dev/null
cmake --build "$build" -j"${ORVAK_JOBS:-$(nproc)}"
rm -f "$out"/orvak_*.deb "$build"/orvak_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
mv "$build"/orvak_*.deb "$out/"
deb="$(echo "$out"/orvak_*.deb)"
echo "built $deb"
bash "$root/scripts/check_package.sh" "$deb"
