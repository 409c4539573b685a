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
# A saved game given to review that cannot be read or is no saved game: status 2 and the reason,
# before any window, and the file stays.
for path in "$config/missing.txt" "$config/junk.txt"; do
    err=$(nodisplay --review "$path" 2>&1 >/dev/null)
    status=$?
    [ $status -eq 2 ] && [ "$(echo "$err" | wc -l)" -eq 1 ] &&
        echo "$err" | grep -Eq "^orvak: (cannot read the saved game|the saved game) $path" ||
        fail "--review $path exits $status: '$err'"
done
[ "$(cat "$config/junk.txt")" = junk ] || fail "--review moved or changed the file it was given"
bad "--review x --new" "not wanted with --review '--new'"
bad "--review x --record y" "not wanted with --review '--record'"
bad "--review" "missing value for '--review'"
# A record never replaces a saved game: not the one to go on with (by its name, a link or a
# hard link), not the kept game, not a file holding one. Status 2, the file untouched.
cat >"$config/given.txt" <<'GAME'
orvak saved game 1
side-to-move b
person b
computer o
level 2
thoat-at-start on
thoat on
sound on
board upright
escapes -
forces-low 0
opening on
moves-played 2
clock-orange 10.25
clock-black 3.5
random 0123456789abcdef
message none
moves B1-B2 B8-B7
end
GAME
ln -s given.txt "$config/link.txt"
ln "$config/given.txt" "$config/hard.txt"
mkdir -p "$config/state/orvak"
cp "$config/given.txt" "$config/state/orvak/game.txt"
cp "$config/given.txt" "$config/copy.txt"
for args in "given.txt given.txt" "link.txt given.txt" "given.txt link.txt" "given.txt hard.txt" \
    "- state/orvak/game.txt" "- copy.txt"; do
    set -- $args
    if [ "$1" = - ]; then continue_args=; else continue_args="--continue $config/$1"; fi
    # shellcheck disable=SC2086
    err=$(nodisplay $continue_args --record "$config/$2" 2>&1 >/dev/null)
    status=$?
    [ $status -eq 2 ] && echo "$err" | grep -q "^orvak: cannot write the record $config/$2: it" ||
        fail "--record $2 ($args) exits $status: '$err'"
    for file in given.txt state/orvak/game.txt copy.txt; do
        cmp -s "$config/$file" "$config/copy.txt" || fail "--record $2 ($args) changed $file"
    done
done
# Nothing waits on opening a file: a pipe as the record (nobody reads it), as the game to go on
# with, as the settings or as the kept game is refused at once, each under a time limit.
mkfifo "$config/pipe"
for args in "--record $config/pipe" "--continue $config/pipe"; do
    # shellcheck disable=SC2086
    err=$(timeout 10 env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$config" \
        XDG_STATE_HOME="$config/state" SDL_AUDIODRIVER=dummy "$orvak" $args 2>&1 >/dev/null)
    status=$?
    [ $status -eq 2 ] || fail "$args exits $status: '$err'"
    echo "$err" | grep -q "$config/pipe: .*\(nobody reads\|not a regular file\)" ||
        fail "$args prints '$err'"
done
rm -f "$config/state/orvak/game.txt"
for file in orvak/settings state/orvak/game.txt; do
    mkfifo "$config/$file"
    err=$(timeout 10 env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$config" \
        XDG_STATE_HOME="$config/state" SDL_AUDIODRIVER=dummy "$orvak" --assist 2>&1 >/dev/null)
    status=$?
    [ $status -eq 1 ] || fail "a pipe as $file: exit status $status: '$err'"
    echo "$err" | grep -q "$config/$file.*not a regular file" || fail "a pipe as $file: '$err'"
    [ -p "$config/$file" ] || fail "the pipe as $file was not left in its place"
    rm -f "$config/$file"
done
# A record whose first write fails is told before the title, with status 2.
if [ -w /dev/full ]; then
    err=$(nodisplay --record /dev/full 2>&1 >/dev/null)
    status=$?
    [ $status -eq 2 ] && [ "$err" = "orvak: cannot write the record /dev/full: No space left on device" ] ||
        fail "--record /dev/full exits $status: '$err'"
fi
# Without HOME and XDG_STATE_HOME nothing can be kept, and that is said once.
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u HOME -u XDG_STATE_HOME XDG_CONFIG_HOME="$config" \
    SDL_AUDIODRIVER=dummy "$orvak" 2>&1 >/dev/null)
[ "$(echo "$err" | grep -c "the game is not kept")" -eq 1 ] || fail "no HOME: '$err'"
rm -rf "$config"
echo "command line: ok"
