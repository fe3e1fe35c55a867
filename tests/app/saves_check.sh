#!/usr/bin/env bash
# The game binary keeps its progress in its data folder, tried as a player would: each case starts the real
# bramble-tide in a fresh folder of its own and reads what it left there with the game's own store (prefs_dump).
#   saves_check.sh CASE GAME PREFS_DUMP WORKDIR [WINDOW_CLOSE]
# Cases:
#   first_run    the default data folder is made (mode 0700) with the store, the wallet and the first-run marks;
#                a second run grants nothing again and reads the same device id
#   damaged      a store file that is not a database is kept aside byte for byte, with one warning, and the game
#                starts afresh
#   unusable     a read-only folder, a folder that cannot be made and a file in the folder's place stop the game
#                with exit 1 and a message, before any scene
#   second_copy  a second copy on a folder in use exits 1 with the lock message and changes nothing; the first
#                copy's saves still land
#   quit_signal  SIGTERM, SIGINT and SIGHUP end a run like a window close: the pause (its saves and alarms), the
#                quit hooks, exit 0
#   readonly_store  a store file the game may not write (read-only, or another user's) stops the game with exit 1
#                and the message, and is left as it was
#   full_disk    on a full disk (a small memory-backed disk in a mount namespace of this run) the failed saves are
#                told, the level check claims no saved clear and exits 3 with the count of failed saves, and a later
#                run on the freed disk finds no clear that was never said to be kept
#   damaged_log  a write-ahead log damaged before its last commit is kept aside byte for byte, with one warning that
#                counts the commits lost (on stderr and in the log file), and the game starts from every commit
#                before the damage
#   window_close a level cleared in a real window on a virtual display (Xvfb) is kept when the window is closed as
#                a desktop closes it (WINDOW_CLOSE sends the window manager's close message); the game exits 0
#   display_lost the same clear is kept when the display's server ends under the window; the game stops with exit 1
#                and an error line
#   daily_reward_term
#                SIGTERM with a new player's daily reward popup up takes nothing: the next start offers the same day
#                again, and its claim pays it and marks the day taken
#   folder_removed
#                a data folder removed while the game runs takes no save unseen: the saves after it fail with their
#                reason, the player is told, and the check run exits 3 with the count of failed saves
# Exit 77 (skipped) when the machine cannot make a read-only folder or a small disk, or has no virtual display.
set -uo pipefail

CASE=$1
GAME=$2
DUMP=$3
WORK=$4
CLOSER=${5:-}

source "$(dirname "${BASH_SOURCE[0]}")/script_setup.sh"

# run OUT_PREFIX ARGS...: runs the game to its end; its status in $rc, its output in OUT_PREFIX.out/.err.
run() {
    local prefix=$1
    shift
    "$GAME" "$@" >"$prefix.out" 2>"$prefix.err"
    rc=$?
}

