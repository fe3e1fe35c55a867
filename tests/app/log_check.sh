#!/usr/bin/env bash
# The game binary keeps the system's log lines off the player's terminal and in its data folder's log file.
#   log_check.sh CASE GAME WORKDIR
# Cases:
#   quiet       a run that starts a level and goes to the background leaves its info lines (the data set, the
#               booster locks, the alarms registered at the pause) in bramble-tide.log, and none of them on stderr,
#               which carries only warnings and errors
#   rotation    each start keeps the previous run's log as bramble-tide.1.log, once: the one before it is gone
#   verbose     --verbose puts the info lines on stderr too, and the log file still has them
#   unwritable  a data folder whose log file cannot be made (folders in the places of both files) still starts and
#               plays, with one warning naming the file
#   not_rotated a previous run's log that cannot be moved to bramble-tide.1.log (a folder stands there) is kept:
#               the run's lines go after it, with one warning naming both files
#   closed_output  a run whose stdout is a pipe nobody reads any more (as `| head -1` leaves it) plays its level to
#               the saved clear and exits 0: a failed write to the terminal ends nothing
set -uo pipefail

CASE=$1
GAME=$2
WORK=$3

source "$(dirname "${BASH_SOURCE[0]}")/script_setup.sh"

DATA="$WORK/data"
LOG="$DATA/bramble-tide.log"
PREVIOUS="$DATA/bramble-tide.1.log"

# run NAME ARGS...: a headless run on the data folder, its streams in NAME.out and NAME.err, its status in $rc.
run() {
    local name=$1
    shift
    "$GAME" --headless --data-dir "$DATA" "$@" >"$WORK/$name.out" 2>"$WORK/$name.err"
    rc=$?
}

# The info lines every start and the START tap write, as the log has them.
INFO_LINES=(
    "DataContainer.SetPostfix : MASTER"
    "TavenorNor：日期版本号: 2026.12.18"
    "TavenorNor：+++++++++++++++++++++++++++++++++++++id : hint, isUnlocked:False"
    "Alarm Registerd : key - BTDComeBackAlarm0"
)

case "$CASE" in
quiet)
    run quiet --check-tap StartBtn --check-services
    [ "$rc" -eq 0 ] || fail "the run exited with $rc: $(cat "$WORK/quiet.err")"
    [ -f "$LOG" ] || fail "no log file in the data folder: $(ls -A "$DATA")"
    for line in "${INFO_LINES[@]}"; do
        grep -qF -- "$line" "$LOG" || fail "the log file lacks \"$line\": $(cat "$LOG")"
        grep -qF -- "$line" "$WORK/quiet.err" && fail "\"$line\" reached stderr"
    done
    [ "$(grep -cxF "DataContainer.SetPostfix : MASTER" "$LOG")" -eq 2 ] ||
        fail "the lines logged before the data folder was open are not both in the log: $(cat "$LOG")"
    grep -v '^\(warning\|error\|exception\): ' "$WORK/quiet.err" | grep -q . &&
        fail "stderr has lines that are neither warnings nor errors: $(cat "$WORK/quiet.err")"
    grep -qxF "check: tap StartBtn ok" "$WORK/quiet.out" || fail "the check lines are gone: $(cat "$WORK/quiet.out")"
    ;;

rotation)
    mkdir -p "$DATA"
    echo "the run before" >"$LOG"
    echo "two runs before" >"$PREVIOUS"
    run first --frames 2
    [ "$rc" -eq 0 ] || fail "the first run exited with $rc: $(cat "$WORK/first.err")"
    [ "$(cat "$PREVIOUS")" = "the run before" ] || fail "the previous run's log was not kept: $(cat "$PREVIOUS")"
    grep -qF "DataContainer.SetPostfix : MASTER" "$LOG" || fail "the first run wrote no log: $(cat "$LOG")"
    cp "$LOG" "$WORK/first.log"
    run second --frames 2
    [ "$rc" -eq 0 ] || fail "the second run exited with $rc: $(cat "$WORK/second.err")"
    cmp -s "$WORK/first.log" "$PREVIOUS" || fail "the first run's log is not the previous one: $(cat "$PREVIOUS")"
    logs=$(cd "$DATA" && ls -A | grep -i 'log' | sort | tr '\n' ' ')
    [ "$logs" = "bramble-tide.1.log bramble-tide.log " ] || fail "not just the last two runs' logs: $logs"
    ;;

