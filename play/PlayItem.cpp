#include "play/PlayItem.h"

#include "data/Wallet.h"
#include "data/WalletItem.h"
#include "data/schema/DataContainer.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/TextMesh.h"
#include "foundation/AppConfig.h"

#include <string>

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

void ShowObject(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) {
        o->SetActive(shown);
    }
}

} // namespace

void PlayItem::Init() {
    // Every level start enters the overlay again without leaving it: end what the last entry began.
    Release();
    onLureEffect = false;
    isItemUnlocked = SavedUnlockState(id);
    AppConfig::LogNor("+++++++++++++++++++++++++++++++++++++id : " + id +
                      ", isUnlocked:" + (isItemUnlocked ? "True" : "False"));
    Kelpwise::Wallet::itemChangedCallback += engine::Delegate<const Kelpwise::WalletItem&, int>::Method(
        this, &PlayItem::OnWalletItemChanged, "OnWalletItemChanged");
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
    Kelpwise::Wallet::itemChangedCallback -= engine::Delegate<const Kelpwise::WalletItem&, int>::Method(
        this, &PlayItem::OnWalletItemChanged, "OnWalletItemChanged");
    StopTimer();
}

void PlayItem::PlaySelectParticle() {
    if (engine::ParticleSystem* particle = selectParticle.Get()) {
        if (particle->isPlaying()) {
            particle->Stop();
        }
        particle->Play();
    }
}

void PlayItem::OnWalletItemChanged(const Kelpwise::WalletItem& item, int /*change*/) {
    if (item.id == id) {
        SetItemUI();
    }
}

void PlayItem::SetItemUI() {
    ShowObject(lockedRoot, !isItemUnlocked);
    ShowObject(badgeRoot, isItemUnlocked);
    // Before a wallet is loaded nothing is held.
    const int count = Kelpwise::Wallet::IsValid() ? Kelpwise::Wallet::GetItemCount(id) : 0;
    // A refresh hides the lure without clearing its flag: it comes back only after the next input and 9 s more.
    ShowObject(lureEffect, false);
    ShowObject(amountRoot, count > 0);
    if (engine::TextMesh* text = amountText.Get()) {
        text->SetText(std::to_string(count));
    }
    ShowObject(plusRoot, count <= 0);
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
