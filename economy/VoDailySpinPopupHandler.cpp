/*
 * Runs the daily spin wheel: a watched advertisement earns a turn, the prize is drawn and paid at
 * once, and the wheel then turns to the slot already chosen. The advertisement's callback calls
 * StartSpin, which draws, commits the payment and works out the angle; Spin animates, lands the
 * coins and opens the received popup. alreadySpinned blocks a second spin, isSpinPlaying holds off
 * closing and keeps the lights blinking, and the member coinsInFlight is this wheel's own share of
 * VoCoinManager's counter.
 */
#include "economy/VoDailySpinPopupHandler.h"

#include "economy/RandomPrizePicker.h"
#include "economy/VoCoinManager.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Variant.h"
#include "engine/render/SpriteCollection.h"
#include "engine/storage/SaveScope.h"
#include "foundation/AppConfig.h"
#include "foundation/VoKWSoundHelper.h"
#include "game_helpers/CommonFunc.h"
#include "platform/FirebaseControl.h"
#include "platform/VAZizAdLoadRewarded.h"
#include "scene_framework/VoScene.h"

#include <cmath>

namespace {

using RewardType = DailyRewardItem::RewardType;

constexpr const char* kReceivePopup = "DailyRewardReceivePopup";
constexpr float kLightStep = 0.2f;
constexpr float kSnapDegrees = 0.5f;

// The shortest signed angle from `from` to `to`, -180 to 180.
float DeltaAngle(float from, float to) {
    // From 350 to 10 the difference of -340 wraps to 20; from 10 to 350 it is 340 and becomes -20.
    float delta = engine::Mathf::Repeat(to - from, 360.0f);
    if (delta > 180.0f)
        delta -= 360.0f;
    return delta;
}

} // namespace

// Rewards and chances are paired by index, and the chances add up to 100 percent: 25 for 5 coins,
// 20 for one hint, and so on down to 10 for one bomb. Reordering one list without the other
// changes the odds.
VoDailySpinPopupHandler::VoDailySpinPopupHandler()
    : rewardList{{RewardType::COIN, 5},  {RewardType::HINT, 1},  {RewardType::COIN, 10}, {RewardType::SHUFFLE, 1},
                 {RewardType::COIN, 15}, {RewardType::TIMER, 1}, {RewardType::COIN, 20}, {RewardType::BOMB, 1}},
      chances{25.0f, 20.0f, 10.0f, 5.0f, 20.0f, 5.0f, 5.0f, 10.0f} {
    AnswerMessage("DoDataExchange", &VoDailySpinPopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoDailySpinPopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoDailySpinPopupHandler::OnLeavePopup);
    AnswerMessage("OnEscape", &VoDailySpinPopupHandler::OnEscape);
}

void VoDailySpinPopupHandler::OnEnterPopup(const engine::Variant& /*param*/) {
    VoKWSoundHelper::Play("popup_in");
    alreadySpinned = false;
    // Both flags are reset on entry because a turn cut short by OnDisable never reaches the lines
    // in Spin that clear them.
    isSpinPlaying = false;
    for (std::size_t i = 0; i < lights.size(); ++i)
        SetLight(i, false);
    SetWheelAngle(INIT_ANGLE);
}

void VoDailySpinPopupHandler::OnDisable() {
    // The turn stops with its object; the prize was paid as it began.
    LandCoins();
}

// Reached from the end of a turn, from a failed commit and from OnDisable. Clearing the count
// makes a second call do nothing, so the same coins never land twice.
void VoDailySpinPopupHandler::LandCoins() {
    if (coinsInFlight <= 0)
        return;
    VoCoinManager::Land(coinsInFlight);
    coinsInFlight = 0;
}

void VoDailySpinPopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
}

void VoDailySpinPopupHandler::OnEscape() {
    if (VoScene::IsPopupShowing() || isSpinPlaying)
        return;
    VoScene::ClosePopup(kPopupName, engine::Variant());
}

