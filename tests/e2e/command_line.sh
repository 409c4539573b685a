#!/bin/sh
# The game takes no arguments: --help and --version answer and exit 0, anything else is a
# usage error with status 2.
orvak=$1
fail() { echo "FAIL: $*"; exit 1; }

out=$("$orvak" --help) || fail "--help exits $?"
echo "$out" | grep -q "Ctrl-Q" || fail "--help does not list the keys"
out=$("$orvak" --version) || fail "--version exits $?"
echo "$out" | grep -Eq '^orvak [0-9]+\.[0-9]+\.[0-9]+$' || fail "--version prints '$out'"
for bad in --bogus -x extra "--help --version"; do
    # shellcheck disable=SC2086
    err=$("$orvak" $bad 2>&1 >/dev/null)
    status=$?
    [ $status -eq 2 ] || fail "'$bad' exits $status"
    echo "$err" | grep -q "^usage: orvak" || fail "'$bad' prints '$err'"
done
echo "command line: ok"
