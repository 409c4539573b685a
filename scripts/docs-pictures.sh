#!/usr/bin/env bash
# Redraws the documentation's pictures in docs/pictures with orvak-docs, after a change to a
# piece picture, the board drawing or the rules has made the committed copies out of date (the
# test orvak_docs_pictures_committed says so). Look at them before committing them.
# The tool is built in build (or in the folder ORVAK_BUILD_DIR names).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/deps.sh"
orvak_install_deps play

build="${ORVAK_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target orvak-docs -j"$(nproc)"

# Drawn into a fresh folder first, so that a failed run leaves the committed copies alone.
drawn="$build/docs-pictures.new"
rm -rf "$drawn"
mkdir -p "$drawn"
"$build/tools/docs/orvak-docs" "$drawn"

committed="$root/docs/pictures"
mkdir -p "$committed"
for old in "$committed"/*.png; do
    if [[ -e "$old" && ! -e "$drawn/$(basename "$old")" ]]; then
        rm -- "$old"
        echo "removed $(basename "$old")"
    fi
done
for new in "$drawn"/*.png; do
    name="$(basename "$new")"
    if ! cmp -s "$new" "$committed/$name"; then
        cp -- "$new" "$committed/$name"
        echo "updated $name"
    fi
done
rm -rf "$drawn"
