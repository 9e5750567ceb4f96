#!/bin/sh
# The desktop window in a real X server: a mouse drag made with xdotool scrolls the list (the
# message log shows the label's "scrolling" and then a top index above 0), a second start on
# the same display ends at once and gives the first window the keyboard focus back, and the
# window's close button ends the program with exit code 0. Every wait is on a condition, with a deadline,
# and ends at once, with the program's standard error, when the program has died.
set -u
program=$1
out=$2
close_request=$3

for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed (apt-get install xvfb xdotool)"
        exit 77
    fi
done

rm -rf "$out"
mkdir -p "$out"
log="$out/spy.log"

pid=""
# The program ended while the test waited for it: its end is the failure.
program_died() {
    wait "$pid"
    echo "FAIL: the program ended (exit code $?) while $1; its standard error:"
    cat "$out/stderr.log"
    pid=""
    exit 1
}

# Polls a condition every 0.1 s for at most $1 seconds, watching the program once it runs.
wait_for() {
    limit=$(( $1 * 10 ))
    shift
    i=0
    while ! "$@" >/dev/null 2>&1; do
        if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then program_died "waiting for: $*"; fi
        i=$((i + 1))
        [ "$i" -ge "$limit" ] && return 1
        sleep 0.1
    done
    return 0
}

# Xvfb picks a free display itself and writes its number: two runs never take the same one.
# -noreset: by default the server resets when its last client leaves, and a client that connects
# meanwhile (the program, just after the readiness check below has left) is refused; SDL then
# quietly takes another video driver and no window ever shows.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$out/display" >"$out/xvfb.log" 2>&1 &
xvfb=$!
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
}
trap cleanup EXIT
wait_for 20 grep -q '^[0-9]' "$out/display" || { echo "FAIL: Xvfb did not start"; cat "$out/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n 1 "$out/display")"
wait_for 20 xdotool getdisplaygeometry || { echo "FAIL: Xvfb did not start"; exit 1; }

# The X11 driver only: should the server refuse the program after all, the program runs its
# tour without a window and ends, and the wait below fails at once on that, instead of SDL
# drawing on another video driver where no one sees it for the whole wait.
SDL_VIDEODRIVER=x11 "$program" --spy "$log" >"$out/stdout.log" 2>"$out/stderr.log" &
pid=$!
# The deadlines only bound a broken run: a loaded two-core machine starts the program slowly.
wait_for 60 xdotool search --name "(device)" || { echo "FAIL: no window"; cat "$out/stderr.log"; exit 1; }
win=$(xdotool search --name "(device)" | head -n 1)
# The program is up once its label shows the first top index.
wait_for 60 grep -q 'WM_SETTEXT wp=0x0 lp="0"' "$log" || { echo "FAIL: the program did not start"; exit 1; }

# A flick upwards at the default zoom of 2: from screen (120, 250) to (120, 110).
xdotool mousemove --window "$win" 240 500 mousedown 1
y=500
while [ "$y" -gt 220 ]; do
    y=$((y - 40))
    xdotool mousemove --window "$win" 240 "$y"
done
xdotool mouseup 1

scrolled_past_top() {
    awk '/WM_SETTEXT wp=0x0 lp="scrolling"/ { s = 1 }
         s && match($0, /WM_SETTEXT wp=0x0 lp="[0-9]+"/) {
             v = substr($0, RSTART + 22, RLENGTH - 23); if (v + 0 > 0) { found = 1 } }
         END { exit !found }' "$log"
}
# The deadline only bounds a broken run: a sanitizer build on a loaded machine glides slowly.
if ! wait_for 150 scrolled_past_top; then
    echo "FAIL: no \"scrolling\" then a top index above 0 in the message log"
    grep WM_SETTEXT "$log" | tail -n 5
    exit 1
fi

# The focus elsewhere (on the root window: this server runs no window manager), then a second
# start on the same display: it ends with 0, and the first window has the focus again.
root=$(xdotool search --maxdepth 0 --name '' | head -n 1)
xdotool windowfocus --sync "$root" || { echo "FAIL: cannot move the focus away"; exit 1; }
SDL_VIDEODRIVER=x11 "$program" >"$out/second-stdout.log" 2>"$out/second-stderr.log"
second=$?
if [ "$second" -ne 0 ]; then
    echo "FAIL: the second start ended with $second"
    cat "$out/second-stderr.log"
    exit 1
fi
focus_on_first() { [ "$(xdotool getwindowfocus)" = "$win" ]; }
if ! wait_for 30 focus_on_first; then
    echo "FAIL: the keyboard focus is on window $(xdotool getwindowfocus), not on the first program's $win"
    exit 1
fi

# The close button: the request a window manager sends when it is pressed.
"$close_request" "$win" || { echo "FAIL: cannot send the close request"; exit 1; }
i=0
while kill -0 "$pid" 2>/dev/null; do
    i=$((i + 1))
    [ "$i" -ge 200 ] && { echo "FAIL: the program did not end"; exit 1; }
    sleep 0.1
done
wait "$pid"
code=$?
pid=""
if [ "$code" -ne 0 ]; then
    echo "FAIL: exit code $code"
    cat "$out/stderr.log"
    exit 1
fi
grep 'WM_SETTEXT' "$log" | tail -n 3
echo "PASS"
