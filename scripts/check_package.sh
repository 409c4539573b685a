#!/usr/bin/env bash
# Checks a built Debian package of orvak without installing it:
#   - lintian finds no error (its warnings are printed);
#   - the menu entry passes desktop-file-validate and the AppStream description
#     appstreamcli validate;
#   - its files, their modes and owners are the checked-in list packaging/files.txt;
#   - unpacked into a temporary folder, its orvak-replay and orvak-lab give the golden answers
#     of the tests, its orvak prints its version, and all three are hardened
#     (scripts/check_hardening.sh). The tools of a package for another processor (arm64) run
#     in qemu-user.
#   scripts/check_package.sh DEB
# After a deliberate change of what the package holds, write the list anew with
#   scripts/check_package.sh --write-list DEB
# and read the difference before committing it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
list="$root/packaging/files.txt"

write_list=no
if [[ "${1:-}" == --write-list ]]; then
    write_list=yes
    shift
fi
if [[ $# -ne 1 || ! -f "$1" ]]; then
    echo "usage: check_package.sh [--write-list] DEB" >&2
    exit 2
fi
deb="$1"

# Mode, owner and path of every entry, as dpkg-deb lists them.
files="$(dpkg-deb --contents "$deb" | awk '{print $1, $2, $6}' | LC_ALL=C sort -k3)"
if [[ "$write_list" == yes ]]; then
    echo "$files" >"$list.new" && mv "$list.new" "$list"
    echo "wrote $list"
    exit 0
fi

failed=0
fail() {
    echo "check_package: $*" >&2
    failed=1
}

if ! diff -u "$list" <(echo "$files"); then
    fail "the package's files differ from $list (above)"
fi

lintian_report="$(lintian --fail-on error "$deb" 2>&1)" ||
    fail "lintian found errors"
echo "${lintian_report:-lintian: nothing to report}"

unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"

desktop-file-validate "$unpacked/usr/share/applications/orvak.desktop" ||
    fail "desktop-file-validate failed"
appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml ||
    fail "appstreamcli validate failed"

# The tools run from the unpacked folder against the tests' golden scripts.
run=()
case "$(dpkg-deb --field "$deb" Architecture)" in
    "$(dpkg --print-architecture)") ;;
    arm64) run=(qemu-aarch64 -L /usr/aarch64-linux-gnu) ;;
    *) fail "no way here to run the programs of a package for $(dpkg-deb --field "$deb" Architecture)" ;;
esac
replay_golden="$root/tests/tools/replay/golden"
if ! diff -u "$replay_golden/start.out" \
    <("${run[@]}" "$unpacked/usr/bin/orvak-replay" --seed 1 "$replay_golden/start.keys"); then
    fail "the packaged orvak-replay does not give the golden report"
fi
lab_golden="$root/tests/tools/lab/golden"
status=0
"${run[@]}" "$unpacked/usr/bin/orvak-lab" <"$lab_golden/session.lab" >"$unpacked/lab.out" || status=$?
if [[ "$status" -ne 1 ]] || ! diff -u "$lab_golden/session.expected" "$unpacked/lab.out"; then
    fail "the packaged orvak-lab does not give the golden answers (exit status $status, 1 expected)"
fi
version="$("${run[@]}" "$unpacked/usr/games/orvak" --version)" || fail "the packaged orvak --version failed"
if [[ "$version" != "orvak $(dpkg-deb --field "$deb" Version | sed 's/-[^-]*$//')" ]]; then
    fail "the packaged orvak says '$version'"
fi

bash "$root/scripts/check_hardening.sh" "$unpacked/usr/games/orvak" \
    "$unpacked/usr/bin/orvak-replay" "$unpacked/usr/bin/orvak-lab" ||
    fail "the packaged programs are not hardened"

if [[ "$failed" -ne 0 ]]; then
    exit 1
fi
echo "check_package: $deb is sound"
