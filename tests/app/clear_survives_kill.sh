#!/usr/bin/env bash
# A level's clear survives the game being ended the moment the clear is saved: the real bramble-tide plays the level
# by taps in a fresh data folder (--check-levels PACK LEVEL --check-play) and is sent SIGNAL as soon as it says that
# the clear is saved; a second run's level check then reads the same stars back from the saved records and finds the
# next level open.
#   clear_survives_kill.sh GAME WORKDIR PACK LEVEL SIGNAL [alone]
# With "alone", the second run reads a folder holding only a copy of the store file prefs.db, as a backup of it
# would: the file alone holds every commit.
# SIGNAL KILL ends the process on the spot, so nothing but the clear popup's own save can have kept the clear;
# TERM asks the game to quit, which it does with exit status 0.
set -uo pipefail

GAME=$1
WORK=$2
PACK=$3
LEVEL=$4
SIGNAL=$5
ALONE=${6:-}
# Generous bounds: a sanitizer build plays pack 0's first level in well under a minute.
SECONDS_TO_CLEAR=200
SECONDS_TO_END=30

fail() {
    echo "FAIL (pack $PACK level $LEVEL, SIG$SIGNAL): $*" >&2
    exit 1
}

rm -rf "$WORK"
mkdir -p "$WORK"
DATA="$WORK/data"
# A run must never use the developer's own data folder.
export XDG_DATA_HOME="$WORK/xdg"
unset DISPLAY WAYLAND_DISPLAY

saved="^Level check: level $LEVEL cleared with \([0-3]\) stars; the clear is saved\.$"
"$GAME" --headless --check-levels "$PACK" "$LEVEL" --check-play --data-dir "$DATA" --frames 100000 \
    >"$WORK/play.out" 2>"$WORK/play.err" &
pid=$!
cleared=0
for ((i = 0; i < SECONDS_TO_CLEAR * 10; ++i)); do
    if grep -q "$saved" "$WORK/play.out"; then
        cleared=1
        break
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if [ "$cleared" -ne 1 ]; then
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    fail "no saved clear within $SECONDS_TO_CLEAR s:"$'\n'"$(cat "$WORK/play.out")"$'\n'"$(tail -20 "$WORK/play.err")"
fi
kill -"$SIGNAL" "$pid"
rc=
for ((i = 0; i < SECONDS_TO_END * 10; ++i)); do
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        rc=$?
        break
    fi
    sleep 0.1
done
if [ -z "$rc" ]; then
    kill -KILL "$pid" 2>/dev/null
    fail "the game did not end within $SECONDS_TO_END s of SIG$SIGNAL"
fi
case "$SIGNAL" in
KILL) [ "$rc" -eq 137 ] || fail "the killed game exited with $rc, not 137: it had ended before the kill" ;;
TERM) [ "$rc" -eq 0 ] || fail "asked to quit by SIGTERM, the game exited with $rc, not 0:"$'\n'"$(tail -20 "$WORK/play.err")" ;;
esac

stars=$(sed -n "s/$saved/\1/p" "$WORK/play.out")
if [ "$ALONE" = alone ]; then
    mkdir -p "$WORK/alone"
    cp "$DATA/prefs.db" "$WORK/alone/"
    DATA="$WORK/alone"
fi
"$GAME" --headless --check-levels "$PACK" --data-dir "$DATA" --frames 200 >"$WORK/again.out" 2>"$WORK/again.err"
rc=$?
[ "$rc" -eq 0 ] || fail "the second run exited with $rc:"$'\n'"$(cat "$WORK/again.out")"$'\n'"$(tail -20 "$WORK/again.err")"
expected="Level check: level $LEVEL has $stars stars; level $((LEVEL + 1)) is open."
grep -qxF "$expected" "$WORK/again.out" || fail "the second run did not say '$expected':"$'\n'"$(cat "$WORK/again.out")"
rm -rf "$WORK"
