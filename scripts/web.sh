#!/usr/bin/env bash
# The game in a browser: installs what is missing, builds the page into build-web/ and serves
# that folder on http://127.0.0.1:8000/ (the loopback only).
#   bash scripts/web.sh                  build and serve
#   bash scripts/web.sh --build [DIR]    only build (into DIR instead of build-web/)
#   bash scripts/web.sh --node DIR       orvak-lab for Node into DIR, for cross-checks
# The site folder holds only what is served, so a static host can publish it as it is; the build
# tree sits beside it, in the same name with -cmake added (build-web-cmake/).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/deps.sh"

mode=serve
out="$root/build-web"
case "${1:-}" in
    --build) mode=build; out="${2:-$out}" ;;
    --node) mode=node; out="${2:?usage: web.sh --node DIR}" ;;
    "") ;;
    *) echo "usage: bash scripts/web.sh [--build [DIR] | --node DIR]" >&2; exit 2 ;;
esac
# The site is published as it is: its files are readable by all, whatever the builder's umask.
umask 022
mkdir -p "$out"
out="$(cd "$out" && pwd)"
tree="$out-cmake"

orvak_install_deps web
# emcc's own JavaScript tools need acorn, which Debian keeps where only its own Node looks.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# Debian's Emscripten keeps its library cache in a system folder; a user's build gets its own.
if [[ ! -w /usr/share/emscripten/cache ]]; then
    export EM_CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/orvak-emscripten"
fi
common=(-DCMAKE_BUILD_TYPE=Release -DORVAK_BUILD_DESKTOP=OFF -DORVAK_BUILD_TESTS=OFF
        -DORVAK_BUILD_BENCH=OFF -DORVAK_WERROR="${ORVAK_WERROR:-OFF}")

if [[ "$mode" == node ]]; then
    # Node builds are run from the command line: the program is read at once, stdin and files
    # are the machine's own.
    emcmake cmake -S "$root" -B "$tree" "${common[@]}" \
        -DCMAKE_EXE_LINKER_FLAGS="-sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0 -sNODERAWFS=1" \
        >/dev/null
    cmake --build "$tree" -j"$(nproc)" --target orvak-lab
    cp "$tree/tools/lab/orvak-lab.js" "$tree/tools/lab/orvak-lab.wasm" "$out/"
    exit 0
fi

# An earlier build kept its tree inside the site; it is not served.
rm -rf "$out/cmake"
emcmake cmake -S "$root" -B "$tree" "${common[@]}" -DORVAK_WEB_SITE_DIR="$out" >/dev/null
cmake --build "$tree" -j"$(nproc)" --target orvak_site
echo "The page is in $out"
if [[ "$mode" == build ]]; then
    exit 0
fi
echo "Play at http://127.0.0.1:8000/ (Ctrl-C stops the server)"
cd "$out"
exec python3 -m http.server 8000 --bind 127.0.0.1