verbose)
    run verbose --verbose --frames 200
    [ "$rc" -eq 0 ] || fail "the run exited with $rc: $(cat "$WORK/verbose.err")"
    for line in "DataContainer.SetPostfix : MASTER" "TavenorNor：日期版本号: 2026.12.18"; do
        grep -qxF -- "$line" "$WORK/verbose.err" || fail "--verbose: \"$line\" is not on stderr: $(cat "$WORK/verbose.err")"
        grep -qxF -- "$line" "$LOG" || fail "--verbose: \"$line\" is not in the log file"
    done
    ;;

unwritable)
    mkdir -p "$LOG/kept" "$PREVIOUS/kept"
    run unwritable --check-scene PackageScene --frames 400
    [ "$rc" -eq 0 ] || fail "the run exited with $rc: $(cat "$WORK/unwritable.err")"
    grep -qxF "check: scene PackageScene ok" "$WORK/unwritable.out" ||
        fail "the game did not play on: $(cat "$WORK/unwritable.out")"
    [ "$(grep -c "log file" "$WORK/unwritable.err")" -eq 1 ] ||
        fail "not one warning about the log file: $(cat "$WORK/unwritable.err")"
    grep -qx "warning: cannot write the log file $LOG: .*; the game goes on without it" "$WORK/unwritable.err" ||
        fail "the warning does not name the file: $(cat "$WORK/unwritable.err")"
    [ -d "$LOG/kept" ] && [ -d "$PREVIOUS/kept" ] || fail "what stood in the log files' places was touched"
    ;;

not_rotated)
    mkdir -p "$PREVIOUS/kept"
    echo "the run before" >"$LOG"
    run not_rotated --frames 2
    [ "$rc" -eq 0 ] || fail "the run exited with $rc: $(cat "$WORK/not_rotated.err")"
    [ "$(head -1 "$LOG")" = "the run before" ] || fail "the previous run's log was not kept: $(head -3 "$LOG")"
    grep -qF "DataContainer.SetPostfix : MASTER" "$LOG" || fail "the run wrote no log: $(cat "$LOG")"
    [ "$(grep -c "log" "$WORK/not_rotated.err")" -eq 1 ] ||
        fail "not one warning about the log: $(cat "$WORK/not_rotated.err")"
    warning="warning: cannot move the last run's log to $PREVIOUS: .*; this run's log goes after it in $LOG"
    grep -qx "$warning" "$WORK/not_rotated.err" ||
        fail "the warning does not name the files: $(cat "$WORK/not_rotated.err")"
    grep -qx "$warning" "$LOG" || fail "the log file does not say where this run begins: $(cat "$LOG")"
    [ -d "$PREVIOUS/kept" ] || fail "what stood in the previous log's place was touched"
    ;;

closed_output)
    # The pipe's only reader is closed before the game starts, so every write to stdout fails at once. The game is
    # given the default action for SIGPIPE, whatever this shell was given.
    mkfifo "$WORK/out.fifo"
    exec 3<>"$WORK/out.fifo" 4>"$WORK/out.fifo"
    exec 3<&-
    env --default-signal=PIPE "$GAME" --headless --data-dir "$DATA" --check-levels 1 0 --check-play >&4 \
        2>"$WORK/closed.err"
    rc=$?
    exec 4>&-
    [ "$rc" -eq 0 ] || fail "the run exited with $rc: $(tail -5 "$WORK/closed.err")"
    grep -qF "DataContainer.SetPostfix : MASTER" "$LOG" || fail "the run wrote no log: $(cat "$LOG")"
    ;;

*)
    fail "unknown case"
    ;;
esac
echo "ok ($CASE)"
