#!/usr/bin/env bash
# Installs the Debian packages a build needs, or, when not run as root, says which apt-get
# command to run. Sourced by the other scripts.
#   orvak_install_deps play   what building and playing the desktop game needs
#   orvak_install_deps web    what building and serving the page needs
#   orvak_install_deps package  what building and checking the Debian package needs
#   orvak_install_deps cross-arm64, cross-s390x  what scripts/cross.sh needs for that processor
#   orvak_install_deps package-arm64  what building the arm64 package needs
#   orvak_install_deps        that and everything the tests, benchmarks and fuzzers need
set -euo pipefail

orvak_play_packages=(
    cmake g++ make pkg-config
    libsdl2-dev libpng-dev libspeechd-dev
)
orvak_test_packages=(
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xdotool imagemagick libx11-dev speech-dispatcher
    clang libclang-rt-dev
    firefox-esr webkit2gtk-driver
)
# The page and its browser tests (puppeteer-core comes from npm, the browser from Debian). npm
# is wanted only where the installed Node does not bring its own.
orvak_web_packages=(
    cmake make emscripten node-acorn nodejs chromium python3
)

# The Debian package: its tools (dpkg-shlibdeps, lintian) and the checks of its desktop files.
orvak_package_packages=(
    dpkg-dev binutils gzip lintian desktop-file-utils appstream
)

# Cross builds, run in qemu-user; the processor's architecture is added to dpkg first. arm64
# takes its libraries from a multiarch installation; s390x's are downloaded and unpacked
# by scripts/cross.sh (orvak_cross_s390x_unpacked), since its archive lags the security updates
# a multiarch installation would have to match.
orvak_cross_packages=(cmake make googletest qemu-user)
orvak_cross_arm64_packages=(g++-aarch64-linux-gnu libpng-dev:arm64)
orvak_cross_s390x_packages=(g++-s390x-linux-gnu)
orvak_cross_s390x_unpacked=(libpng-dev libpng16-16 zlib1g-dev zlib1g)
# The arm64 package also holds the desktop game.
orvak_package_arm64_packages=(libsdl2-dev:arm64)

# The packages of the named set (play, web, package or all) that are not installed.
orvak_missing_packages() {
    local wanted=("${orvak_play_packages[@]}")
    case "${1:-all}" in
        cross-arm64 | cross-s390x | package-arm64)
            local arch="${1#*-}"
            local set="orvak_cross_${arch}_packages[@]"
            wanted=("${orvak_cross_packages[@]}" "${!set}")
            if [[ "$1" == package-arm64 ]]; then
                wanted+=("${orvak_package_packages[@]}" "${orvak_package_arm64_packages[@]}")
            fi
            ;;
    esac
    if [[ "${1:-all}" == cross-* || "${1:-all}" == package-arm64 ]]; then
        :
    elif [[ "${1:-all}" == web ]]; then
        wanted=("${orvak_web_packages[@]}")
    elif [[ "${1:-all}" == package ]]; then
        wanted+=("${orvak_package_packages[@]}")
    elif [[ "${1:-all}" != play ]]; then
        wanted+=("${orvak_test_packages[@]}" "${orvak_web_packages[@]}")
    fi
    if [[ "${1:-all}" =~ ^(all|web)$ ]] && ! command -v npm >/dev/null; then
        wanted+=(npm)
    fi
    local missing=()
    for package in "${wanted[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    echo "${missing[@]:-}"
}

orvak_install_deps() {
    local missing foreign=
    case "${1:-}" in
        cross-arm64 | package-arm64) foreign=arm64 ;;
        cross-s390x) foreign=s390x ;;
    esac
    # The cross builds' libraries come from the archive of their processor.
    if [[ -n "$foreign" ]] && ! dpkg --print-foreign-architectures | grep -qx "$foreign"; then
        if [[ "$(id -u)" -ne 0 ]]; then
            echo "Debian's $foreign packages are not known here. Add them with:" >&2
            echo "  sudo dpkg --add-architecture $foreign && sudo apt-get update" >&2
            exit 1
        fi
        dpkg --add-architecture "$foreign"
        apt-get update -qq
    fi
    missing="$(orvak_missing_packages "${1:-all}")"
    if [[ -z "$missing" ]]; then
        return 0
    fi
    if [[ "$(id -u)" -ne 0 ]]; then
        echo "These Debian packages are missing: $missing" >&2
        echo "Install them with:" >&2
        echo "  sudo apt-get update && sudo apt-get install -y $missing" >&2
        exit 1
    fi
    echo "Installing: $missing"
    apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
}
