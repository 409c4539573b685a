#!/bin/bash
# The game's words on the desktop, in the real orvak under Xvfb: with --speak=stdout every line
# the game says is a line of standard output, and a short scripted game is told step by step
# (the cursor's squares, the edge, a piece picked up, refusals and their reasons, the moves with
# their pieces, the answers to the questions of F1 to F8); with --speak the same words reach a
# real speech-dispatcher of the script's own, whose output module writes what it is told to say
# into a file; and with no speech service to be reached the game still runs and says once that
# its words go unsaid.
set -u
orvak=$1
check=$2
work=$3
source "$(dirname "$0")/window.sh"
enter_work "$work"

# said COUNT PATTERN SECONDS: waits until standard output holds COUNT lines that are PATTERN.
said() {
    for _ in $(seq 1 $((10 * $3))); do
        [ "$(grep -cxE "$2" stdout.txt)" -ge "$1" ] && return 0
        sleep 0.1
    done
    fail "not $1 lines /$2/ after $3 s; said:
$(cat stdout.txt)"
}

start_orvak --speak=stdout --seed 1 --new
xdotool windowfocus "$window" 2>/dev/null
expect 30 "title and opening board" title
said 1 "A1, Black Thoat" 15
# The edge; the Panthan on B1 picked up; another own piece while it is held; a square it
# cannot reach; then B1-B2, which the computer answers.
press Left Right Return Right Return Left Up Up Up Return Down Down Return
said 2 "Your move" 60
said 2 "A1, Black Thoat" 15
# The questions: the cursor's square, the last move, the clocks, the Escapes, a square by name.
press F1 F2 F6 F7 shift+F1 d 6 F8
said 1 "Short words" 15
press ctrl+q
expect 15 "the quit question" message "Quit game?  (Y/N)"
press y
expect_exit_zero "Ctrl-Q Y"

expected=(
    "Your move"
    "A1, Black Thoat"
    "Edge of the board"
    "B1, Black Panthan"
    "Picked up the Panthan on B1; it can reach B2, A2, C2"
    "C1, Black Panthan"
    "The Panthan on B1 is still held: put it back on B1 before taking another"
    "B1, Black Panthan, held"
    "B2, empty"
    "B3, empty"
    "B4, empty"
    "The Panthan on B1 cannot reach B4"
    "B3, empty"
    "B2, empty"
    "Black Panthan B1 to B2"
    "The computer is thinking"
    "Orange [A-Za-z]+ [A-J][0-9] (to|takes your [A-Za-z]+ on) [A-J][0-9]"
    "Your move"
    "A1, Black Thoat"
    "A1, Black Thoat"
    "Last move: Orange [A-Za-z]+ [A-J][0-9] (to|takes your [A-Za-z]+ on) [A-J][0-9]"
    "Clocks: Black [0-9]+:[0-9][0-9], Orange [0-9]+:[0-9][0-9]"
    "Orange Escape unused, Black Escape unused"
    "Which square\? Its letter, then its digit"
    "D6, .*"
    "Short words"
    "Quit game\? \(Y/N\)"
    "ORVAK - game over"
)
mapfile -t lines <stdout.txt
[ ${#lines[@]} -eq ${#expected[@]} ] ||
    fail "${#lines[@]} lines said, ${#expected[@]} expected:
$(cat stdout.txt)"
for i in "${!expected[@]}"; do
    [[ "${lines[$i]}" =~ ^${expected[$i]}$ ]] ||
        fail "line $((i + 1)) is \"${lines[$i]}\", not /${expected[$i]}/:
$(cat stdout.txt)"
done
echo "ok: the transcript, ${#lines[@]} lines:"
head -n 20 stdout.txt

# Without a speech service the game runs as ever, and says so once: the service's address is
# a socket nobody listens on.
export SPEECHD_ADDRESS="unix_socket:$PWD/nobody.sock"
start_orvak --speak --seed 1 --new
xdotool windowfocus "$window" 2>/dev/null
expect 30 "title and opening board without a speech service" title
press Right Right Left
press ctrl+q
expect 15 "the quit question without a speech service" message "Quit game?  (Y/N)"
press y
expect_exit_zero "Ctrl-Q Y without a speech service"
[ "$(grep -c 'no speech service (speech-dispatcher): the words go unsaid' stderr.txt)" -eq 1 ] ||
    fail "not said once that there is no speech service: $(cat stderr.txt)"
[ ! -s stdout.txt ] || fail "words on standard output with --speak: $(cat stdout.txt)"
echo "ok: without a speech service, said once: $(head -c 200 stderr.txt)"

# A speech-dispatcher of this script's own, on its own socket, whose output module writes each
# message it is to say as a line of said.txt instead of sounding it.
mkdir -p speechd/modules
cat >speechd/speechd.conf <<CONF
AddModule "log" "sd_generic" "log.conf"
DefaultModule log
LanguageDefaultModule "en" "log"
AudioOutputMethod "alsa"
AudioALSADevice "null"
CONF
cat >speechd/modules/log.conf <<CONF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >>$PWD/said.txt"
GenericStripPunctChars ""
AddVoice "en" "MALE1" "log"
CONF
: >said.txt
# Its pid file is its own too: one in the usual place would be another dispatcher's (a person's
# own, or another run's), and this one would then refuse to start.
speech-dispatcher -s -t 0 -c unix_socket -S "$PWD/speechd/socket" -C "$PWD/speechd" \
    -P "$PWD/speechd/pid" -m /usr/lib/speech-dispatcher-modules -L "$PWD/speechd" \
    >speechd/out.txt 2>&1 &
service=$!
trap 'kill "$service" 2>/dev/null' EXIT
for _ in $(seq 1 100); do
    [ -S speechd/socket ] && break
    sleep 0.1
done
[ -S speechd/socket ] || fail "speech-dispatcher did not start: $(tail -n 3 speechd/out.txt)"
export SPEECHD_ADDRESS="unix_socket:$PWD/speechd/socket"
# F8 of the first run left the words short, remembered; --words full makes them full again.
start_orvak --speak --words full --seed 1 --new
xdotool windowfocus "$window" 2>/dev/null
expect 30 "title and opening board, said by speech-dispatcher" title
press Left Right Return Return F7
for _ in $(seq 1 100); do
    grep -qx "Orange Escape unused, Black Escape unused" said.txt && break
    sleep 0.1
done
press ctrl+q
expect 15 "the quit question, said by speech-dispatcher" message "Quit game?  (Y/N)"
press y
expect_exit_zero "Ctrl-Q Y, said by speech-dispatcher"
kill "$service"
wait "$service" 2>/dev/null
spoken=(
    "Your move"
    "A1, Black Thoat"
    "Edge of the board"
    "B1, Black Panthan"
    "Picked up the Panthan on B1; it can reach B2, A2, C2"
    "Put back the Panthan on B1"
    "Orange Escape unused, Black Escape unused"
)
mapfile -t heard <said.txt
for i in "${!spoken[@]}"; do
    [ "${heard[$i]:-}" = "${spoken[$i]}" ] ||
        fail "speech-dispatcher was told \"${heard[$i]:-}\" for \"${spoken[$i]}\": $(cat said.txt)"
done
! grep -q "no speech service" stderr.txt || fail "a note with the speech service there: $(cat stderr.txt)"
echo "ok: speech-dispatcher was told the words: $(paste -sd'|' said.txt)"
