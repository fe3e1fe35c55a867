/*
 * Draws the heart popup from VoHeartManager's state and sells hearts through VoCoinManager and
 * rewarded videos, keeping only the refill flag for itself. Entering subscribes UpdateDisplay to
 * the shared heart timer event and leaving removes it. UpdateDisplay ends in SetButtonStates,
 * which also runs after a sale, so the buttons follow both the timer and the purchases. The coin
 * handlers test the press state, full hearts and the coin balance before they spend and grant
 * inside one SaveScope.
 */
#include "economy/VoHeartPopupHandler.h"

#include "economy/VoCoinManager.h"
#include "economy/VoHeartManager.h"
#include "economy/VoStorePopupHandler.h"
#include "engine/storage/SaveScope.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider.h"
#include "foundation/AppConfig.h"
#include "foundation/VoKWSoundHelper.h"
#include "game_helpers/CommonFunc.h"
#include "platform/FirebaseControl.h"
#include "platform/VAZizAdLoadRewarded.h"
#include "scene_framework/VoScene.h"

#include <string>

namespace {
// Subscribing and unsubscribing both build their delegate here, so the removal names the same
// handler and method as the addition.
engine::Delegate<> DisplayUpdate(VoHeartPopupHandler* handler) {
    return engine::Delegate<>::Method(handler, &VoHeartPopupHandler::UpdateDisplay, "UpdateDisplay");
}
void EnableCollider(engine::Component* part, bool enabled) {
    if (part == nullptr)
        return;
    if (auto* collider = part->gameObject()->GetComponent<engine::BoxCollider>())
        collider->SetEnabled(enabled);
}
// The colour-bearing part of the object and of each direct child at the alpha, their colours kept.
void SetAlphaWithChildren(engine::GameObject* object, float alpha) {
    const auto apply = [alpha](engine::GameObject* o) {
        if (engine::IColorTarget* target = CommonFunc::FindColoredObject(o)) {
            engine::Color color = target->GetColor();
            color.a = alpha;
            target->SetColor(color);
        }
    };
    apply(object);
    for (int i = 0; i < object->transform()->childCount(); ++i)
        apply(object->transform()->GetChild(i)->gameObject());
}
} // namespace

VoHeartPopupHandler::VoHeartPopupHandler() {
    AnswerMessage("DoDataExchange", &VoHeartPopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoHeartPopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoHeartPopupHandler::OnLeavePopup);
    AnswerMessage("OnEscape", &VoHeartPopupHandler::OnEscape);
}

void VoHeartPopupHandler::OnEnterPopup(const engine::Variant& /*param*/) {
    VoKWSoundHelper::Play("popup_in");
    // Once, however often the popup is entered without leaving.
    Unsubscribe();
    VoHeartManager::onHeartTimeElapsed += DisplayUpdate(this);
    // Drawn at once, since the next timer event can be up to a second away.
    UpdateDisplay();
    AppConfig::LogTog("VoHeartPop");
}

void VoHeartPopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
    Unsubscribe();
}

void VoHeartPopupHandler::OnEscape() {
    VoScene::ClosePopup(kPopupName, engine::Variant());
}

void VoHeartPopupHandler::Unsubscribe() {
    VoHeartManager::onHeartTimeElapsed -= DisplayUpdate(this);
}

// During an unlimited period both heart timers raise the event, so this can run twice a second; it
// sets the parts from the current state, so an extra run changes nothing.
void VoHeartPopupHandler::UpdateDisplay() {
    const bool unlimited = VoHeartManager::IsUnlimitedOn();
    // IsHeartMaximum is also true during an unlimited period, so that case is taken out: the
    // normal group stays up, with MAX and the period's clock.
    const bool full = !unlimited && VoHeartManager::IsHeartMaximum();
    if (engine::GameObject* root = fullHeartRoot.Get())
        root->SetActive(full);
    if (engine::GameObject* root = normalHeartRoot.Get())
        root->SetActive(!full);
    if (engine::TextMesh* text = heartCountText.Get())
        text->SetText(unlimited ? std::string("MAX") : std::to_string(VoHeartManager::GetHeartCount()));
    if (engine::TextMesh* text = normalHeartText.Get())
        text->SetText(unlimited ? "REMAINING TIME" : "TIME TO NEXT HEART");
    if (engine::TextMesh* text = heartTimeText.Get())
        text->SetText(VoHeartManager::GetRemainTimeString());
    // The timer may have filled the hearts since the last look.
    SetButtonStates();
}