# wait_for FILE PATTERN SECONDS: true once FILE holds a line matching PATTERN.
wait_for() {
    local file=$1 pattern=$2 seconds=$3
    for ((i = 0; i < seconds * 10; ++i)); do
        grep -q -- "$pattern" "$file" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# wait_exit PID SECONDS: the process's status in $rc, or a failure when it does not end in time.
wait_exit() {
    local pid=$1 seconds=$2
    for ((i = 0; i < seconds * 10; ++i)); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            rc=$?
            return 0
        fi
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null
    fail "the game did not end within $seconds s"
}

# wait_started FILE: true once the run logged in FILE (its log file in the data folder) has its director going: "Play"
# sets the data set again when its director wakes, and a second later the director has long started its managers
# (headless frames do not wait).
wait_started() {
    for ((i = 0; i < 1200; ++i)); do
        if [ "$(cat "$1" 2>/dev/null | grep -c "DataContainer.SetPostfix : MASTER")" -ge 2 ]; then
            sleep 1
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# The count of one wallet item in a "wallet_info" text.
wallet_count() {
    sed -n "s/.*{\"id\":\"$2\",\"count\":\([0-9-]*\)}.*/\1/p" <<<"$1"
}

case "$CASE" in
first_run)
    folder="$XDG_DATA_HOME/bramble-tide"
    run "$WORK/run1" --headless --frames 200
    [ "$rc" -eq 0 ] || fail "the first run exited with $rc: $(cat "$WORK/run1.err")"
    [ -d "$folder" ] || fail "no data folder at $folder"
    [ "$(stat -c %a "$folder")" = 700 ] || fail "the data folder has mode $(stat -c %a "$folder"), not 700"
    [ -f "$folder/prefs.db" ] || fail "no prefs.db in $folder"
    [ -f "$folder/device_id" ] || fail "no device_id in $folder"
    first=$("$DUMP" "$folder" wallet_info First_Open) || fail "the store cannot be read: $first"
    wallet1=$(sed -n 's/^wallet_info=//p' <<<"$first")
    [ -n "$wallet1" ] || fail "no wallet_info saved: $first"
    grep -qx "First_Open=1" <<<"$first" || fail "the first run is not marked: $first"
    hearts1=$(wallet_count "$wallet1" heart)
    [ "$hearts1" = 5 ] || fail "the first run did not grant 5 hearts: $wallet1"
    id1=$(cat "$folder/device_id")

    run "$WORK/run2" --headless --frames 200
    [ "$rc" -eq 0 ] || fail "the second run exited with $rc: $(cat "$WORK/run2.err")"
    second=$("$DUMP" "$folder" wallet_info First_Open)
    hearts2=$(wallet_count "$(sed -n 's/^wallet_info=//p' <<<"$second")" heart)
    [ "$hearts2" = "$hearts1" ] || fail "the second run changed the hearts from $hearts1 to $hearts2"
    grep -qx "First_Open=1" <<<"$second" || fail "the first-run mark is gone: $second"
    [ "$(cat "$folder/device_id")" = "$id1" ] || fail "the device id changed between runs"
    ;;

damaged)
    # Each kind of damage, in a folder of its own: random bytes, and an SQLite header followed by junk.
    for kind in random header; do
        folder="$WORK/$kind"
        mkdir -p "$folder"
        if [ "$kind" = random ]; then
            head -c 8192 /dev/urandom >"$folder/prefs.db"
        else
            { printf 'SQLite format 3\000'; head -c 8176 /dev/urandom; } >"$folder/prefs.db"
        fi
        cp "$folder/prefs.db" "$WORK/$kind.original"
        run "$WORK/$kind" --headless --frames 30 --data-dir "$folder"
        [ "$rc" -eq 0 ] || fail "$kind: the game exited with $rc: $(cat "$WORK/$kind.err")"
        expected="warning: The preference store $folder/prefs.db is damaged; moved it aside to $folder/prefs.db.corrupt and starting with empty preferences"
        [ "$(grep -cxF -- "$expected" "$WORK/$kind.err")" = 1 ] ||
            fail "$kind: not one warning naming the file kept aside: $(cat "$WORK/$kind.err")"
        cmp -s "$WORK/$kind.original" "$folder/prefs.db.corrupt" || fail "$kind: the damaged file was not kept as it was"
        "$DUMP" "$folder" wallet_info >/dev/null || fail "$kind: the fresh store cannot be read"
    done
    ;;

