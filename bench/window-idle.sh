#!/usr/bin/env bash
# The windowed game at rest on a virtual X display (Xvfb), once per SDL renderer (the game's own pick first, then
# SDL_RENDER_DRIVER set) and per still screen: the pack map (the level select of pack 0), a board (pack 9 level 39,
# no pair taken) and an open popup (level 0 of pack 0 tapped on the level select). Each run lasts 450 frames; the CPU
# use is read from /proc between 8 s and 13 s, when the screen has settled, as CPU seconds per wall second (1.0 is
# one core busy). Memory: the largest resident size of the run (VmHWM) and the threads at the end of the window.
# Usage: bench/window-idle.sh [GAME_BINARY] (build/release/bramble-tide by default). Needs Xvfb and xdpyinfo
# (Debian: xvfb, x11-utils).
set -euo pipefail

game=${1:-build/release/bramble-tide}
frames=450
settle=8
measure=5
if [[ ! -x $game ]]; then
    echo "window-idle: no game binary at $game" >&2
    exit 1
fi
for tool in Xvfb xdpyinfo; do
    if ! command -v "$tool" >/dev/null; then
        echo "window-idle: $tool is missing (Debian: apt-get install xvfb x11-utils)" >&2
        exit 1
    fi
done

work=$(mktemp -d)
# Xvfb picks a free display itself and writes its number once it takes connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
display=""
for _ in $(seq 100); do
    [[ -s $work/display ]] && display=:$(head -n 1 "$work/display") && DISPLAY=$display xdpyinfo >/dev/null 2>&1 &&
        break
    display=""
    sleep 0.1
done
if [[ -z $display ]]; then
    echo "window-idle: the virtual display did not start: $(cat "$work/xvfb.log")" >&2
    exit 1
fi
ticks=$(getconf CLK_TCK)

# CPU ticks (user + system) of a process, from /proc/PID/stat (fields 14 and 15 after the name in parentheses).
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

printf '%-10s %-8s %10s %8s %8s\n' renderer screen cpu_per_s hwm_mb threads
for driver in pick software opengl opengles2; do
    for screen in map board popup; do
        case $screen in
        map) args=(--check-levels 0) ;;
        board) args=(--check-board 9 39) ;;
        popup) args=(--check-levels 0 0) ;;
        esac
        env=(DISPLAY="$display" SDL_AUDIODRIVER=dummy)
        [[ $driver != pick ]] && env+=(SDL_RENDER_DRIVER="$driver")
        mkdir -p "$work/$driver-$screen"
        env "${env[@]}" "$game" --offline --data-dir "$work/$driver-$screen" "${args[@]}" --frames "$frames" \
            >"$work/$driver-$screen.out" 2>&1 &
        pid=$!
        sleep "$settle"
        if ! kill -0 "$pid" 2>/dev/null; then
            printf '%-10s %-8s did not run: %s\n' "$driver" "$screen" "$(tail -n 1 "$work/$driver-$screen.out")"
            wait "$pid" || true
            continue
        fi
        start=$(cpu_ticks "$pid")
        t0=$(date +%s.%N)
        sleep "$measure"
        end=$(cpu_ticks "$pid")
        t1=$(date +%s.%N)
        hwm=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status")
        threads=$(awk '/^Threads/ { print $2 }' "/proc/$pid/status")
        wait "$pid" || true
        awk -v d="$driver" -v s="$screen" -v a="$start" -v b="$end" -v t0="$t0" -v t1="$t1" -v k="$ticks" \
            -v m="$hwm" -v th="$threads" \
            'BEGIN { printf "%-10s %-8s %10.3f %8.1f %8d\n", d, s, (b - a) / k / (t1 - t0), m / 1024, th }'
    done
done
