#!/usr/bin/env bash
# The game's window on a virtual display (Xvfb) of this run's own, tried as a player starts it.
#   window_check.sh CASE GAME WORKDIR
# Cases:
#   only_client  the game is the display's only client, with the renderer it picks for itself (no SDL_RENDER_DRIVER):
#                the display is started with -terminate, so the server ends the moment it has no client left, as
#                it would otherwise reset; the game must open its window and play its frames to exit 0, so the
#                start never leaves the display without a client of its own
# Exit 77 (skipped) without Xvfb.
set -uo pipefail

CASE=$1
GAME=$2
WORK=$3

source "$(dirname "${BASH_SOURCE[0]}")/script_setup.sh"

command -v Xvfb >/dev/null 2>&1 || { echo "skipped: no virtual display (Xvfb) here" >&2; exit 77; }

# start_display NAME ARGS...: a display numbered by its server; DISPLAY is set to it and its pid is in $xvfb.
start_display() {
    local name=$1
    shift
    Xvfb -displayfd 3 -screen 0 1024x1400x24 -nolisten tcp "$@" 3>"$WORK/$name.display" >"$WORK/$name.xvfb.log" 2>&1 &
    xvfb=$!
    for ((i = 0; i < 300; ++i)); do
        [ -s "$WORK/$name.display" ] && break
        sleep 0.1
    done
    [ -s "$WORK/$name.display" ] || fail "the virtual display did not start: $(cat "$WORK/$name.xvfb.log")"
    export DISPLAY=":$(head -1 "$WORK/$name.display")"
}

case "$CASE" in
only_client)
    start_display alone -terminate
    trap 'kill "$xvfb" 2>/dev/null' EXIT
    # The display's client libraries (the X and GL drivers SDL loads) keep allocations to the end that a sanitizer
    # build reports as leaks of the game; this case is about the display, so the leak report is off here.
    unset SDL_RENDER_DRIVER
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_AUDIODRIVER=dummy "$GAME" --frames 15 \
        --data-dir "$WORK/data" --screen 360x640 >"$WORK/alone.out" 2>"$WORK/alone.err"
    rc=$?
    [ "$rc" -eq 0 ] || fail "the game exited with $rc on a display of its own: $(tail -5 "$WORK/alone.err")"
    ! grep -q "no display to open a window on" "$WORK/alone.err" || fail "the game lost its display: $(tail -5 "$WORK/alone.err")"
    ;;

*)
    fail "unknown case"
    ;;
esac
rm -rf "$WORK"
echo "window check $CASE: passed"
