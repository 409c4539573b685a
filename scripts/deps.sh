#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, or, when not run as root,
# says which apt-get command to run. Sourced by play.sh and test.sh.
set -euo pipefail

orvak_packages=(
    cmake g++ make pkg-config
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    libsdl2-dev
    xvfb xauth xdotool imagemagick libx11-dev
    clang libclang-rt-dev
)

orvak_missing_packages() {
    local missing=()
    for package in "${orvak_packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    echo "${missing[@]:-}"
}

orvak_install_deps() {
    local missing
    missing="$(orvak_missing_packages)"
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
