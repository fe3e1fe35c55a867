#pragma once
// The cell that shows one mission of a level: the icon of its kind and what is still to do ("X12") or the time
// left ("01:25"), with a check mark once done and a cross once failed. Bound to its mission, it redraws on every
// change of it. Pooled as "MissionItem" for the play screen's row and the ready and fail popups; the board also
// keeps one fixed cell for the time mission, which it unbinds instead of handing back.
//
// A cell may outlive its mission (the rules object of a level goes before the board draws the next one): it
// notices when the mission is destroyed and then neither reads it nor unsubscribes from it.
#include <memory>
#include <string>

#include "board_rules/BoardEvent.h"
#include "board_rules/VoMission.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tweener.h"
#include "foundation/KWRecycler.h"

class VoMissionItem : public KWRecycler {
public:
    enum class ItemType { READY = 0, OVERLAY = 1, FAIL = 2 };

    static constexpr const char* kPoolName = "MissionItem";
    // A time mission warns from this many seconds left.
    static constexpr double kWarningSeconds = 10.0;

    VoMissionItem() = default;
    // A copy is not bound to the original's mission.
    VoMissionItem(const VoMissionItem& other);

    // Binds the mission (unbinding an earlier one) and draws it in the style: READY and OVERLAY show the count or
    // time, FAIL the cross in its place.
    void Init(VoMission* boundMission, ItemType type);
    // The count ("X" + remaining) or time ("{0:00}:{1:00}") still to go, shown.
    void InitGoalText(VoMission::MType type);
    // The mission's change handler.
    void UpdateMissionItem(VoMission::MState state);
    void UpdateMissionState(VoMission::MState state);
    void UpdateTimeMissionState(VoMission::MState state);
    // The text back at scale 1 in its resting colour; the warning off.
    void StopTimeWarningEffect();
    // Stops the warning of a time mission whose warning is on; nothing otherwise.
    void PauseTimeWarningEffect();
    void PlayTimeWarningEffect();
    // The bound mission's kind (CLEAR without one, or once it is gone).
    VoMission::MType Type() const;
    // Unbinds and hands the cell back to the pool.
    void Abandon();
    // Unbinds without handing the cell back: for the board's fixed time cell.
    void Unbind();

    engine::Ref<engine::Sprite> icon;
    engine::Ref<engine::TextMesh> goalText;
    // May be unset.
    engine::Ref<engine::Sprite> stateImage;
    engine::Ref<engine::ParticleSystem> completeEffect;
    // Not owned; read through BoundMission, which knows whether it still exists.
    VoMission* mission = nullptr;
    bool onWarning = false;
    // Not reset by Init.
    double prevRemain = 0.0;

private:
    // The bound mission while it exists, else null.
    VoMission* BoundMission() const;
    std::string GoalText() const;
    void SetWarningOn();
    void ShowStateImage(const char* frame);
    engine::Routine CompleteRoutine();

    BoardEvent<VoMission::MState>::Token token_ = 0;
    // Expires with the mission's handler, which goes when the mission is destroyed (or when the cell unbinds).
    std::weak_ptr<const bool> missionAlive_;
    engine::Tweener warningTween_;
};
