#!/usr/bin/env bash
# Builds the Debian package twice and the page's site twice and checks that each pair is byte for
# byte the same. The second build runs in another folder, later, with another umask, time zone
# and locale, and (when this runs as root) the package's as another user, nobody. Both take the
# same SOURCE_DATE_EPOCH: the time of the last commit.
#   bash scripts/reproducible.sh [--arch arm64] [--no-web]
# diffoscope, when installed, shows what differs. Takes a few minutes: CI does not run it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

arch=()
web=yes
while [[ $# -gt 0 ]]; do
    case "$1" in
        --arch) arch=(--arch "${2:?usage: reproducible.sh [--arch arm64] [--no-web]}"); shift 2 ;;
        --no-web) web=no; shift ;;
        *) echo "usage: bash scripts/reproducible.sh [--arch arm64] [--no-web]" >&2; exit 2 ;;
    esac
done

SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct)}"
export SOURCE_DATE_EPOCH
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
first="$work/first"
second="$work/second/a/longer/path"
mkdir -p "$first" "$second"

# The second build's surroundings; as root, the package is built by nobody, whose home is a
# folder of its own.
other_user=()
if [[ "$(id -u)" -eq 0 ]]; then
    chown -R nobody:nogroup "$work/second"
    mkdir -p "$work/home" && chown nobody:nogroup "$work/home"
    other_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$work/home")
fi
first_env=(env LC_ALL=C TZ=UTC)
second_env=(env LC_ALL=C.UTF-8 LANG=C.UTF-8 TZ=Pacific/Kiritimati)

failed=0
compare() {
    local what="$1" a="$2" b="$3"
    if cmp -s "$a" "$b"; then
        echo "reproducible: $what is the same twice ($(sha256sum <"$a" | cut -c1-16), $(stat -c %s "$a") bytes)"
    else
        echo "reproducible: $what differs between $a and $b" >&2
        if command -v diffoscope >/dev/null; then
            diffoscope "$a" "$b" >&2 || true
        fi
        failed=1
    fi
}

(umask 022 && "${first_env[@]}" bash "$root/scripts/package.sh" "${arch[@]}" --out "$first") >/dev/null
sleep 2
(umask 077 && "${second_env[@]}" "${other_user[@]}" bash "$root/scripts/package.sh" "${arch[@]}" \
    --out "$second") >/dev/null
compare "the package $(basename "$first"/orvak_*.deb)" "$(echo "$first"/orvak_*.deb)" \
    "$(echo "$second"/orvak_*.deb)"

if [[ "$web" == yes ]]; then
    # The page builds as this user: Emscripten's library cache is one a user keeps.
    (umask 022 && "${first_env[@]}" bash "$root/scripts/web.sh" --build "$work/site-first") >/dev/null
    sleep 2
    (umask 077 && "${second_env[@]}" bash "$root/scripts/web.sh" --build \
        "$work/second/site/in/another/place") >/dev/null
    # Each file and each file's mode.
    listing() { (cd "$1" && find . -printf '%M %p\n' | LC_ALL=C sort); }
    if diff <(listing "$work/site-first") <(listing "$work/second/site/in/another/place") >&2 &&
        diff -r "$work/site-first" "$work/second/site/in/another/place" >&2; then
        echo "reproducible: the page's site is the same twice ($(find "$work/site-first" -type f | wc -l) files)"
    else
        echo "reproducible: the page's site differs (above)" >&2
        failed=1
    fi
fi
exit "$failed"
