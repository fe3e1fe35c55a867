/*
 * Draws one mission in a reusable cell and keeps it current through the mission's change event.
 * Init binds the cell and draws its first look; after that each raised state goes through
 * UpdateMissionItem to either the time or the count drawing. The mission is a plain pointer
 * guarded by a flag that dies with the event handler, so reads go through BoundMission. Unbind has
 * to come before the cell is bound again or handed back.
 */
#include "board_view/VoMissionItem.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Color32.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "foundation/VoKWPool.h"
#include "foundation/VoKWSoundHelper.h"

namespace {

constexpr engine::Color32 kRestingColor{245, 255, 137, 255};
// The warning look: the text turns red and pulses.
constexpr engine::Color32 kWarningColor{255, 72, 56, 255};
constexpr float kWarningScale = 1.25f;
// Seconds for one way of the pulse; growing and shrinking back takes 0.8.
constexpr float kWarningPulse = 0.4f;
constexpr float kCompleteDelay = 0.2f;

struct IconLook {
    VoMission::MType type;
    const char* frame;
    float scale;
    float rotation;
};
// The icon frames differ in size and tilt, so each kind has its own scale and rotation. A kind
// with no row here leaves the icon as it was.
constexpr IconLook kIcons[] = {
    {VoMission::MType::CLEAR, "icon_mission_tile", 0.4f, -15.0f},
    {VoMission::MType::TIME, "icon_game_time", 1.0f, 0.0f},
    {VoMission::MType::GOLD, "icon_mission_gold", 0.4f, -15.0f},
    {VoMission::MType::BABYBIRD, "icon_mission_babybird", 0.5f, 0.0f},
};

} // namespace

// The mission, token and life flag stay at their defaults. The subscription belongs to the
// original, and a copied token would let the copy cancel it.
VoMissionItem::VoMissionItem(const VoMissionItem& other)
    : KWRecycler(other), icon(other.icon), goalText(other.goalText), stateImage(other.stateImage),
      completeEffect(other.completeEffect), onWarning(false), prevRemain(0.0) {}

void VoMissionItem::Init(VoMission* boundMission, ItemType type) {
    // Must run first, while the old mission, token and flag still belong together.
    Unbind();
    mission = boundMission;
    if (mission != nullptr) {
        // The handler holds the cell weakly, so a cell destroyed while bound is never called; the cell holds the
        // handler's sentinel weakly, so it knows when the mission (and with it the handler) is gone.
        engine::Ref<VoMissionItem> self(this);
        // Once this block ends, only the handler's capture keeps the flag alive; dropping the
        // handler is what makes missionAlive_ expire.
        auto sentinel = std::make_shared<const bool>(true);
        missionAlive_ = sentinel;
        token_ = mission->onUpdateMission.Subscribe([self, sentinel](VoMission::MState state) {
            if (VoMissionItem* item = self.Get())
                item->UpdateMissionItem(state);
        });
    }
    onWarning = false;
    InitGoalText(Type());
    if (stateImage)
        stateImage->gameObject()->SetActive(false);
    // A reused cell may arrive red and in mid pulse, so its text is brought back to rest.
    StopTimeWarningEffect();
    // Comes after the text was shown and the state image hidden above, because the failed style
    // reverses both.
    if (type == ItemType::FAIL) {
        if (goalText)
            goalText->gameObject()->SetActive(false);
        ShowStateImage("icon_mission_failed");
    }
    if (mission == nullptr || !icon)
        return;
    for (const IconLook& look : kIcons) {
        if (look.type != Type())
            continue;
        icon->SetSprite(look.frame);
        icon->transform()->SetLocalScale({look.scale, look.scale, 1.0f});
        icon->transform()->SetLocalEulerAngles({0.0f, 0.0f, look.rotation});
    }
}

// The stored pointer is only handed out while the flag lives, so a pointer to a destroyed mission
// is never followed.
VoMission* VoMissionItem::BoundMission() const {
    return mission != nullptr && !missionAlive_.expired() ? mission : nullptr;
}

std::string VoMissionItem::GoalText() const {
    const VoMission* bound = BoundMission();
    if (bound == nullptr)
        return {};
    // A count that went past its target shows 0 left.
    const int remain = std::max(0, bound->GetRemainAmount());
    if (bound->Type() == VoMission::MType::TIME) {
        char text[32];
        // 85 seconds gives "01:25". Minutes do not roll over into hours: 3725 seconds gives
        // "62:05".
        std::snprintf(text, sizeof text, "%02d:%02d", remain / 60, remain % 60);
        return text;
    }
    return "X" + std::to_string(remain);
}

void VoMissionItem::InitGoalText(VoMission::MType /*type*/) {
    if (!goalText)
        return;
    goalText->SetText(GoalText());
    goalText->gameObject()->SetActive(true);
}

void VoMissionItem::UpdateMissionItem(VoMission::MState state) {
    if (Type() == VoMission::MType::TIME)
        UpdateTimeMissionState(state);
    else
        UpdateMissionState(state);
}