unusable)
    # A file where the folder should be.
    touch "$WORK/a-file"
    run "$WORK/file" --headless --frames 5 --data-dir "$WORK/a-file"
    [ "$rc" -eq 1 ] || fail "a file as the data folder exited with $rc"
    grep -qxF "bramble-tide: the data folder $WORK/a-file is not a folder; start with --data-dir DIR" "$WORK/file.err" ||
        fail "a file as the data folder: $(cat "$WORK/file.err")"
    # A folder that cannot be made: its parent is a file.
    run "$WORK/parent" --headless --frames 5 --data-dir "$WORK/a-file/saves"
    [ "$rc" -eq 1 ] || fail "a folder under a file exited with $rc"
    grep -q "^bramble-tide: cannot create the data folder $WORK/a-file/saves: " "$WORK/parent.err" ||
        fail "a folder under a file: $(cat "$WORK/parent.err")"
    # A read-only folder: a read-only bind of it in a mount namespace of this run (root ignores file modes), or,
    # where that is not allowed, a user that cannot write it.
    folder="$WORK/readonly"
    mkdir -p "$folder"
    chmod 755 "$folder"
    if unshare -m true 2>/dev/null; then
        unshare -m sh -c 'mount --bind "$1" "$1" && mount -o remount,ro,bind "$1" && exec "$2" --headless --frames 5 --data-dir "$1"' \
            sh "$folder" "$GAME" >"$WORK/readonly.out" 2>"$WORK/readonly.err"
        rc=$?
        reason="Read-only file system"
    elif [ "$(id -u)" -ne 0 ]; then
        chmod 555 "$folder"
        "$GAME" --headless --frames 5 --data-dir "$folder" >"$WORK/readonly.out" 2>"$WORK/readonly.err"
        rc=$?
        reason="Permission denied"
    else
        # Root without a mount namespace: an unprivileged user, for whom a root-owned folder is read-only.
        unprivileged_game
        folder="$UNPRIVILEGED_DIR/readonly"
        mkdir -p "$folder"
        chmod 755 "$folder"
        "${UNPRIVILEGED[@]}" "$UNPRIVILEGED_GAME" --headless --frames 5 --data-dir "$folder" \
            >"$WORK/readonly.out" 2>"$WORK/readonly.err"
        rc=$?
        reason="Permission denied"
    fi
    [ "$rc" -eq 1 ] || fail "a read-only folder exited with $rc: $(cat "$WORK/readonly.err")"
    grep -qxF "bramble-tide: cannot write in the data folder $folder: $reason" "$WORK/readonly.err" ||
        fail "a read-only folder: $(cat "$WORK/readonly.err")"
    [ -z "$(ls -A "$folder")" ] || fail "a read-only folder was changed: $(ls -A "$folder")"
    # None of them started a scene.
    for name in file parent readonly; do
        grep -q "Load\|Play" "$WORK/$name.out" && fail "$name: a scene started: $(cat "$WORK/$name.out")"
    done
    ;;

second_copy)
    folder="$WORK/shared"
    "$GAME" --headless --frames 1000000 --data-dir "$folder" >"$WORK/first.out" 2>"$WORK/first.err" &
    first=$!
    # The device id is kept right after the store has been opened.
    wait_for "$folder/device_id" . 60 || fail "the first copy did not open its folder: $(cat "$WORK/first.err")"
    id=$(cat "$folder/device_id")
    run "$WORK/second" --headless --frames 5 --data-dir "$folder"
    [ "$rc" -eq 1 ] || fail "the second copy exited with $rc"
    grep -qxF "bramble-tide: another copy of the game is using $folder; close it first, or start with --data-dir" \
        "$WORK/second.err" || fail "the second copy: $(cat "$WORK/second.err")"
    grep -q "corrupt" <<<"$(ls -A "$folder")" && fail "the second copy moved the store aside"
    [ "$(cat "$folder/device_id")" = "$id" ] || fail "the second copy changed the device id"
    # The first copy plays on, then quits and leaves its saves behind.
    wait_started "$folder/bramble-tide.log" || fail "the first copy did not get going: $(cat "$WORK/first.err")"
    kill -TERM "$first"
    wait_exit "$first" 60
    [ "$rc" -eq 0 ] || fail "the first copy exited with $rc after SIGTERM"
    after=$("$DUMP" "$folder" wallet_info First_Open)
    grep -q '^wallet_info=\[' <<<"$after" || fail "the first copy's wallet was not saved: $after"
    grep -qx "First_Open=1" <<<"$after" || fail "the first copy's first-run mark was not saved: $after"
    ;;

