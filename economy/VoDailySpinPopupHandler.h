#pragma once
// The handler of "DailySpinPopup", a wheel of eight prize slots. Each spin is paid for by a rewarded advertisement:
// the slot is drawn by weight and its prize granted in one commit the moment the video has earned it, then the wheel
// turns so that it comes to rest with that slot under the pointer (within 10 degrees of its centre) while the rim
// lights blink, and the prize shows in "DailyRewardReceivePopup". A coin prize is in flight for the coin counters
// (VoCoinManager::BeginFlight) while the wheel turns, so they count it as the wheel comes to rest. A grant whose
// commit fails (the player has been told) turns nothing and shows nothing won, and takes the showing's spin: another
// spin would grant more. Opened without a parameter or callback; closes with null.
//
// The wheel's image is drawn so that slot k lies centred under the pointer at the rotation -(22.5 + 45 k) degrees.
// A reward that comes once the popup is no longer open starts nothing.
#include "economy/DailyRewardItem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ToolkitButton.h"
#include "scene_framework/IPopupWnd.h"

#include <utility>
#include <vector>

class VoDailySpinPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "DailySpinPopup";

    VoDailySpinPopupHandler();
    VoDailySpinPopupHandler(const VoDailySpinPopupHandler&) = default;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override;
    void OnEscape();

    void OnClickSpinBtn();
    // Bound to no button: it takes the showing's spin without an advertisement and without turning the wheel.
    void OnClickAdSpinBtn();
    void OnClickClose();
    // Shows the object, enables or disables its collider and sets it and its children to full or dimmed alpha.
    void ActivateBtn(engine::GameObject* button, bool activate);

    // The slot of a draw d (0 to 9999): the first whose running sum of chance x 100 is at least d.
    int SlotForDraw(int draw) const;
    // The target angle of a spin to `slot` with `jitter` degrees.
    float SpinAngleFor(int slot, int jitter) const;
    // The rotation of a spin from the wheel's angle `wheelAngle` (as read back, 0 to 360) to `target`, with the extra
    // turns' draw `cycleDraw` (MIN_CYCLE to MAX_CYCLE).
    static float RotationFor(float wheelAngle, float target, float cycleDraw);
    // The share of the rotation made at t (0 to 1) of a spin of `duration` seconds.
    float Progress(float t, float duration) const;

    const std::vector<std::pair<DailyRewardItem::RewardType, int>>& RewardList() const { return rewardList; }
    int RewardIndex() const { return rewardIndex; }
    bool AlreadySpinned() const { return alreadySpinned; }
    bool IsSpinPlaying() const { return isSpinPlaying; }

    const int REWARD_COUNT = 8;
    const float INIT_ANGLE = -22.5f;
    const float MIN_CYCLE = 2.0f;
    const float MAX_CYCLE = 4.0f;
    const float MIN_TIME = 3.0f;
    const float MAX_TIME = 4.0f;
    const float SPEED_UP_TIME = 0.2f;
    const float FRICTION = 5.0f;

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::GameObject> wheelRoot;
    std::vector<engine::Ref<engine::Sprite>> lights;
    engine::Ref<engine::GameObject> closeBtn;
    engine::Ref<engine::GameObject> adSpinBtn;
    engine::Ref<engine::ToolkitButton> spinBtn;
    engine::Ref<engine::ToolkitButton> closeButton;

protected:
    // Lands the coins still in flight: a turn stopped with its object has paid them all the same.
    void OnDisable() override;

private:
    void StartSpin();
    engine::Routine Spin();
    engine::Routine Lights();
    void ShowPrize();
    void SetWheelAngle(float degrees);
    void SetLight(std::size_t index, bool on);
    void LandCoins();

    std::vector<std::pair<DailyRewardItem::RewardType, int>> rewardList;
    std::vector<float> chances;
    int rewardIndex = -1;
    float spinAngle = 0.0f;
    bool alreadySpinned = false;
    bool isSpinPlaying = false;
    // The coins of the spin under way that the counters do not show yet.
    int coinsInFlight = 0;
};