void VoMissionItem::ShowStateImage(const char* frame) {
    if (!stateImage)
        return;
    stateImage->SetSprite(frame);
    stateImage->gameObject()->SetActive(true);
}

void VoMissionItem::UpdateMissionState(VoMission::MState state) {
    if (goalText)
        goalText->SetText(GoalText());
    // The mark of an earlier state is cleared first; the cases below show it again where it
    // belongs.
    if (stateImage)
        stateImage->gameObject()->SetActive(false);
    switch (state) {
    case VoMission::MState::ONGOING:
        if (goalText)
            goalText->gameObject()->SetActive(true);
        break;
    case VoMission::MState::FAILED:
        if (goalText)
            goalText->gameObject()->SetActive(false);
        ShowStateImage("icon_mission_failed");
        break;
    case VoMission::MState::SUCCESS:
        if (goalText)
            goalText->gameObject()->SetActive(false);
        VoKWSoundHelper::Play("goal_complete");
        // Only the frame is chosen here. CompleteRoutine shows the image 0.2 seconds later, after
        // the burst has begun.
        if (stateImage)
            stateImage->SetSprite("icon_mission_checked");
        if (gameObject()->activeInHierarchy()) {
            StartCoroutine(CompleteRoutine());
        } else {
            // A hidden cell has no burst to show: the mark is there when it shows again.
            ShowStateImage("icon_mission_checked");
        }
        break;
    }
}

engine::Routine VoMissionItem::CompleteRoutine() {
    if (completeEffect)
        completeEffect->Play();
    co_await engine::WaitForSeconds(kCompleteDelay);
    if (stateImage)
        stateImage->gameObject()->SetActive(true);
}

void VoMissionItem::UpdateTimeMissionState(VoMission::MState state) {
    if (goalText) {
        goalText->SetText(GoalText());
        goalText->gameObject()->SetActive(true);
    }
    const VoMission* bound = BoundMission();
    const double remain = bound != nullptr ? static_cast<double>(bound->GetRemainAmount()) : 0.0;
    // Going from 11 to 10 seconds starts the warning with its sound. A first update at 9 with
    // prevRemain 0 starts it silently, since 9 > 0. Adding 30 at 5 gives 35 and ends it.
    if (state != VoMission::MState::ONGOING) {
        StopTimeWarningEffect();
    } else if (remain <= kWarningSeconds && !onWarning) {
        // No alert when time was just added, nor on a new cell's first update (prevRemain 0).
        if (!(remain > prevRemain))
            VoKWSoundHelper::Play("time_alert");
        SetWarningOn();
    } else if (remain > kWarningSeconds && onWarning) {
        StopTimeWarningEffect();
    }
    // Stored last, so the comparison above still sees the value of the previous update.
    prevRemain = remain;
}

void VoMissionItem::SetWarningOn() {
    // Set even when there is no text to animate; otherwise each later update would count as a new
    // warning and sound the alert again.
    onWarning = true;
    if (!goalText || warningTween_.IsActive())
        return;
    goalText->SetColor(kWarningColor);
    engine::Transform* text = goalText->transform();
    text->SetLocalScale(engine::Vector3::one());
    // Loops without end, back and forth, until StopTimeWarningEffect kills it; the link ties it to
    // this cell's life.
    warningTween_ = engine::Tweens::Scale(text, {kWarningScale, kWarningScale, 1.0f}, kWarningPulse)
                        .SetLoops(-1, engine::LoopType::Yoyo)
                        .SetLink(this);
}

void VoMissionItem::StopTimeWarningEffect() {
    // The tween is killed before the scale is reset, or its next tick would overwrite the resting
    // scale.
    warningTween_.Kill();
    if (goalText) {
        goalText->transform()->SetLocalScale(engine::Vector3::one());
        goalText->SetColor(kRestingColor);
    }
    onWarning = false;
}

// This does not last by itself: with onWarning off, the next ongoing update at 10 seconds or less
// starts the warning again.
void VoMissionItem::PauseTimeWarningEffect() {
    if (Type() == VoMission::MType::TIME && onWarning)
        StopTimeWarningEffect();
}

void VoMissionItem::PlayTimeWarningEffect() {
    SetWarningOn();
}

VoMission::MType VoMissionItem::Type() const {
    const VoMission* bound = BoundMission();
    return bound != nullptr ? bound->Type() : VoMission::MType::CLEAR;
}

// A second call does nothing, as the mission is already null. If the mission is gone there is
// nothing to unsubscribe from, and only the cell's own fields are cleared.
void VoMissionItem::Unbind() {
    if (VoMission* bound = BoundMission())
        bound->onUpdateMission.Unsubscribe(token_);
    mission = nullptr;
    missionAlive_.reset();
    token_ = 0;
}

void VoMissionItem::Abandon() {
    // The pool may give the cell to another user, so it must stop listening to its old mission
    // first.
    Unbind();
    VoKWPool::Abandon(gameObject());
}