quit_signal)
    for signal in TERM INT HUP; do
        folder="$WORK/$signal"
        "$GAME" --headless --frames 1000000 --data-dir "$folder" >"$WORK/$signal.out" 2>"$WORK/$signal.err" &
        pid=$!
        log="$folder/bramble-tide.log"
        wait_started "$log" || fail "SIG$signal: the game did not get going: $(cat "$WORK/$signal.err")"
        grep -q "Alarm Registerd" "$log" && fail "SIG$signal: alarms before the pause"
        kill "-$signal" "$pid"
        wait_exit "$pid" 60
        [ "$rc" -eq 0 ] || fail "SIG$signal: the game exited with $rc"
        # The application pause ran: it registers the notifications.
        grep -q "Alarm Registerd : key - " "$log" || fail "SIG$signal: no pause: $(cat "$log")"
        "$DUMP" "$folder" First_Open | grep -qx "First_Open=1" || fail "SIG$signal: the records were not saved"
    done
    ;;

readonly_store)
    folder="$WORK/store"
    runner=("$GAME")
    if [ "$(id -u)" -eq 0 ]; then
        # Root writes any file: the folder goes to an unprivileged user, for whom the root-owned store is another
        # user's. That user runs a copy of the game, with the folder beside it, where it can reach them.
        unprivileged_game
        folder="$UNPRIVILEGED_DIR/store"
        runner=("${UNPRIVILEGED[@]}" "$UNPRIVILEGED_GAME")
    fi
    run "$WORK/make" --headless --frames 30 --data-dir "$folder"
    [ "$rc" -eq 0 ] || fail "the store could not be made: $(cat "$WORK/make.err")"
    if [ "$(id -u)" -eq 0 ]; then
        chown -R 65534:65534 "$folder"
        chown 0:0 "$folder/prefs.db"
        chmod 644 "$folder/prefs.db"
    else
        chmod 444 "$folder/prefs.db"
    fi
    before=$(cksum <"$folder/prefs.db")
    "${runner[@]}" --headless --frames 30 --data-dir "$folder" >"$WORK/refused.out" 2>"$WORK/refused.err"
    rc=$?
    [ "$rc" -eq 1 ] || fail "a store the game may not write exited with $rc: $(cat "$WORK/refused.err")"
    expected="bramble-tide: cannot keep the game's progress in $folder: cannot open $folder/prefs.db: the file $folder/prefs.db may not be written by this user"
    grep -qxF "$expected" "$WORK/refused.err" || fail "a store the game may not write: $(cat "$WORK/refused.err")"
    grep -q "Load\|Play" "$WORK/refused.out" && fail "a scene started: $(cat "$WORK/refused.out")"
    [ "$(cksum <"$folder/prefs.db")" = "$before" ] || fail "the refused store was changed"
    ;;

