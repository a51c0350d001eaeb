#!/usr/bin/env bash
# Runs one test binary on a virtual X display of its own (Xvfb, 24-bit, so that multisampling
# works), so that test binaries running side by side never share a display: a window of one
# would take the keyboard focus from another's (whose title-bar buttons are then disabled), and
# the pointer and key events of one would reach the other's windows.
# Options, before the command:
#   --window-manager  a window manager (openbox) runs on the display too, as on a desktop;
#   --scale 2         the desktop is a HiDPI one of scale 2, as GNOME sets it on a 4K screen: a
#                     3200 x 2000 screen at 192 dpi whose XSettings (xsettingsd) give the
#                     framework a scale of 2.
# TOVRANE_TEST_PRELOAD, when set, is preloaded into the test binary alone, not into the server.
set -euo pipefail

window_manager=false
scale=1
while [ $# -gt 0 ]; do
    case "$1" in
        --window-manager) window_manager=true; shift ;;
        --scale) scale="$2"; shift 2 ;;
        *) break ;;
    esac
done
if [ "$scale" != 1 ] && [ "$scale" != 2 ]; then
    echo "run-on-own-display: no desktop of scale $scale" >&2
    exit 1
fi

# The display's number, and what the server, the window manager and the clean-up have to say,
# which is shown only when the display cannot be started.
scratch="$(mktemp -d)"
display_file="$scratch/display"
messages="$scratch/messages"
server=""
manager=""
settings=""
cleanup() {
    if [ -n "$settings" ]; then
        kill "$settings" 2>>"$messages" || true
        wait "$settings" 2>>"$messages" || true
    fi
    if [ -n "$manager" ]; then
        kill "$manager" 2>>"$messages" || true
        wait "$manager" 2>>"$messages" || true
    fi
    if [ -n "$server" ]; then
        kill "$server" 2>>"$messages" || true
        wait "$server" 2>>"$messages" || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT

# With -displayfd the server takes a free display number itself and writes it once it accepts
# connections, so that servers started side by side never race for one number. It is waited
# for up to a minute, which a busy machine stays far inside.
screen=(-screen 0 1280x1024x24)
if [ "$scale" = 2 ]; then
    screen=(-screen 0 3200x2000x24 -dpi 192)
fi
Xvfb -displayfd 3 "${screen[@]}" -nolisten tcp 3>"$display_file" >>"$messages" 2>&1 &
server=$!

for _ in $(seq 1 1200); do
    [ -s "$display_file" ] && break
    if ! kill -0 "$server" 2>>"$messages"; then
        echo "run-on-own-display: Xvfb did not start" >&2
        cat "$messages" >&2
        exit 1
    fi
    sleep 0.05
done

number="$(tr -dc '0-9' < "$display_file")"
if [ -z "$number" ]; then
    echo "run-on-own-display: Xvfb gave no display number" >&2
    cat "$messages" >&2
    exit 1
fi

# Waits up to a minute until a helper that runs in the background (process $1) is ready, as
# the command after it tells; fails, saying what $2 names and what the helpers said, if it is
# not, or ends first.
wait_until_ready() {
    local helper="$1" name="$2"
    shift 2
    for _ in $(seq 1 1200); do
        "$@" && return 0
        kill -0 "$helper" 2>>"$messages" || break
        sleep 0.05
    done
    echo "run-on-own-display: $name did not start" >&2
    cat "$messages" >&2
    exit 1
}

names_itself() {
    DISPLAY=":$number" xprop -root _NET_SUPPORTING_WM_CHECK 2>>"$messages" | grep -q 'window id'
}

if $window_manager; then
    # The window manager has taken the screen once it names itself on the root window.
    DISPLAY=":$number" openbox --sm-disable >>"$messages" 2>&1 &
    manager=$!
    wait_until_ready "$manager" "the window manager" names_itself
fi

if [ "$scale" = 2 ]; then
    # The framework takes the desktop's scale from the XSettings of GNOME's kind (with the DPI of
    # the fonts beside it), which it reads as it starts: they must be there before the test is.
    printf 'Gdk/WindowScalingFactor 2\nXft/DPI 196608\n' > "$scratch/xsettings"
    DISPLAY=":$number" xsettingsd -c "$scratch/xsettings" >>"$messages" 2>&1 &
    settings=$!
    wait_until_ready "$settings" "xsettingsd" grep -q "Took ownership of selection" "$messages"

    # The framework takes a display's scale from the desktop's settings only where the desktop
    # publishes its work area, as every window manager of a desktop does; without one, the
    # script publishes the whole screen (once a client stays connected: a server that loses
    # its last client starts afresh, without it).
    if ! $window_manager; then
        DISPLAY=":$number" xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "0,0,3200,2000" 2>>"$messages"
    fi
fi

# The scale the tests are to find, so that a desktop that did not take it fails them.
status=0
DISPLAY=":$number" TOVRANE_DESKTOP_SCALE="$scale" LD_PRELOAD="${TOVRANE_TEST_PRELOAD:-}" "$@" || status=$?
exit "$status"
