#!/usr/bin/env bash
# A paying action reaches the disk whole: the real bramble-tide (the test tree's, which can end itself right after a
# chosen commit of its preference store: BT_EXIT_AFTER_COMMIT) runs the action from a seeded data folder, and is
# then ended after every commit of the action in turn, from the last commit before it to the last of the run. After
# each ending, the stored state must be the one before the action (nothing paid, nothing given) or the one after it
# (paid and given), never a mix; a run left to its end must be the state after.
#   action_commits.sh CASE GAME PREFS_DUMP WORKDIR
# Each case below gives the seed (prefs_dump --set-... arguments), the game's check arguments, the line after which
# the action begins ('': with the run), and either `verdict`, which prints "before", "after", or what the mix is, or
# the state to compare (STATE_KEYS, the keys whose values make it up, or a `state DIR` of its own): the state before
# is then the one at the last commit before the action, the state after the one the whole run leaves (every run
# draws the same prizes and deals: BT_RANDOM_SEED), and `is_whole DIR` checks that the latter is the action's whole
# result (it prints nothing when it is, else what is wrong).
set -uo pipefail

CASE=$1
GAME=$2
PREFS=$3
WORK=$4

source "$(dirname "${BASH_SOURCE[0]}")/script_setup.sh"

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
# Whether the dump of DIR holds a key that ends with SUFFIX (the heart manager prefixes its keys). grep reads the
# whole dump: a grep -q that stops at the first match would end prefs_dump by SIGPIPE, which pipefail reports.
has_key_ending() {
    "$PREFS" "$1" --all | grep "^[^=]*$2=" >/dev/null
}
# The value of KEY in the dump of DIR ("" when absent).
value_of() {
    "$PREFS" "$1" "$2" | sed -n "s/^$2=//p"
}
# The sum of the counts of the boosters in DIR's wallet.
boosters_of() {
    local total=0 id
    for id in hint shuffle bomb timer; do
        total=$((total + $(count_of "$1" "$id")))
    done
    echo "$total"
}
# Today's date as the game's keys of the daily reward hold it.
today_keys() {
    echo --set-int DAILY_REWARD_LAST_TIME_YEAR "$(date +%Y)" --set-int DAILY_REWARD_LAST_TIME_MONTH "$(date +%-m)" \
        --set-int DAILY_REWARD_LAST_TIME_DAY "$(date +%-d)"
}
STATE_KEYS=()
# The saved records' keys the cases read: pack 0's and pack 1's records and the game record.
PACK0=REC_PACK_green
PACK1=REC_PACK_fruity
GAME_RECORD=REC_GAMEDATA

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
prize_boxes_pack)
    # The claim's opening of pack 0 level 0's box: perhaps coins and a booster, and pieces of a collectable.
    SEED=(--set-string wallet_info "$(wallet 100 5)" --set-int First_Open 1)
    ARGS=(--check-prize-boxes pack)
    BEGIN=''
    # The wallet and pack 0's collectables (the start writes the pack's record, and opens the pack).
    state() {
        value_of "$1" wallet_info
        value_of "$1" "$PACK0" | grep -o '"collectCount":\[[0-9,]*\]' || echo '"collectCount":[0,0,0,0]'
    }
    is_whole() {
        value_of "$1" "$PACK0" | grep '"collectCount":\[0,0,0,0\]' >/dev/null && echo "no collectable given"
    }
    ;;
prize_boxes_daily | prize_boxes_daily_video)
    # The first of the daily level's three boxes, opened for free by a tap; then the second, an advertisement box,
    # opened when its video has earned it.
    SEED=(--set-string wallet_info "$(wallet 100 5)" --set-int First_Open 1)
    ARGS=(--check-prize-boxes daily --check-tap PrizeBoxCheck/Box0)
    BEGIN='check: prize-boxes daily ok'
    if [ "$CASE" = prize_boxes_daily_video ]; then
        ARGS+=(--check-tap PrizeBoxCheck/Box1)
        BEGIN='check: tap PrizeBoxCheck/Box0 ok'
    fi
    STATE_KEYS=(wallet_info)
    is_whole() {
        [ "$(count_of "$1" coin)" -gt 100 ] || echo "no coins given: $(count_of "$1" coin)"
    }
    ;;