full_disk)
    unshare -m true 2>/dev/null || { echo "skipped: no mount namespace here for a small disk" >&2; exit 77; }
    disk="$WORK/disk"
    mkdir -p "$disk"
    # In a namespace of its own, on a small disk: a store made by a first run, then the disk filled up but for room
    # for the store's shared index (32 KB) and none for its log; a level played to its win; then the filler removed
    # and the pack checked again. (A log already at its length would take commits of its size on a full disk.)
    unshare -m bash -c '
        mount -t tmpfs -o size=1m tmpfs "$1" || exit 90
        "$2" --headless --frames 200 --data-dir "$1/data" >"$3/made.out" 2>"$3/made.err" || exit 91
        dd if=/dev/zero of="$1/filler" bs=4096 >/dev/null 2>&1
        truncate -s -36K "$1/filler"
        "$2" --headless --check-levels 0 0 --check-play --data-dir "$1/data" >"$3/full.out" 2>"$3/full.err"
        echo $? >"$3/full.status"
        rm -f "$1/filler"
        "$2" --headless --check-levels 0 --data-dir "$1/data" --frames 200 >"$3/again.out" 2>"$3/again.err"
        echo $? >"$3/again.status"
    ' bash "$disk" "$GAME" "$WORK"
    rc=$?
    [ "$rc" -eq 90 ] && { echo "skipped: no small disk can be mounted here" >&2; exit 77; }
    [ "$rc" -eq 0 ] || fail "the runs on the small disk did not go through ($rc): $(cat "$WORK/made.err" 2>/dev/null)"
    [ "$(cat "$WORK/full.status")" -eq 3 ] ||
        fail "on a full disk the level check exited with $(cat "$WORK/full.status"): $(cat "$WORK/full.out")"
    grep -q "the clear is saved" "$WORK/full.out" && fail "a clear was said to be saved on a full disk"
    grep -q "^check: progress not saved: [0-9]* saves failed, the last because the disk is full$" "$WORK/full.out" ||
        fail "the run did not say that saves failed: $(cat "$WORK/full.out")"
    grep -qF "Your progress could not be saved: the disk is full." "$WORK/full.err" ||
        fail "the player was not told: $(tail -20 "$WORK/full.err")"
    [ "$(cat "$WORK/again.status")" -eq 0 ] || fail "the run on the freed disk exited with $(cat "$WORK/again.status")"
    grep -q "^Level check: level 0 has [1-3] stars" "$WORK/again.out" &&
        fail "the freed disk holds a clear that was never said to be kept: $(cat "$WORK/again.out")"
    ;;

damaged_log)
    made="$WORK/made"
    run "$WORK/make" --headless --frames 200 --data-dir "$made"
    [ "$rc" -eq 0 ] || fail "the store could not be made: $(cat "$WORK/make.err")"
    # Two commits left in the log, as a kill before their fold (or a fold that failed) leaves them.
    "$DUMP" "$made" --unfolded first_commit second_commit || fail "the commits could not be left in the log"
    # The first frame of the second commit: the one after the first commit's last frame (its database size set).
    second=1
    while [ "$(od -An -tu4 -j $((32 + (second - 1) * 4120 + 4)) -N4 "$made/prefs.db-wal" | tr -d ' ')" = 0 ]; do
        second=$((second + 1))
    done
    second=$((second + 1))
    # The page of the first commit's first frame damaged, then that of the second commit's, then the salts of the
    # first commit's last frame (at 8 in its frame, the page at 24): the commits before the damage are kept, the
    # warning counts those after it, the damaged commit among them.
    for damage in "1|124|first_commit absent|2 commits after it are lost" \
        "$second|124|first_commit=unfolded|1 commit after it is lost" \
        "$((second - 1))|8|first_commit absent|2 commits after it are lost"; do
        IFS='|' read -r frame at first lost <<<"$damage"
        name="frame$frame-$at"
        folder="$WORK/$name"
        cp -a "$made" "$folder"
        printf 'ZZZZ' | dd of="$folder/prefs.db-wal" bs=1 seek=$((32 + (frame - 1) * 4120 + at)) conv=notrunc 2>/dev/null
        cp "$folder/prefs.db-wal" "$WORK/$name.original"
        run "$WORK/$name" --headless --frames 30 --data-dir "$folder"
        [ "$rc" -eq 0 ] || fail "$name: the game exited with $rc: $(cat "$WORK/$name.err")"
        expected="warning: The preference store's log $folder/prefs.db-wal is damaged (frame $frame is damaged and later commits follow it); moved it aside to $folder/prefs.db-wal.corrupt and starting from the progress saved before the damage; $lost"
        [ "$(grep -cxF -- "$expected" "$WORK/$name.err")" = 1 ] ||
            fail "$name: not one warning naming the log kept aside: $(cat "$WORK/$name.err")"
        [ "$(grep -cxF -- "$expected" "$folder/bramble-tide.log")" = 1 ] ||
            fail "$name: the warning is not once in the log file: $(cat "$folder/bramble-tide.log")"
        cmp -s "$WORK/$name.original" "$folder/prefs.db-wal.corrupt" ||
            fail "$name: the damaged log was not kept as it was"
        kept=$("$DUMP" "$folder" First_Open first_commit second_commit)
        grep -qx "First_Open=1" <<<"$kept" || fail "$name: the progress saved before the log was lost: $kept"
        grep -qx "$first" <<<"$kept" || fail "$name: not $first: $kept"
        grep -qx "second_commit absent" <<<"$kept" || fail "$name: a commit after the damage was replayed: $kept"
    done
    ;;