void VoDailySpinPopupHandler::OnClickSpinBtn() {
    if (VoScene::IsPopupShowing() || alreadySpinned || (spinBtn.Get() != nullptr && spinBtn->isPressed()))
        return;
    const engine::Ref<VoDailySpinPopupHandler> self(this);
    GoogleMobAds::VAZizAdLoadRewarded::Instance().ShowMobAd([self] {
        VoDailySpinPopupHandler* wheel = self.Get();
        if (wheel == nullptr || !VoScene::IsPopupOpen(kPopupName) || !wheel->gameObject()->activeInHierarchy()) {
            AppConfig::LogNor("VoDailySpinPopupHandler: the advertisement's reward came after the wheel closed; no "
                              "spin");
            return;
        }
        if (wheel->alreadySpinned)
            return;
        // Set when the reward arrives and not on the click, so an advertisement that earns nothing
        // leaves the spin available. The check above drops a second callback that comes during a
        // turn.
        wheel->alreadySpinned = true;
        VoKWSoundHelper::Play("button_common");
        wheel->StartSpin();
        FirebaseControl::Instance()->EventDailySpinWatchVideo();
    });
}

void VoDailySpinPopupHandler::OnClickAdSpinBtn() {
    if (VoScene::IsPopupShowing() || alreadySpinned)
        return;
    alreadySpinned = true;
    VoKWSoundHelper::Play("button_common");
}

void VoDailySpinPopupHandler::OnClickClose() {
    if (VoScene::IsPopupShowing() || isSpinPlaying || (closeButton.Get() != nullptr && closeButton->isPressed()))
        return;
    VoKWSoundHelper::Play("button_common");
    VoScene::ClosePopup(kPopupName, engine::Variant());
}

void VoDailySpinPopupHandler::ActivateBtn(engine::GameObject* button, bool activate) {
    CommonFunc::ActivateBtn(button, activate);
}

// The running sums are 2500, 4500, 5500, 6000, 8000, 8500, 9000 and 10000. A draw of 2500 still
// gives slot 0 and 2501 gives slot 1, so with draws from 0 to 9999 the first slot owns 2501
// numbers and the last one 999.
int VoDailySpinPopupHandler::SlotForDraw(int draw) const {
    int sum = 0;
    for (std::size_t i = 0; i < chances.size(); ++i) {
        sum += static_cast<int>(chances[i] * 100.0f);
        if (sum >= draw)
            return static_cast<int>(i);
    }
    // Reached only if the chances are changed to add up to less than the draw; the last slot then
    // takes the remainder.
    return static_cast<int>(chances.size()) - 1;
}

// With eight slots of 45 degrees, slot 3 and a jitter of -4 give 131 degrees less INIT_ANGLE. A
// jitter of up to 10 degrees stays below half a slot.
float VoDailySpinPopupHandler::SpinAngleFor(int slot, int jitter) const {
    return static_cast<float>(slot * (360 / REWARD_COUNT) + jitter) - INIT_ANGLE;
}

// Gives a forward turn that ends on the target. For a wheel at 30, a target of 100 and a draw of
// 3.2, the start is -30, the gap 130 and the result 130 + 4 x 360 = 1570; -30 + 1570 = 1540, which
// is 100 after four full turns. Rounding the draw up keeps the extra turns whole, so they never
// move the resting place.
float VoDailySpinPopupHandler::RotationFor(float wheelAngle, float target, float cycleDraw) {
    const float a0 = -wheelAngle;
    float rotation = DeltaAngle(a0, target);
    if (rotation < 0.0f)
        rotation += 360.0f;
    return rotation + 360.0f * std::ceil(cycleDraw);
}

// Maps time 0 to 1 onto progress 0 to 1 in two curves that meet at s, the first speeding up and
// the second slowing down for a FRICTION above 1. With s = 0.2 and an exponent of 2, t = 0.1 gives
// 0.05 and t = 0.6 gives 0.8. The duration must be longer than SPEED_UP_TIME, or 1 - s is no
// longer positive.
float VoDailySpinPopupHandler::Progress(float t, float duration) const {
    const float s = SPEED_UP_TIME / duration;
    if (t < s)
        return s * std::pow(t / s, FRICTION);
    return s + (1.0f - s) * (1.0f - std::pow(1.0f - (t - s) / (1.0f - s), FRICTION));
}

