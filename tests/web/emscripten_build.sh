#!/bin/sh
# A set-up step of the browser tests: builds the page (--build DIR) or the Node lab (--node DIR)
# with Emscripten. Without Emscripten there is nothing to build, and the checks that need it
# skip themselves.
set -eu
if ! command -v emcc >/dev/null 2>&1 || ! command -v emcmake >/dev/null 2>&1; then
    echo "no Emscripten: the page is not built"
    exit 0
fi
exec bash "$(dirname "$0")/../../scripts/web.sh" "$@"