daily_reward_term)
    folder="$WORK/daily"
    # The pack map opens with the reward popup; the run is stopped the moment the map says so, before its check
    # run could end (a headless run races through its frames), and is sent SIGTERM with the popup up.
    mkfifo "$WORK/term.fifo"
    "$GAME" --headless --data-dir "$folder" --check-scene PackageScene --frames 1000000 \
        >"$WORK/term.fifo" 2>"$WORK/term.err" &
    pid=$!
    signalled=no
    while IFS= read -r line; do
        echo "$line" >>"$WORK/term.out"
        if [ "$signalled" = no ] && [ "$line" = "check: scene PackageScene ok" ]; then
            kill -STOP "$pid"
            kill -TERM "$pid"
            kill -CONT "$pid"
            signalled=yes
        fi
    done <"$WORK/term.fifo"
    wait_exit "$pid" 60
    [ "$signalled" = yes ] || fail "the pack map did not open: $(cat "$WORK/term.out") $(tail -5 "$WORK/term.err")"
    [ "$rc" -eq 0 ] || fail "the game exited with $rc after SIGTERM"
    taken=$("$DUMP" "$folder" DAILY_LAST_REWARD_INDEX DAILY_REWARD_LAST_TIME_DAY)
    grep -qx "DAILY_LAST_REWARD_INDEX absent" <<<"$taken" || fail "the day was marked taken without its reward: $taken"
    coins=$(wallet_count "$("$DUMP" "$folder" wallet_info | sed -n 's/^wallet_info=//p')" coin)

    run "$WORK/again" --headless --data-dir "$folder" --check-scene PackageScene --check-tap panel/btnClaim
    [ "$rc" -eq 0 ] || fail "the claim after the restart exited with $rc: $(cat "$WORK/again.out")"
    grep -qxF "check: tap panel/btnClaim ok" "$WORK/again.out" ||
        fail "the reward was not offered again: $(cat "$WORK/again.out")"
    after=$("$DUMP" "$folder" DAILY_LAST_REWARD_INDEX DAILY_REWARD_LAST_TIME_YEAR DAILY_REWARD_LAST_TIME_MONTH \
        DAILY_REWARD_LAST_TIME_DAY)
    expected="DAILY_LAST_REWARD_INDEX=0
DAILY_REWARD_LAST_TIME_YEAR=$(date +%Y)
DAILY_REWARD_LAST_TIME_MONTH=$(date +%-m)
DAILY_REWARD_LAST_TIME_DAY=$(date +%-d)"
    [ "$after" = "$expected" ] || fail "the claim did not mark today's day 0 taken: $after"
    paid=$(wallet_count "$("$DUMP" "$folder" wallet_info | sed -n 's/^wallet_info=//p')" coin)
    [ "$paid" -eq $((coins + 20)) ] || fail "the claim paid $((paid - coins)) coins, not 20"
    ;;

