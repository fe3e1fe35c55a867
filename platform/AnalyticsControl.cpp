/*
 * Turns each game event into one LogEvent call on the analytics service. Small helpers cover the
 * three shapes: a fixed name, a name that takes a number, and a standard event with two
 * parameters. The class holds no state and does not check whether the service is ready, so the
 * caller must do that first. Only the stage event filters its input; the others send whatever id
 * they are given.
 */
#include "platform/AnalyticsControl.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/services/Analytics.h"
#include "engine/text/TextFormat.h"
#include "platform/AnalyticsConfig.h"

namespace {

void Send(std::string_view name) {
    engine::Analytics::LogEvent(std::string(name));
}

// The name with its "{0}" written as the number in plain decimal digits (the fixed culture groups nothing).
void Send(std::string_view name, int number) {
    engine::Analytics::LogEvent(engine::TextFormat::Format(name, number));
}

// A standard event with the placeholder character and the value 1 under `valueParameter`.
void SendStandard(const char* event, const char* valueParameter) {
    // The value is written as a 64-bit integer and the character as a string, so each parameter's
    // type is fixed here and not left to the conversion of a literal.
    engine::Analytics::LogEvent(
        event, {{engine::Analytics::kParameterCharacter, std::string("test_user")}, {valueParameter, std::int64_t{1}}});
}

} // namespace

void AnalyticsControl::Init(const std::function<void(const std::string&)>& callback) {
    // Runs before Init returns, so the caller's readiness flag is already set when it goes on to
    // the next service. An empty function is skipped, since calling one would throw.
    if (callback)
        callback("");
}

void AnalyticsControl::EventGameStage(int packNum, int lvNum) {
    // Level 10 of pack 1 sends "stage_stay_nums_10"; level 11 of pack 1 and level 5 of pack 2 send
    // nothing.
    if (packNum == 1 && lvNum >= 1 && lvNum <= RECORD_LV_COUNT)
        Send(AnalyticsConfig::STAGE, lvNum);
}

void AnalyticsControl::EventGameProps(int id) {
    Send(AnalyticsConfig::PROPS_USE_NUMS, id);
}
void AnalyticsControl::EventGameCollection(int id) {
    Send(AnalyticsConfig::COLLECTION_COMPLETE, id);
}
void AnalyticsControl::EventGameDecorateTag(int id) {
    // The number lands inside the name here: id 3 sends "pemmo_tag3_num".
    Send(AnalyticsConfig::DECORATE_TAG, id);
}
void AnalyticsControl::EventGameHeartBuy(int id) {
    Send(AnalyticsConfig::HEART_BUY, id);
}
void AnalyticsControl::EventVideoRefillEnergy() {
    Send(AnalyticsConfig::VIDEO_REFILL_ENERGY);
}
void AnalyticsControl::EventGoldenCoinRefillEnergy() {
    Send(AnalyticsConfig::GOLDENCOIN_REFILL_ENERGY);
}
void AnalyticsControl::EventGameReliveCostCoin() {
    Send(AnalyticsConfig::RELIVE_COST_COIN);
}
void AnalyticsControl::EventGameReliveWatchAd() {
    Send(AnalyticsConfig::RELIVE_WATCH_AD);
}
void AnalyticsControl::EventGameWatchVideoGetCion() {
    Send(AnalyticsConfig::WATCH_VIDEO_GET_COIN);
}
void AnalyticsControl::EventDailySpinWatchVideo() {
    Send(AnalyticsConfig::DAILY_SPIN);
}
void AnalyticsControl::BreakUpperLimit() {
    Send(AnalyticsConfig::BREAK_UPPER_LIMIT);
}
void AnalyticsControl::EventGameLinkOut() {
    Send(AnalyticsConfig::GAMELINKOUT_NUMS);
}
void AnalyticsControl::EventGameAdFailLoad() {
    Send(AnalyticsConfig::AD_FAIL_LOAD);
}
void AnalyticsControl::EventGameAdFailShow() {
    Send(AnalyticsConfig::AD_FAIL_SHOW);
}
void AnalyticsControl::EventGameAdFailTimeOut() {
    Send(AnalyticsConfig::AD_FAIL_TIME_OUT);
}

void AnalyticsControl::EventLogin() {
    // Goes out without parameters, unlike the three standard events below.
    engine::Analytics::LogEvent(engine::Analytics::kEventLogin);
}

void AnalyticsControl::EventPostScore() {
    SendStandard(engine::Analytics::kEventPostScore, engine::Analytics::kParameterScore);
}

void AnalyticsControl::EventLevelUp() {
    SendStandard(engine::Analytics::kEventLevelUp, engine::Analytics::kParameterLevel);
}

void AnalyticsControl::EventAchievement() {
    SendStandard(engine::Analytics::kEventUnlockAchievement, engine::Analytics::kParameterAchievementId);
}
