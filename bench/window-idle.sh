#!/usr/bin/env bash
# The windowed game on a virtual X display (Xvfb), a board at rest (the board check of pack 9 level 39 with no
# pair taken) for 300 frames, once per SDL renderer: CPU seconds per wall second and the largest resident memory.
# Usage: bench/window-idle.sh [GAME_BINARY] (build/release/bramble-tide by default).
set -euo pipefail

game=${1:-build/release/bramble-tide}
frames=300
if [[ ! -x $game ]]; then
    echo "window-idle: no game binary at $game" >&2
    exit 1
fi

work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do
    DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done

printf '%-10s %8s %10s %10s %8s\n' renderer wall_s cpu_s cpu_per_s rss_mb
for driver in software opengl opengles2; do
    mkdir -p "$work/$driver"
    if ! DISPLAY=$display SDL_RENDER_DRIVER=$driver SDL_AUDIODRIVER=dummy /usr/bin/time -f '%e %U %S %M' \
        -o "$work/$driver.time" "$game" --offline --data-dir "$work/$driver" --check-board 9 39 --frames "$frames" \
        >"$work/$driver.out" 2>&1; then
        printf '%-10s did not run: %s\n' "$driver" "$(tail -n 1 "$work/$driver.out")"
        continue
    fi
    read -r wall user sys rss <"$work/$driver.time"
    awk -v d="$driver" -v w="$wall" -v u="$user" -v s="$sys" -v r="$rss" \
        'BEGIN { printf "%-10s %8.2f %10.2f %10.3f %8.1f\n", d, w, u + s, (w > 0 ? (u + s) / w : 0), r / 1024 }'
done
