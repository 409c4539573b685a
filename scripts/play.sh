#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/deps.sh"
orvak_install_deps
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" -j"$(nproc)"
if [[ -x "$root/build/app/orvak" ]]; then
    exec "$root/build/app/orvak" "$@"
fi
exec "$root/build/tools/lab/orvak-lab" "$@"