folder_removed)
    folder="$WORK/removed"
    # The level check settles at once and the game stays on the level select until it is asked to quit; the folder
    # goes before that, so the quit's saves come after the removal whatever the frames in between.
    "$GAME" --headless --frames 1000000 --data-dir "$folder" --check-levels 1 >"$WORK/removed.out" \
        2>"$WORK/removed.err" &
    pid=$!
    wait_started "$folder/bramble-tide.log" || fail "the game did not get going: $(cat "$WORK/removed.err")"
    wait_for "$WORK/removed.out" "^check: levels 1 ok$" 60 || fail "the level select did not open: $(cat "$WORK/removed.out")"
    rm -rf "$folder"
    kill -TERM "$pid"
    wait_exit "$pid" 60
    [ "$rc" -eq 3 ] || fail "the run exited with $rc: $(cat "$WORK/removed.out")"
    grep -q "^check: progress not saved: [0-9]* saves failed, the last because the data folder was removed$" \
        "$WORK/removed.out" || fail "the run did not say that saves failed: $(cat "$WORK/removed.out")"
    grep -qF "Your progress could not be saved: the data folder was removed." "$WORK/removed.err" ||
        fail "the player was not told: $(tail -20 "$WORK/removed.err")"
    ;;

window_close | display_lost)
    if ! command -v Xvfb >/dev/null 2>&1 || { [ "$CASE" = window_close ] && [ ! -x "$CLOSER" ]; }; then
        echo "skipped: no virtual display (Xvfb) or no window closer here, so no window can be closed" >&2
        exit 77
    fi
    # A display of its own, numbered by the server.
    Xvfb -displayfd 3 -screen 0 1024x1400x24 -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
    xvfb=$!
    trap 'kill "$xvfb" 2>/dev/null' EXIT
    wait_for "$WORK/display" . 30 || fail "the virtual display did not start: $(cat "$WORK/xvfb.log")"
    export DISPLAY=":$(head -1 "$WORK/display")"
    folder="$WORK/window"
    saved="^Level check: level 0 cleared with \([0-3]\) stars; the clear is saved\.$"
    # SDL's software renderer on a small screen: the virtual display has no graphics card, and the window plays in
    # real time, so a small picture keeps the test short on a busy machine. The display's client libraries (D-Bus,
    # the X and GL drivers that SDL loads and unloads) keep allocations to the end that a sanitizer build would
    # report as leaks of the game; this case is about the saves, so the leak report is off for this one run.
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy "$GAME" --check-levels 1 0 --check-play --data-dir "$folder" --screen 360x640 \
        >"$WORK/window.out" 2>"$WORK/window.err" &
    pid=$!
    wait_for "$WORK/window.out" "$saved" 300 ||
        { kill -KILL "$pid"; fail "no saved clear in the window: $(cat "$WORK/window.out") $(tail -5 "$WORK/window.err")"; }
    if [ "$CASE" = window_close ]; then
        "$CLOSER" "BRAMBLE TIDE" || { kill -KILL "$pid"; fail "the window could not be closed"; }
        wait_exit "$pid" 60
        [ "$rc" -eq 0 ] || fail "the game exited with $rc after its window closed: $(tail -5 "$WORK/window.err")"
    else
        # The display's server ends under the window: the game stops with an error, not spinning for ever on the
        # dead connection.
        kill -KILL "$xvfb"
        wait "$xvfb" 2>/dev/null
        wait_exit "$pid" 60
        [ "$rc" -eq 1 ] || fail "the game exited with $rc after its display went away: $(tail -5 "$WORK/window.err")"
        grep -qxF "error: The connection to the window's display was lost; the game stops" "$WORK/window.err" ||
            fail "no word of the lost display: $(tail -5 "$WORK/window.err")"
    fi
    stars=$(sed -n "s/$saved/\1/p" "$WORK/window.out")
    unset DISPLAY
    run "$WORK/again" --headless --check-levels 1 --frames 200 --data-dir "$folder"
    grep -qxF "Level check: level 0 has $stars stars; level 1 is open." "$WORK/again.out" ||
        fail "the clear was not kept: $(cat "$WORK/again.out")"
    ;;

*)
    fail "unknown case"
    ;;
esac
rm -rf "$WORK"
echo "saves check $CASE: passed"
