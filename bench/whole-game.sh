#!/usr/bin/env bash
# The whole game as a player runs it: the windowed binary at 720x1280 on a virtual X display (Xvfb), with the
# renderer the game picks itself and a fresh data folder per run, left at rest on three screens:
#   title  the title, reached through the loading bar as on any start
#   level  a level just begun (pack 1 level 5: the hint booster's ring pulses), no tile touched
#   map    the pack map with no popup over it: a first, headless run on the same data folder claims the day's
#          reward, and the daily spin, offered at every visit, is closed
#   clear  the clear popup of a level won by taps (pack 1 level 5), its petals drifting: the run first waits for the
#          line that says the popup has ended its star sequence (at most READY seconds, 60 by default)
# Each run waits SETTLE seconds for the screen to come to rest, then reads /proc for MEASURE seconds: the CPU share
# (CPU seconds per wall second of the whole process, 1.0 is one core busy), the resident size at the end (VmRSS)
# and the largest it has been (VmHWM). Each figure is the median of RUNS runs.
# Usage: bench/whole-game.sh [GAME_BINARY] [RUNS] [MEASURE] (build/release/bramble-tide, 5 and 20 by default).
# SCREENS="title level" picks the screens (all four by default; none: SCREENS=" ").
# Another program can be measured the same way: PEER="command line" adds a row for it (@DATA@ in it is a fresh
# folder of each run).
# Needs Xvfb and xdpyinfo (Debian: xvfb, x11-utils).
set -euo pipefail

game=${1:-build/release/bramble-tide}
runs=${2:-5}
measure=${3:-20}
settle=${SETTLE:-10}
ready_limit=${READY:-60}
if [[ ! -x $game ]]; then
    echo "whole-game: no game binary at $game" >&2
    exit 1
fi
for tool in Xvfb xdpyinfo; do
    if ! command -v "$tool" >/dev/null; then
        echo "whole-game: $tool is missing (Debian: apt-get install xvfb x11-utils)" >&2
        exit 1
    fi
done

work=$(mktemp -d)
xvfb=
display=
cleanup() {
    [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# A display of its own for each run, as large as the window wants, so that no earlier run's window stays in view.
# Xvfb picks a free display itself and writes its number once it takes connections.
start_display() {
    Xvfb -displayfd 3 -screen 0 1280x1500x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
        [[ -s $work/display ]] && display=:$(head -n 1 "$work/display") && DISPLAY=$display xdpyinfo >/dev/null 2>&1 &&
            return 0
        sleep 0.1
    done
    echo "whole-game: the virtual display did not start: $(cat "$work/xvfb.log")" >&2
    exit 1
}
stop_display() {
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    xvfb=
}
ticks=$(getconf CLK_TCK)
# CPU ticks (user + system) of a process, from /proc/PID/stat (fields 14 and 15 after the name in parentheses).
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
status_kb() { awk -v k="$2:" '$1 == k { print $2 }' "/proc/$1/status"; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One run of a command line at rest, after the command line in the array `before` (if any) on the same data
# folder, and once its output has a line that matches `ready` (if set); prints "cpu rss_mb hwm_mb".
before=()
ready=
measure_run() {
    local out=$1
    shift
    local data args=() first=()
    data=$(mktemp -d "$work/data.XXXXXX")
    for arg in "$@"; do args+=("${arg//@DATA@/$data}"); done
    for arg in "${before[@]}"; do first+=("${arg//@DATA@/$data}"); done
    if ((${#first[@]} > 0)) && ! "${first[@]}" >"$out.before" 2>&1; then
        echo "whole-game: the run before failed: $(tail -n 1 "$out.before")" >&2
        return 1
    fi
    start_display
    env DISPLAY="$display" SDL_AUDIODRIVER=dummy "${args[@]}" >"$out" 2>&1 &
    local pid=$!
    if [[ -n $ready ]]; then
        local waited=0
        while ! grep -q "$ready" "$out" && kill -0 "$pid" 2>/dev/null && ((waited < ready_limit * 10)); do
            sleep 0.1
            waited=$((waited + 1))
        done
        if ! grep -q "$ready" "$out"; then
            echo "whole-game: no line $ready within $ready_limit s: $(tail -n 1 "$out")" >&2
            kill -TERM "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
            stop_display
            return 1
        fi
    fi
    sleep "$settle"
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "whole-game: the run stopped early: $(tail -n 1 "$out")" >&2
        stop_display
        return 1
    fi
    if grep -q '^check: .* failed' "$out"; then
        echo "whole-game: a check failed: $(grep '^check: .* failed' "$out" | head -n 1)" >&2
        kill -TERM "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        stop_display
        return 1
    fi
    local a t0 b t1 rss hwm
    a=$(cpu_ticks "$pid")
    t0=$(date +%s.%N)
    sleep "$measure"
    b=$(cpu_ticks "$pid")
    t1=$(date +%s.%N)
    rss=$(status_kb "$pid" VmRSS)
    hwm=$(status_kb "$pid" VmHWM)
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    stop_display
    awk -v a="$a" -v b="$b" -v t0="$t0" -v t1="$t1" -v k="$ticks" -v r="$rss" -v h="$hwm" \
        'BEGIN { printf "%.4f %.1f %.1f\n", (b - a) / k / (t1 - t0), r / 1024, h / 1024 }'
}

report() {
    local name=$1
    shift
    local results=$work/$name.results
    : >"$results"
    for i in $(seq "$runs"); do
        measure_run "$work/$name.$i.out" "$@" >>"$results" || return 1
    done
    local cpu rss hwm
    cpu=$(awk '{ print $1 }' "$results" | median)
    rss=$(awk '{ print $2 }' "$results" | median)
    hwm=$(awk '{ print $3 }' "$results" | median)
    printf '%-8s %10.4f %9.1f %9.1f   (runs: %s)\n' "$name" "$cpu" "$rss" "$hwm" \
        "$(awk '{ printf "%s/%s ", $1, $2 }' "$results")"
}

printf 'median of %d runs, %d s at rest after %d s\n' "$runs" "$measure" "$settle"
printf '%-8s %10s %9s %9s\n' screen cpu_share rss_mb hwm_mb
for screen in ${SCREENS:-title level map clear}; do
    case $screen in
    title) report title "$game" --screen 720x1280 --data-dir @DATA@ ;;
    level) report level "$game" --screen 720x1280 --data-dir @DATA@ --check-scene PlayScene 1 5 ;;
    map)
        before=("$game" --headless --data-dir @DATA@ --check-scene PackageScene --check-tap panel/btnClaim
            --frames 400)
        report map "$game" --screen 720x1280 --data-dir @DATA@ --check-scene PackageScene \
            --check-tap panel/btnClose
        before=()
        ;;
    clear)
        ready='^check: end 1 5 WIN ok'
        report clear "$game" --screen 720x1280 --data-dir @DATA@ --check-end 1 5 WIN
        ready=
        ;;
    *)
        echo "whole-game: no screen $screen (title, level, map, clear)" >&2
        exit 1
        ;;
    esac
done
if [[ -n ${PEER:-} ]]; then
    read -r -a peer <<<"$PEER"
    report peer "${peer[@]}"
fi