clear_box | clear_box_video)
    # The clear popup's box of pack 1 level 5 after its win (3 stars): claimed by "Next", or doubled by the
    # rewarded video.
    SEED=(--set-string wallet_info "$(wallet 100 5)" --set-int First_Open 1)
    if [ "$CASE" = clear_box ]; then
        button=panel/uiRoot/normalBtnRoot/PerfectRoot/Next
    else
        button=panel/uiRoot/rewardRoot/adBtn
    fi
    ARGS=(--check-end 1 5 WIN --check-tap "$button")
    BEGIN='check: end 1 5 WIN ok'
    STATE_KEYS=(wallet_info "$PACK1")
    is_whole() {
        [ "$(count_of "$1" coin)" -gt 100 ] || echo "no coins given: $(count_of "$1" coin)"
    }
    ;;
wheel)
    # A spin of the prize wheel, which the pack map opens once per run (today's daily reward already taken).
    SEED=(--set-string wallet_info "$(wallet 100 5)" --set-int First_Open 1 --set-int DAILY_LAST_REWARD_INDEX 0
        $(today_keys))
    ARGS=(--check-scene PackageScene --check-tap panel/spinBtn)
    BEGIN='check: scene PackageScene ok'
    STATE_KEYS=(wallet_info)
    is_whole() {
        [ "$(count_of "$1" coin)" -gt 100 ] || [ "$(boosters_of "$1")" -gt 0 ] || echo "no prize given"
    }
    ;;
daily_reward | daily_reward_double)
    # The first day's reward (20 coins) claimed as it is, or doubled after the rewarded video.
    SEED=(--set-string wallet_info "$(wallet 100 5)" --set-int First_Open 1)
    if [ "$CASE" = daily_reward ]; then
        button=panel/btnClaim
        coins=120
    else
        button=panel/btnDouble
        coins=140
    fi
    ARGS=(--check-scene PackageScene --check-tap "$button")
    BEGIN='check: scene PackageScene ok'
    STATE_KEYS=(wallet_info DAILY_LAST_REWARD_INDEX DAILY_REWARD_LAST_TIME_YEAR DAILY_REWARD_LAST_TIME_MONTH
        DAILY_REWARD_LAST_TIME_DAY "$GAME_RECORD")
    is_whole() {
        [ "$(count_of "$1" coin)" -eq "$coins" ] || echo "coins $(count_of "$1" coin), not $coins"
        [ "$(value_of "$1" DAILY_LAST_REWARD_INDEX)" = 0 ] || echo "day 0 not marked taken"
        value_of "$1" "$GAME_RECORD" | grep '"dailyRewardReceived":\[true,' >/dev/null ||
            echo "day 0 not marked received"
    }
    ;;
achievement)
    # The claim of an achieved achievement (the first outfit bought) on the achievements' second tab.
    SEED=(--set-string wallet_info "$(wallet 100 5)" --set-int First_Open 1 --set-int KW_QUEST_PurchaseCloth 1)
    ARGS=(--check-scene LevelScene 0 0 --check-popup AchievementPopup --check-tap tab1 --check-tap claimButton)
    BEGIN='check: tap tab1 ok'
    STATE_KEYS=(wallet_info BTD_ACHIEVE_2 "$GAME_RECORD")
    is_whole() {
        [ "$(count_of "$1" coin)" -gt 100 ] || echo "no coins given: $(count_of "$1" coin)"
        [ "$(value_of "$1" BTD_ACHIEVE_2)" = 1 ] || echo "the claim is not stamped"
        value_of "$1" "$GAME_RECORD" | grep '"receivedQuestReward":\[2\]' >/dev/null || echo "the claim is not recorded"
    }
    ;;
