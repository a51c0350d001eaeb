#!/usr/bin/env bash
# Runs one test binary on a virtual X display of its own (Xvfb, 24-bit, so that multisampling
# works), so that test binaries running side by side never share a display: a window of one
# would take the keyboard focus from another's (whose title-bar buttons are then disabled), and
# the pointer and key events of one would reach the other's windows.
# With --window-manager first, a window manager (openbox) runs on the display too, as on a desktop.
# TOVRANE_TEST_PRELOAD, when set, is preloaded into the test binary alone, not into the server.
set -euo pipefail

window_manager=false
if [ "${1:-}" = "--window-manager" ]; then
    window_manager=true
    shift
fi

# The display's number, and what the server, the window manager and the clean-up have to say,
# which is shown only when the display cannot be started.
scratch="$(mktemp -d)"
display_file="$scratch/display"
messages="$scratch/messages"
server=""
manager=""
cleanup() {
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
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >>"$messages" 2>&1 &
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

if $window_manager; then
    # The window manager has taken the screen once it names itself on the root window.
    DISPLAY=":$number" openbox --sm-disable >>"$messages" 2>&1 &
    manager=$!
    managing=false
    for _ in $(seq 1 1200); do
        if DISPLAY=":$number" xprop -root _NET_SUPPORTING_WM_CHECK 2>>"$messages" | grep -q 'window id'; then
            managing=true
            break
        fi
        kill -0 "$manager" 2>>"$messages" || break
        sleep 0.05
    done
    if ! $managing; then
        echo "run-on-own-display: the window manager did not start" >&2
        cat "$messages" >&2
        exit 1
    fi
fi

status=0
DISPLAY=":$number" LD_PRELOAD="${TOVRANE_TEST_PRELOAD:-}" "$@" || status=$?
exit "$status"
