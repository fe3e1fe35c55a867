#include "economy/VoStoreItem.h"

#include "economy/DailyRewardItem.h"
#include "economy/VoCoinManager.h"
#include "economy/VoDailyRewardReceivePopupHandler.h"
#include "economy/VoHeartManager.h"
#include "economy/VoStorePopupHandler.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/SaveScope.h"
#include "foundation/AppConfig.h"
#include "foundation/VoKWSoundHelper.h"
#include "platform/FirebaseControl.h"
#include "platform/VAZizAdLoadRewarded.h"
#include "scene_framework/VoScene.h"

namespace {
template <class T> void SetAlpha(T* part, float alpha) {
    engine::Color color = part->GetColor();
    color.a = alpha;
    part->SetColor(color);
}
} // namespace

float VoStoreItem::UnlimitedSeconds(const std::string& id) {
    if (id == kHeartRefill)
        return 0.0f;
    if (id == kHeartOneDay)
        return 86400.0f;
    if (id == kHeartThreeDays)
        return 259200.0f;
    if (id == kHeartSevenDays)
        return 604800.0f;
    return -1.0f;
}

void VoStoreItem::OnClickItem() {
    switch (type) {
    case Type::AD_COIN: {
        VoKWSoundHelper::Play("button_common");
        // The coins are paid the moment the video has earned them, also when the store has closed meanwhile; the
        // "received" popup only shows what is already kept.
        GoogleMobAds::VAZizAdLoadRewarded::Instance().ShowMobAd([where = "Store_" + id] {
            FirebaseControl::Instance()->EventGameWatchVideoGetCion();
            engine::SaveScope reward;
            VoCoinManager::Add(kAdCoinAmount, where);
            if (!reward.Commit())
                return; // the player has been told that the coins could not be saved
            VoScene::ShowPopup(VoDailyRewardReceivePopupHandler::kPopupName,
                               engine::Variant(engine::VariantArray{engine::Variant(DailyRewardItem::RewardType::COIN),
                                                                    engine::Variant(kAdCoinAmount)}));
        });
        return;
    }
    case Type::AD_HEART:
        return;
    case Type::COIN:
        break;
    }
    const float unlimited = UnlimitedSeconds(id);
    if (unlimited < 0.0f) {
        AppConfig::LogError("VoStoreItem: unknown store item \"" + id + "\"; nothing is sold");
        VoKWSoundHelper::Play("button_common");
        return;
    }
    // Hearts bought while they are full would be lost.
    const bool hearts = unlimited == 0.0f;
    if ((hearts && VoHeartManager::IsHeartMaximum()) || !VoCoinManager::HasEnoughCoin(price)) {
        VoKWSoundHelper::Play("button_common");
        return;
    }
    // The coins and what they buy reach the disk in one commit, or neither does.
    engine::SaveScope purchase;
    VoCoinManager::Use(price, "Store_" + id);
    if (hearts) {
        bought_ = true;
        VoHeartManager::GainHeart(6);
    } else {
        VoHeartManager::ActivateUnlimitedHeart(unlimited);
    }
    // A purchase that could not be kept sounds no sale; the player has been told.
    VoKWSoundHelper::Play(purchase.Commit() ? "button_buy" : "button_common");
    if (auto* store = gameObject()->GetComponentInParent<VoStorePopupHandler>())
        store->SetStoreItems(store->gameObject());
    else
        SetUI();
}

void VoStoreItem::SetUI() {
    switch (type) {
    case Type::AD_COIN:
        Activate(true);
        return;
    case Type::AD_HEART:
        Activate(!VoHeartManager::IsHeartMaximum());
        return;
    case Type::COIN:
        if (id == kHeartRefill)
            Activate(!bought_ && !VoHeartManager::IsHeartMaximum());
        return;
    }
}

void VoStoreItem::Activate(bool live) {
    engine::GameObject* button = btn.Get();
    if (button == nullptr)
        return;
    if (auto* collider = button->GetComponent<engine::BoxCollider>())
        collider->SetEnabled(live);
    const float alpha = live ? 1.0f : kDimmedAlpha;
    for (engine::Sprite* sprite : button->GetComponentsInChildren<engine::Sprite>(true))
        SetAlpha(sprite, alpha);
    for (engine::TextMesh* text : button->GetComponentsInChildren<engine::TextMesh>(true))
        SetAlpha(text, alpha);
}