void VoHeartPopupHandler::SetButtonStates() {
    // Unlike the group choice in UpdateDisplay, full here includes an unlimited period, when
    // GainHeart adds nothing.
    const bool full = VoHeartManager::IsHeartMaximum();
    EnableCollider(freeBtn.Get(), !full);
    EnableCollider(coinBtn.Get(), !full);
    if (engine::Sprite* base = freeBtn.Get()) {
        // The free button's colour goes to all seven parts, so the coin button takes its tint too.
        // Alpha is set both ways, 0.4 or 1, because the colour read back may still be dimmed from
        // the last call.
        engine::Color color = base->GetColor();
        color.a = full ? kDimmedAlpha : 1.0f;
        engine::IColorTarget* const parts[] = {freeBtn.Get(), freeBtnIcon.Get(), freeBtnText.Get(), freeBtnAd.Get(),
                                               coinBtn.Get(), coinBtnIcon.Get(), coinBtnText.Get()};
        for (engine::IColorTarget* part : parts) {
            if (part != nullptr)
                part->SetColor(color);
        }
    }
    if (engine::ToolkitButton* refill = refillBtn.Get()) {
        const bool live = !full && !refillBought_;
        EnableCollider(refill, live);
        SetAlphaWithChildren(refill->gameObject(), live ? 1.0f : kDimmedAlpha);
    }
}

// freeBtn and coinBtn are sprites, so the press state is looked up on a ToolkitButton of the same
// object; without one the button counts as not pressed.
bool VoHeartPopupHandler::IsPressed(engine::GameObject* button) {
    auto* item = button != nullptr ? button->GetComponent<engine::ToolkitButton>() : nullptr;
    return item != nullptr && item->isPressed();
}

// Plays the tap sound itself, so a caller that gets true just returns.
bool VoHeartPopupHandler::RefuseWhileFull() const {
    if (!VoHeartManager::IsHeartMaximum())
        return false;
    VoKWSoundHelper::Play("button_common");
    return true;
}

void VoHeartPopupHandler::OnClickClose() {
    if (VoScene::IsPopupShowing() || (closeBtn.Get() != nullptr && closeBtn->isPressed()))
        return;
    VoKWSoundHelper::Play("button_common");
    VoScene::ClosePopup(kPopupName, engine::Variant());
}

void VoHeartPopupHandler::OnClickVideoOne() {
    if (IsPressed(freeBtn.Get() != nullptr ? freeBtn->gameObject() : nullptr))
        return;
    VoKWSoundHelper::Play("button_common");
    // The reward pays even when it arrives after the popup has closed.
    GoogleMobAds::VAZizAdLoadRewarded::Instance().ShowMobAd([self = engine::Ref<VoHeartPopupHandler>(this)] {
        {
            // Paid the moment the video has earned it, in one commit.
            engine::SaveScope reward;
            VoHeartManager::GainHeart(1);
        }
        FirebaseControl::Instance()->EventVideoRefillEnergy();
        // The payment above does not use the handler; only the button update does, and it is
        // skipped when the handler is gone.
        if (VoHeartPopupHandler* handler = self.Get())
            handler->SetButtonStates();
    });
}

void VoHeartPopupHandler::OnClickCoinOne() {
    if (IsPressed(coinBtn.Get() != nullptr ? coinBtn->gameObject() : nullptr) || RefuseWhileFull())
        return;
    if (!VoCoinManager::HasEnoughCoin(COIN_ONE_PRICE)) {
        VoScene::ShowPopup(VoStorePopupHandler::kPopupName);
        VoKWSoundHelper::Play("button_common");
        return;
    }
    {
        // The coins and the heart reach the disk in one commit, or neither does.
        engine::SaveScope purchase;
        VoCoinManager::Use(COIN_ONE_PRICE, "Heart_refill");
        VoHeartManager::GainHeart(1);
        // The commit comes before the choice of sound, so the sale sound is heard only when the
        // purchase was saved.
        VoKWSoundHelper::Play(purchase.Commit() ? "button_buy" : "button_common");
    }
    SetButtonStates();
    FirebaseControl::Instance()->EventGoldenCoinRefillEnergy();
}

void VoHeartPopupHandler::OnClickRefill() {
    if (VoScene::IsPopupShowing() || (refillBtn.Get() != nullptr && refillBtn->isPressed()))
        return;
    if (refillBought_ || RefuseWhileFull())
        return;
    if (!VoCoinManager::HasEnoughCoin(FULL_REFILL_PRICE)) {
        VoScene::ShowPopup(VoStorePopupHandler::kPopupName);
        VoKWSoundHelper::Play("button_common");
        return;
    }
    // Nothing in this class clears the flag, so the refill stays dimmed for the life of this
    // handler, even after hearts are spent again.
    refillBought_ = true;
    {
        engine::SaveScope purchase;
        VoCoinManager::Use(FULL_REFILL_PRICE, "Heart_refill");
        // GainHeart cuts the amount to the free room: with 3 hearts of 5 it adds 2, with 0 of 6 it
        // adds 5. The price is the same either way.
        VoHeartManager::GainHeart(5);
        VoKWSoundHelper::Play(purchase.Commit() ? "button_buy" : "button_common");
    }
    SetButtonStates();
    FirebaseControl::Instance()->EventGameHeartBuy(2);
}
