/*
 * Draws the heart count and refill clock and keeps them current through the heart manager's event.
 * Enabling draws once and subscribes, and disabling unsubscribes, so the event doesn't keep
 * calling a disabled item.
 */
#include "screens/HeartViewItem.h"

#include "data/Wallet.h"
#include "economy/VoHeartManager.h"
#include "engine/core/Delegate.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/VoScene.h"

#include <string>

namespace {

// "MAX" is three letters against one or two digits, so it shows at the plain size.
constexpr engine::Vector3 kMaxScale{1.0f, 1.0f, 1.0f};
constexpr engine::Vector3 kCountScale{1.8f, 1.8f, 1.0f};

// Adding and removing both build their delegate here, so the one removed matches the one added.
engine::Delegate<> HeartUpdate(HeartViewItem* item) {
    return engine::Delegate<>::Method(item, &HeartViewItem::OnHeartTimeElapsed, "HeartViewItem.OnHeartTimeElapsed");
}

} // namespace

void HeartViewItem::OnEnable() {
    if (!Kelpwise::Wallet::IsValid())
        return;
    // Drawn at once, so that the texts aren't stale until the next tick.
    OnHeartTimeElapsed();
    // Never twice, however the enables and disables fall.
    VoHeartManager::onHeartTimeElapsed -= HeartUpdate(this);
    VoHeartManager::onHeartTimeElapsed += HeartUpdate(this);
}

void HeartViewItem::OnDisable() {
    VoHeartManager::onHeartTimeElapsed -= HeartUpdate(this);
}

void HeartViewItem::OnHeartTimeElapsed() {
    if (engine::TextMesh* count = heartCountText.Get()) {
        if (VoHeartManager::IsUnlimitedOn()) {
            count->SetText("MAX");
            // Each branch sets the scale because both use the same text object; otherwise a count
            // shown after "MAX" would stay at 1.0 instead of 1.8.
            count->transform()->SetLocalScale(kMaxScale);
        } else {
            count->SetText(std::to_string(VoHeartManager::GetHeartCount()));
            count->transform()->SetLocalScale(kCountScale);
        }
    }
    if (engine::TextMesh* clock = heartTimeText.Get())
        clock->SetText(VoHeartManager::GetRemainTimeString());
}

void HeartViewItem::OnClickItem() {
    VoKWSoundHelper::Play("button_common");
    VoScene::ShowPopup(kHeartPopup, engine::Variant(std::string("Overlay")));
}
