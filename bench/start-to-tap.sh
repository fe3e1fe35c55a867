#!/usr/bin/env bash
# Launch to a tappable START, as a player waits for it: the windowed game on a virtual X display (Xvfb), each run on
# a fresh data folder, timed from the launch to the check line "check: tap StartBtn ok" (the title's START tapped as
# a finger would, which passes only once the tap can start the game). The game is ended at that line. Prints each
# run and the median of RUNS (5 by default) in seconds.
# Usage: bench/start-to-tap.sh [GAME_BINARY] [RUNS] (build/release/bramble-tide by default). Needs Xvfb and
# xdpyinfo (Debian: xvfb, x11-utils).
set -euo pipefail

game=${1:-build/release/bramble-tide}
runs=${2:-5}
line="check: tap StartBtn ok"
limit=30 # seconds; a run that has not shown the line by then counts as failed
if [[ ! -x $game ]]; then
    echo "start-to-tap: no game binary at $game" >&2
    exit 1
fi
for tool in Xvfb xdpyinfo; do
    if ! command -v "$tool" >/dev/null; then
        echo "start-to-tap: $tool is missing (Debian: apt-get install xvfb x11-utils)" >&2
        exit 1
    fi
done

work=$(mktemp -d)
# Xvfb picks a free display itself and writes its number once it takes connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
display=""
for _ in $(seq 300); do
    [[ -s $work/display ]] && display=:$(head -n 1 "$work/display") && DISPLAY=$display xdpyinfo >/dev/null 2>&1 &&
        break
    display=""
    sleep 0.1
done
if [[ -z $display ]]; then
    echo "start-to-tap: the virtual display did not start: $(cat "$work/xvfb.log")" >&2
    exit 1
fi

now() { date +%s.%N; }

times=()
for run in $(seq "$runs"); do
    data="$work/data-$run"
    out="$work/run-$run.out"
    mkdir -p "$data"
    t0=$(now)
    coproc GAME { exec env DISPLAY="$display" SDL_AUDIODRIVER=dummy "$game" --data-dir "$data" \
        --check-tap StartBtn 2>"$work/run-$run.err"; }
    pid=$GAME_PID
    fd=${GAME[0]}
    t1=""
    while IFS= read -r -t "$limit" -u "$fd" text; do
        echo "$text" >>"$out"
        if [[ $text == "$line" ]]; then
            t1=$(now)
            break
        fi
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [[ -z $t1 ]]; then
        echo "start-to-tap: run $run did not reach \"$line\"; its last lines:" >&2
        tail -n 5 "$out" "$work/run-$run.err" >&2 || true
        exit 1
    fi
    seconds=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f", b - a }')
    times+=("$seconds")
    echo "run $run: $seconds s"
done
median=$(printf '%s\n' "${times[@]}" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
echo "launch to a tappable START, median of $runs: $median s"
