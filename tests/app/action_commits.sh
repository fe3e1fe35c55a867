#!/usr/bin/env bash
# A paying action reaches the disk whole: the real bramble-tide (the test tree's, which can end itself right after a
# chosen commit of its preference store: BT_EXIT_AFTER_COMMIT) runs the action from a seeded data folder, and is
# then ended after every commit of the action in turn, from the last commit before it to the last of the run. After
# each ending, the stored state must be the one before the action (nothing paid, nothing given) or the one after it
# (paid and given), never a mix; a run left to its end must be the state after.
#   action_commits.sh CASE GAME PREFS_DUMP WORKDIR
# Each case below gives the seed (prefs_dump --set-... arguments), the game's check arguments, the line after which
# the action begins, and `verdict`, which prints "before", "after", or what the mix is.
set -uo pipefail

CASE=$1
GAME=$2
PREFS=$3
WORK=$4

fail() {
    echo "FAIL ($CASE): $*" >&2
    exit 1
}

rm -rf "$WORK"
mkdir -p "$WORK"
export XDG_DATA_HOME="$WORK/xdg"
unset DISPLAY WAYLAND_DISPLAY

# The wallet as the game stores it, with the given coins and hearts and no boosters.
wallet() {
    printf '[{"id":"coin","count":%d},{"id":"hint","count":0},{"id":"shuffle","count":0},{"id":"bomb","count":0},{"id":"timer","count":0},{"id":"heart","count":%d}]' "$1" "$2"
}
# The count of a wallet item in the dump of DIR.
count_of() {
    local wallet
    wallet=$("$PREFS" "$1" wallet_info)
    grep -o "\"id\":\"$2\",\"count\":[0-9-]*" <<<"$wallet" | sed 's/.*://'
}
# Whether the dump of DIR holds a key that ends with SUFFIX (the heart manager prefixes its keys).
has_key_ending() {
    local all
    all=$("$PREFS" "$1" --all)
    grep -q "^[^=]*$2=" <<<"$all"
}

case "$CASE" in
store_unlimited)
    SEED=(--set-string wallet_info "$(wallet 1000 5)" --set-int First_Open 1)
    ARGS=(--check-scene LevelScene 0 0 --check-popup StorePopup --check-tap panel/items/heart_1d/btn)
    BEGIN='check: popup StorePopup ok'
    verdict() {
        local coins unlimited=no
        coins=$(count_of "$1" coin)
        has_key_ending "$1" UNLIMITED_END_TIME && unlimited=yes
        case "$coins/$unlimited" in
        1000/no) echo before ;;
        700/yes) echo after ;;
        *) echo "coins $coins, unlimited period $unlimited" ;;
        esac
    }
    ;;
store_hearts)
    SEED=(--set-string wallet_info "$(wallet 1000 3)" --set-int First_Open 1)
    ARGS=(--check-scene LevelScene 0 0 --check-popup StorePopup --check-tap panel/items/heart_refill/btn)
    BEGIN='check: popup StorePopup ok'
    verdict() {
        local coins hearts
        coins=$(count_of "$1" coin)
        hearts=$(count_of "$1" heart)
        case "$coins/$hearts" in
        1000/3) echo before ;;
        880/5 | 880/9) echo after ;;
        *) echo "coins $coins, hearts $hearts" ;;
        esac
    }
    ;;
store_video)
    SEED=(--set-string wallet_info "$(wallet 10 5)" --set-int First_Open 1)
    ARGS=(--check-scene LevelScene 0 0 --check-popup StorePopup --check-tap panel/items/coin_ad/btn)
    BEGIN='check: popup StorePopup ok'
    verdict() {
        local coins
        coins=$(count_of "$1" coin)
        case "$coins" in
        10) echo before ;;
        60) echo after ;;
        *) echo "coins $coins" ;;
        esac
    }
    ;;
heart_popup_coin)
    SEED=(--set-string wallet_info "$(wallet 500 2)" --set-int First_Open 1)
    ARGS=(--check-scene LevelScene 0 0 --check-popup HeartPopup --check-tap panel/coinBtn)
    BEGIN='check: popup HeartPopup ok'
    verdict() {
        local coins hearts
        coins=$(count_of "$1" coin)
        hearts=$(count_of "$1" heart)
        case "$coins/$hearts" in
        500/2) echo before ;;
        */3) [ "$coins" -lt 500 ] && echo after || echo "coins $coins, hearts $hearts" ;;
        *) echo "coins $coins, hearts $hearts" ;;
        esac
    }
    ;;
*)
    fail "no such case"
    ;;
esac

seeded="$WORK/seeded"
mkdir -p "$seeded"
chmod 700 "$seeded"
"$PREFS" "$seeded" "${SEED[@]}" >/dev/null || fail "cannot seed the store"
[ "$(verdict "$seeded")" = before ] || fail "the seeded store is not the state before: $(verdict "$seeded")"

# One run: a fresh copy of the seeded folder, ended after commit $1 (0: left to its end); prints the folder.
run() {
    local dir="$WORK/run-$1"
    rm -rf "$dir"
    cp -a "$seeded" "$dir"
    # In the background and waited for, so that the shell does not report the kill.
    BT_EXIT_AFTER_COMMIT=$1 "$GAME" --headless --data-dir "$dir" "${ARGS[@]}" --frames 3000 \
        >"$dir.out" 2>"$dir.err" &
    wait $!
    echo $? >"$dir.status"
}

run 0
whole="$WORK/run-0"
[ "$(cat "$whole.status")" -eq 0 ] || fail "the whole run exited with $(cat "$whole.status"):"$'\n'"$(cat "$whole.out")"$'\n'"$(tail -20 "$whole.err")"
[ "$(verdict "$whole")" = after ] || fail "after the whole run the store is not the state after: $(verdict "$whole")"
grep -qxF "$BEGIN" "$whole.out" || fail "the run never said '$BEGIN':"$'\n'"$(cat "$whole.out")"
# The commits of the run after the action began, and the last one before it.
before=$(sed -n "1,/^${BEGIN//\//\\/}\$/p" "$whole.out" | grep -c '^commit ')
last=$(grep -c '^commit ' "$whole.out")
[ "$last" -gt "$before" ] || fail "the action made no commit:"$'\n'"$(cat "$whole.out")"
first=$((before > 0 ? before : 1))
for ((k = first; k <= last; ++k)); do
    run "$k"
    dir="$WORK/run-$k"
    status=$(cat "$dir.status")
    [ "$status" -eq 137 ] || fail "the run to be ended after commit $k exited with $status"
    state=$(verdict "$dir")
    case "$state" in
    before | after) echo "ended after commit $k of $last: $state" ;;
    *) fail "ended after commit $k of $last, the store holds a mix: $state" ;;
    esac
done
rm -rf "$WORK"
