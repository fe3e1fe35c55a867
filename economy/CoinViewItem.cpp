/*
 * Keeps a text in step with the coin balance while enabled: OnEnable writes the amount once and
 * then subscribes to VoCoinManager's coin event, and OnDisable unsubscribes. A tap plays a sound
 * and opens the store.
 */
#include "economy/CoinViewItem.h"

#include "data/Wallet.h"
#include "economy/VoCoinManager.h"
#include "engine/core/Delegate.h"
#include "engine/render/TextMesh.h"
#include "engine/text/TextFormat.h"
#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/VoScene.h"

namespace {

// Removing must name the same target, method and label as adding, so both build the delegate here.
engine::Delegate<> CoinUpdate(CoinViewItem* item) {
    return engine::Delegate<>::Method(item, &CoinViewItem::OnUpdateCoin, "CoinViewItem.OnUpdateCoin");
}

} // namespace

void CoinViewItem::OnEnable() {
    if (!Kelpwise::Wallet::IsValid())
        return;
    OnUpdateCoin();
    // Never twice, however the enables and disables fall.
    VoCoinManager::onUpdateCoin -= CoinUpdate(this);
    VoCoinManager::onUpdateCoin += CoinUpdate(this);
}

void CoinViewItem::OnDisable() {
    VoCoinManager::onUpdateCoin -= CoinUpdate(this);
}

void CoinViewItem::OnUpdateCoin() {
    if (engine::TextMesh* text = coinCountText.Get())
        text->SetText(engine::TextFormat::Format("{0:d}", VoCoinManager::DisplayedAmount()));
}

void CoinViewItem::OnClickCoin() {
    VoKWSoundHelper::Play("button_common");
    VoScene::ShowPopup(kStorePopup);
}
