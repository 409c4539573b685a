#!/usr/bin/env bash
# Reads built programs and says whether each is hardened as Debian builds its packages, from
# what the ELF files hold rather than from the flags that built them:
#   position-independent   ELF type DYN with the PIE flag in FLAGS_1
#   full RELRO             a GNU_RELRO segment and immediate binding (BIND_NOW or FLAGS_1 NOW)
#   stack protector        __stack_chk_fail imported
#   fortified              a checked __*_chk function imported wherever the program calls a
#                          formatting function of the C library that has a checked form: with
#                          _FORTIFY_SOURCE the compiler always calls the checked printf family,
#                          whereas it calls a checked memcpy or strcpy only where it knows the
#                          buffer's size, so those alone prove nothing either way
#   scripts/check_hardening.sh [--no-fortify] PROGRAM...
# --no-fortify leaves out the last check (the sanitizer and fuzz builds, which do without it).
# Exits with 1 when any program lacks anything, naming each lack.
set -euo pipefail

fortify=yes
if [[ "${1:-}" == --no-fortify ]]; then
    fortify=no
    shift
fi
if [[ $# -eq 0 ]]; then
    echo "usage: check_hardening.sh [--no-fortify] PROGRAM..." >&2
    exit 2
fi

# The formatting functions that the C library offers in a checked form, read from the library.
libc="$(${CXX:-c++} -print-file-name=libc.so.6 2>/dev/null || true)"
if [[ ! -f "$libc" ]]; then
    libc=/lib/x86_64-linux-gnu/libc.so.6
fi
checkable="$(readelf --dyn-syms -W "$libc" | awk '$8 ~ /^__.*_chk(@|$)/ {
    name = $8; sub(/@.*/, "", name); sub(/^__/, "", name); sub(/_chk$/, "", name); print name }' |
    grep printf | sort -u)"

failed=0
for program in "$@"; do
    if [[ ! -f "$program" ]]; then
        echo "$program: no such file" >&2
        failed=1
        continue
    fi
    lacks=()
    type="$(readelf -h "$program" | awk -F: '/Type:/ {print $2}')"
    dynamic="$(readelf -d -W "$program")"
    if [[ "$type" != *DYN* ]] || ! grep -Eq 'FLAGS_1.*\bPIE\b' <<<"$dynamic"; then
        lacks+=("position-independent")
    fi
    if ! readelf -l -W "$program" | grep -q GNU_RELRO ||
        ! grep -Eq '\(BIND_NOW\)|FLAGS.*\bBIND_NOW\b|FLAGS_1.*\bNOW\b' <<<"$dynamic"; then
        lacks+=("full RELRO")
    fi
    imported="$(readelf --dyn-syms -W "$program" | awk '$7 == "UND" {name = $8; sub(/@.*/, "", name); print name}' |
        sort -u)"
    if ! grep -qx '__stack_chk_fail' <<<"$imported"; then
        lacks+=("stack protector")
    fi
    fortified="$(grep -Ec '^__.*_chk$' <<<"$imported" || true)"
    plain="$(comm -12 <(echo "$checkable") <(echo "$imported") | tr '\n' ' ')"
    if [[ "$fortify" == yes && "$fortified" -eq 0 && -n "$plain" ]]; then
        lacks+=("fortified (calls unchecked $plain)")
    fi
    if [[ ${#lacks[@]} -eq 0 ]]; then
        echo "$program: hardened ($fortified checked C library functions imported)"
    else
        failed=1
        for lack in "${lacks[@]}"; do
            echo "$program: not $lack" >&2
        done
    fi
done
exit "$failed"