void VoDailySpinPopupHandler::StartSpin() {
    rewardIndex = SlotForDraw(RandomPrizePicker::Picker().Next(0, RandomPrizePicker::kDrawRange));
    // Paid the moment the video has earned it, in one commit: a run that ends while the wheel turns or while the
    // prize shows keeps it. The turn and the received popup only show what is kept.
    const auto [type, amount] = rewardList[static_cast<std::size_t>(rewardIndex)];
    if (type == RewardType::COIN) {
        // In flight before they are added, so the coin counters count them as the wheel comes to rest.
        VoCoinManager::BeginFlight(amount);
        coinsInFlight += amount;
    }
    engine::SaveScope prize;
    DailyRewardItem::GrantReward(type, amount);
    if (!prize.Commit()) {
        // The player has been told; nothing turns and nothing shows as won (the prize stays in memory, on the
        // counters at once, and goes with the next save that succeeds). The spin is taken: this showing takes no
        // other.
        LandCoins();
        return;
    }
    // Hidden only after the commit has succeeded, so a failed save leaves the player a way out.
    if (engine::GameObject* close = closeBtn.Get())
        close->SetActive(false);
    const int jitter = engine::Random::Range(-10, 10);
    spinAngle = SpinAngleFor(rewardIndex, jitter);
    StartCoroutine(Spin());
}

engine::Routine VoDailySpinPopupHandler::Spin() {
    if (isSpinPlaying)
        co_return;
    // Must be set before Lights starts, since that loop runs only while the flag is true.
    isSpinPlaying = true;
    engine::Transform* wheel = wheelRoot.Get() != nullptr ? wheelRoot->transform() : nullptr;
    const float current = wheel != nullptr ? wheel->localEulerAngles().z : 0.0f;
    // The turn is reckoned opposite to the wheel's z angle, hence the minus here and again where
    // the angle is written back.
    const float a0 = -current;
    const float rotation = RotationFor(current, spinAngle, engine::Random::Range(MIN_CYCLE, MAX_CYCLE));
    const float duration = engine::Random::Range(MIN_TIME, MAX_TIME);
    const float start = engine::Time::time();
    VoKWSoundHelper::Play("daily_spin");
    StartCoroutine(Lights());
    for (;;) {
        const float t = engine::Mathf::Clamp01((engine::Time::time() - start) / duration);
        const float p = Progress(t, duration);
        float angle = a0 + p * rotation;
        // Near the end the curve crawls; within half a degree of the goal the wheel takes the
        // exact end angle and the loop stops.
        const bool snapped = std::fabs(angle - (a0 + rotation)) < kSnapDegrees;
        if (snapped)
            angle = a0 + rotation;
        SetWheelAngle(-angle);
        if (snapped || p >= 1.0f)
            break;
        co_await engine::NextFrame();
    }
    // Landed before the prize popup opens, so the counters already include the coins it shows.
    LandCoins();
    ShowPrize();
    isSpinPlaying = false;
    if (engine::GameObject* close = closeBtn.Get())
        close->SetActive(true);
    // A finished turn allows another advertisement and spin in the same showing.
    alreadySpinned = false;
}

engine::Routine VoDailySpinPopupHandler::Lights() {
    bool on = false;
    co_await engine::WaitForSeconds(kLightStep);
    while (isSpinPlaying) {
        // The first pass lights the odd bulbs and the next the even ones, swapping every 0.2 s.
        for (std::size_t i = 0; i < lights.size(); ++i)
            SetLight(i, (i % 2 == 1) != on);
        on = !on;
        co_await engine::WaitForSeconds(kLightStep);
    }
    // The loop can stop in either pattern, so every bulb is put out at the end.
    for (std::size_t i = 0; i < lights.size(); ++i)
        SetLight(i, false);
}

void VoDailySpinPopupHandler::ShowPrize() {
    if (rewardIndex < 0 || static_cast<std::size_t>(rewardIndex) >= rewardList.size())
        return;
    const auto [type, amount] = rewardList[static_cast<std::size_t>(rewardIndex)];
    // Paid when the spin began.
    VoScene::ShowPopup(kReceivePopup,
                       engine::Variant(engine::VariantArray{engine::Variant(type), engine::Variant(amount)}));
}

void VoDailySpinPopupHandler::SetWheelAngle(float degrees) {
    if (engine::GameObject* wheel = wheelRoot.Get())
        wheel->transform()->SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

void VoDailySpinPopupHandler::SetLight(std::size_t index, bool on) {
    if (engine::Sprite* light = lights[index].Get())
        if (auto atlas = engine::SpriteCollection::Get("atlases/economy"))
            light->SetSprite(atlas, on ? "wheel_light_on" : "wheel_light_off");
}
