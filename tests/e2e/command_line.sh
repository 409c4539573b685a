#!/bin/sh
# The game's two options: --help and --version answer and exit 0, and exit 1 with the reason on
# standard error when standard output is full or closed; anything else is a usage error with
# status 2 that names the argument at fault. The choices it gives are remembered in a file.
orvak=$1
fail() { echo "FAIL: $*"; exit 1; }

out=$("$orvak" --help) || fail "--help exits $?"
echo "$out" | grep -q "Ctrl-Q" || fail "--help does not list the keys"
out=$("$orvak" --version) || fail "--version exits $?"
echo "$out" | grep -Eq '^orvak [0-9]+\.[0-9]+\.[0-9]+$' || fail "--version prints '$out'"

# bad ARGUMENTS MESSAGE: status 2, the message, then the usage line.
bad() {
    # shellcheck disable=SC2086
    err=$("$orvak" $1 2>&1 >/dev/null)
    status=$?
    [ $status -eq 2 ] || fail "'$1' exits $status"
    [ "$(echo "$err" | sed -n 1p)" = "orvak: $2" ] || fail "'$1' prints '$err'"
    echo "$err" | sed -n 2p | grep -q "^usage: orvak" || fail "'$1' gives no usage line: '$err'"
}
bad --bogus "unknown option '--bogus'"
bad -x "unknown option '-x'"
bad extra "unexpected argument 'extra'"
bad "--help --version" "unexpected argument '--version'"

for option in --help --version; do
    if [ -w /dev/full ]; then
        err=$("$orvak" $option 2>&1 >/dev/full)
        status=$?
        [ $status -eq 1 ] || fail "$option to a full disk exits $status"
        echo "$err" | grep -q "^orvak: cannot write to standard output" ||
            fail "$option to a full disk prints '$err'"
    fi
    err=$("$orvak" $option 2>&1 >&-)
    status=$?
    [ $status -eq 1 ] || fail "$option to a closed output exits $status"
    echo "$err" | grep -q "^orvak: cannot write to standard output" ||
        fail "$option to a closed output prints '$err'"
done
# Remembered settings, without a display (the run then ends at the adapter check): the choices
# given are written to $XDG_CONFIG_HOME/orvak/settings; a bad file is named once and kept.
config=$(mktemp -d)
nodisplay() { env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$config" XDG_STATE_HOME="$config/state" SDL_AUDIODRIVER=dummy "$orvak" "$@"; }
nodisplay --fair-escape --scale=nearest >/dev/null 2>&1
[ "$(cat "$config/orvak/settings")" = "$(printf 'assist=off\nfair-escape=on\nscale=nearest')" ] ||
    fail "settings written: '$(cat "$config/orvak/settings")'"
printf 'scale=huge\n' >"$config/orvak/settings"
err=$(nodisplay --assist 2>&1 >/dev/null)
[ "$(echo "$err" | grep -c "settings file")" -eq 1 ] || fail "bad settings file: '$err'"
[ "$(cat "$config/orvak/settings")" = "scale=huge" ] || fail "bad settings file replaced"
# A record that cannot be written is told before anything is shown: status 2 and the reason, not
# the display check's failure.
rm -f "$config/orvak/settings"
for path in "$config/no-such-folder/session.keys" "$config"; do
    err=$(nodisplay --record "$path" 2>&1 >/dev/null)
    status=$?
    [ $status -eq 2 ] || fail "--record $path exits $status: '$err'"
    [ "$(echo "$err" | grep -c "^orvak: cannot write the record $path: ")" -eq 1 ] &&
        [ "$(echo "$err" | wc -l)" -eq 1 ] || fail "--record $path prints '$err'"
done
# A saved game given to go on with that is not one: status 2 and the reason, and the file stays.
printf 'junk\n' >"$config/junk.txt"
for path in "$config/missing.txt" "$config/junk.txt"; do
    err=$(nodisplay --continue "$path" 2>&1 >/dev/null)
    status=$?
    [ $status -eq 2 ] && echo "$err" | grep -q "^orvak: .*saved game $path" ||
        fail "--continue $path exits $status: '$err'"
done
[ "$(cat "$config/junk.txt")" = junk ] || fail "--continue moved or changed the file it was given"
bad "--new --continue x" "not wanted with --continue '--new'"
rm -rf "$config"
echo "command line: ok"