daily_play)
    # Today's daily level started for a heart, after the interstitial.
    SEED=(--set-string wallet_info "$(wallet 100 5)" --set-int First_Open 1)
    ARGS=(--check-scene DailyScene --check-tap panel/btnOK --check-tap startBtn)
    BEGIN='check: tap panel/btnOK ok'
    STATE_KEYS=(wallet_info)
    is_whole() {
        [ "$(count_of "$1" heart)" -eq 4 ] || echo "hearts $(count_of "$1" heart), not 4"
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
if [ "${#STATE_KEYS[@]}" -gt 0 ]; then
    state() {
        "$PREFS" "$1" "${STATE_KEYS[@]}"
    }
fi
if declare -F state >/dev/null; then
    # Known once the runs have shown them: the state when the action begins, and the one the whole run leaves.
    BEFORE_STATE=
    AFTER_STATE=
    verdict() {
        local now
        now=$(state "$1")
        if [ "$now" = "$BEFORE_STATE" ]; then
            echo before
        elif [ "$now" = "$AFTER_STATE" ]; then
            echo after
        else
            echo "neither the state before nor the whole run's:"
            echo "$now"
        fi
    }
else
    [ "$(verdict "$seeded")" = before ] || fail "the seeded store is not the state before: $(verdict "$seeded")"
fi

# One run: a fresh copy of the seeded folder, ended after commit $1 (0: left to its end); prints the folder.
run() {
    local dir="$WORK/run-$1"
    rm -rf "$dir"
    cp -a "$seeded" "$dir"
    # In the background and waited for, so that the shell does not report the kill.
    BT_EXIT_AFTER_COMMIT=$1 BT_RANDOM_SEED=20261219 "$GAME" --headless --data-dir "$dir" "${ARGS[@]}" --frames 3000 \
        >"$dir.out" 2>"$dir.err" &
    wait $!
    echo $? >"$dir.status"
}

run 0
whole="$WORK/run-0"
[ "$(cat "$whole.status")" -eq 0 ] || fail "the whole run exited with $(cat "$whole.status"):"$'\n'"$(cat "$whole.out")"$'\n'"$(tail -20 "$whole.err")"
# The commits of the run after the action began, and the last one before it (an empty BEGIN: the action begins with
# the run).
if [ -n "$BEGIN" ]; then
    grep -qxF "$BEGIN" "$whole.out" || fail "the run never said '$BEGIN':"$'\n'"$(cat "$whole.out")"
    before=$(sed -n "1,/^${BEGIN//\//\\/}\$/p" "$whole.out" | grep -c '^commit ')
else
    before=0
fi
last=$(grep -c '^commit ' "$whole.out")
[ "$last" -gt "$before" ] || fail "the action made no commit:"$'\n'"$(cat "$whole.out")"
if declare -F state >/dev/null; then
    if [ "$before" -gt 0 ]; then
        run "$before"
        BEFORE_STATE=$(state "$WORK/run-$before")
    else
        BEFORE_STATE=$(state "$seeded")
    fi
    AFTER_STATE=$(state "$whole")
    [ "$AFTER_STATE" != "$BEFORE_STATE" ] || fail "the action changed nothing:"$'\n'"$BEFORE_STATE"
    problem=$(is_whole "$whole")
    [ -z "$problem" ] || fail "the whole run's state is not the action's whole result: $problem"$'\n'"$AFTER_STATE"
fi
[ "$(verdict "$whole")" = after ] || fail "after the whole run the store is not the state after: $(verdict "$whole")"
first=$((before > 0 ? before : 1))
for ((k = first; k <= last; ++k)); do
    run "$k"
    dir="$WORK/run-$k"
    status=$(cat "$dir.status")
    [ "$status" -eq 137 ] || fail "the run to be ended after commit $k exited with $status"
    found=$(verdict "$dir")
    case "$found" in
    before | after) echo "ended after commit $k of $last: $found" ;;
    *) fail "ended after commit $k of $last, the store holds a mix: $found" ;;
    esac
done
rm -rf "$WORK"
