#include "play/PlayItem.h"

#include "data/schema/DataContainer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "foundation/AppConfig.h"

namespace {

bool SavedUnlockState(const std::string& id) {
    Data::Root* root = DataContainer::Data();
    return root != nullptr && root->gameData != nullptr && root->gameData->IsItemUnlocked(id);
}

// Any key, mouse button or finger that went down in this frame.
bool AnyInputDown() {
    if (engine::Input::anyKeyDown() || engine::Input::GetMouseButtonDown(0) || engine::Input::GetMouseButtonDown(1) ||
        engine::Input::GetMouseButtonDown(2)) {
        return true;
    }
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::TouchPhase phase = engine::Input::GetTouch(i).phase;
        if (phase == engine::TouchPhase::Began || phase == engine::TouchPhase::Ended) {
            return true; // a finger that went down and up within the frame reads as Ended
        }
    }
    return false;
}

} // namespace

void PlayItem::Init() {
    onWaitTimer = false;
    onLureEffect = false;
    StopCoroutine(waitTimer_);
    isItemUnlocked = SavedUnlockState(id);
    AppConfig::LogNor("+++++++++++++++++++++++++++++++++++++id : " + id +
                      ", isUnlocked:" + (isItemUnlocked ? "True" : "False"));
    SetItemUI();
    if (id == "hint" && isItemUnlocked) {
        StartWaitTimer();
    }
}

void PlayItem::UpdateItem(bool force) {
    if (force) {
        isItemUnlocked = true;
        if (id == "hint" && !IsWaitTimerRunning()) {
            StartWaitTimer();
        }
    } else {
        isItemUnlocked = SavedUnlockState(id);
    }
    SetItemUI();
}

void PlayItem::StopTimer() {
    onWaitTimer = false;
    StopCoroutine(waitTimer_);
    waitTimer_ = {};
}

void PlayItem::Release() {
    StopTimer();
}

void PlayItem::SetItemUI() {
    if (engine::GameObject* locked = lockedRoot.Get()) {
        locked->SetActive(!isItemUnlocked);
    }
    // A refresh hides the lure without clearing its flag: it comes back only after the next input and 9 s more.
    if (engine::GameObject* lure = lureEffect.Get()) {
        lure->SetActive(false);
    }
}

void PlayItem::StartWaitTimer() {
    idleTime_ = 0.0f;
    if (!gameObject()->activeInHierarchy()) {
        return; // nothing counts on a hidden button; the next Init or forced unlock starts it
    }
    onWaitTimer = true;
    waitTimer_ = StartCoroutine(WaitTimerRoutine());
}

engine::Routine PlayItem::WaitTimerRoutine() {
    idleTime_ = 0.0f;
    while (onWaitTimer) {
        if (AnyInputDown()) {
            idleTime_ = 0.0f;
            if (onLureEffect) {
                onLureEffect = false;
                if (engine::GameObject* lure = lureEffect.Get()) {
                    lure->SetActive(false);
                }
            }
        } else {
            idleTime_ += engine::Time::deltaTime();
            if (idleTime_ > kIdleLureSeconds && !onLureEffect) {
                onLureEffect = true;
                if (engine::GameObject* lure = lureEffect.Get()) {
                    lure->transform()->SetLocalScale(engine::Vector3::one());
                    lure->SetActive(true);
                }
            }
        }
        co_await engine::NextFrame();
    }
}
