#pragma once
// The coin counter of the top bars and the clear popup: shows the balance and opens the store when tapped. While it
// is enabled on a loaded wallet it follows every coin change; a counter enabled before the wallet is loaded shows
// nothing new and follows nothing until it is enabled again.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class TextMesh;
}

class CoinViewItem : public engine::Behaviour {
public:
    static constexpr const char* kStorePopup = "StorePopup";

    CoinViewItem() = default;
    CoinViewItem(const CoinViewItem&) = default;

    // The balance less the coins still in flight (VoCoinManager::DisplayedAmount), in plain decimal.
    void OnUpdateCoin();
    // "button_common", then the store.
    void OnClickCoin();

    // Set by the layout.
    engine::Ref<engine::TextMesh> coinCountText;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
