# Shared by the end-to-end scripts under Xvfb: failing with the program stopped, and starting
# orvak and finding its window. Expects $orvak; sets $pid and $window.

fail() {
    echo "FAIL: $*"
    [ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null
    exit 1
}

# Starts orvak and waits up to ten seconds for its window, then puts the pointer over it: with
# no window manager the keyboard goes to the window under the pointer.
start_orvak() {
    "$orvak" >stdout.txt 2>stderr.txt &
    pid=$!
    window=
    for _ in $(seq 1 100); do
        window=$(xdotool search --name '^ORVAK' 2>/dev/null | head -n 1)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "no window titled ORVAK"
    xdotool mousemove --window "$window" 100 100
}
