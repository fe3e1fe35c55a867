#pragma once
// One booster button of the play overlay ("hint", "bomb", "shuffle" or "timer"): locked until its lesson is
// cleared or a level forces it unlocked; once unlocked its badge shows the count held in the wallet, or a plus
// when none is held (a tap then offers to buy one). The count follows every wallet change of the booster. The
// hint button keeps an idle timer: after more than 9 s without a key or a touch its lure shows, and the next
// input hides it again.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
class Sprite;
class TextMesh;
} // namespace engine

namespace Kelpwise {
struct WalletItem;
}

class PlayItem : public engine::Behaviour {
public:
    static constexpr float kIdleLureSeconds = 9.0f;

    PlayItem() = default;
    PlayItem(const PlayItem&) = default;

    // Set by the layout.
    std::string id;
    engine::Ref<engine::Sprite> itemImage;              // the booster's icon; not changed by code
    engine::Ref<engine::GameObject> lockedRoot;         // shown while locked
    engine::Ref<engine::GameObject> badgeRoot;          // shown while unlocked
    engine::Ref<engine::GameObject> amountRoot;         // shown while the wallet holds some
    engine::Ref<engine::TextMesh> amountText;           // the count held
    engine::Ref<engine::GameObject> plusRoot;           // shown while the wallet holds none
    engine::Ref<engine::GameObject> lureEffect;         // optional: the idle lure of the hint button
    engine::Ref<engine::ParticleSystem> selectParticle; // played when a held booster is used
    std::vector<int> itemTutorialIndex;                 // not used

    bool onWaitTimer = false;
    bool onLureEffect = false;
    bool isItemUnlocked = false;

    const std::string& Id() const { return id; }
    // At the overlay's entry: what a Release ends first (so entries never stack wallet subscriptions), then the
    // saved unlock state, the wallet subscription, the look, and the hint's idle timer when unlocked.
    void Init();
    // With force the button is unlocked (and a hint button starts its idle timer unless it runs); without, the
    // saved unlock state is read again.
    void UpdateItem(bool force);
    // Ends the idle timer.
    void StopTimer();
    // At the overlay's exit: the wallet subscription and the idle timer end.
    void Release();
    // Plays the select burst from its start.
    void PlaySelectParticle();
    bool IsWaitTimerRunning() const { return onWaitTimer && waitTimer_.IsRunning(); }
    // The idle time counted so far by the timer.
    float IdleTime() const { return idleTime_; }

private:
    void SetItemUI();
    void OnWalletItemChanged(const Kelpwise::WalletItem& item, int change);
    void StartWaitTimer();
    engine::Routine WaitTimerRoutine();

    engine::Coroutine waitTimer_;
    float idleTime_ = 0.0f;
};
