#pragma once
// One booster button of the play overlay ("hint", "bomb", "shuffle" or "timer"): locked until its lesson is
// cleared or a level forces it unlocked. The hint button keeps an idle timer: after more than 9 s without a key
// or a touch its lure shows, and the next input hides it again.
//
// The wallet count, badge and plus marks of a button come with the play scene; this form holds the lock state.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>

namespace engine {
class GameObject;
}

class PlayItem : public engine::Behaviour {
public:
    static constexpr float kIdleLureSeconds = 9.0f;

    PlayItem() = default;
    PlayItem(const PlayItem&) = default;

    // Set by the layout.
    std::string id;
    engine::Ref<engine::GameObject> lockedRoot; // shown while locked
    engine::Ref<engine::GameObject> lureEffect; // optional: the idle lure of the hint button

    bool onWaitTimer = false;
    bool onLureEffect = false;
    bool isItemUnlocked = false;

    const std::string& Id() const { return id; }
    // At the overlay's entry: the saved unlock state, the look, and the hint's idle timer when unlocked.
    void Init();
    // With force the button is unlocked (and a hint button starts its idle timer unless it runs); without, the
    // saved unlock state is read again.
    void UpdateItem(bool force);
    // Ends the idle timer.
    void StopTimer();
    // At the overlay's exit.
    void Release();
    bool IsWaitTimerRunning() const { return onWaitTimer && waitTimer_.IsRunning(); }
    // The idle time counted so far by the timer.
    float IdleTime() const { return idleTime_; }

private:
    void SetItemUI();
    void StartWaitTimer();
    engine::Routine WaitTimerRoutine();

    engine::Coroutine waitTimer_;
    float idleTime_ = 0.0f;
};
