#pragma once
// The hearts counter of the top bars: the heart count (or "MAX" during an unlimited period) and the refill clock,
// and a tap opens the heart popup. While it is enabled on a loaded wallet it follows the heart timers' every-second
// tick; one enabled before the wallet is loaded shows nothing new and follows nothing until it is enabled again.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class TextMesh;
}

class HeartViewItem : public engine::Behaviour {
public:
    static constexpr const char* kHeartPopup = "HeartPopup";

    HeartViewItem() = default;
    HeartViewItem(const HeartViewItem&) = default;

    // The count at the large scale, or "MAX" at the plain one while hearts are unlimited; then the clock.
    void OnHeartTimeElapsed();
    // "button_common", then the heart popup opened from the top bar.
    void OnClickItem();

    // Set by the layout.
    engine::Ref<engine::TextMesh> heartCountText;
    engine::Ref<engine::TextMesh> heartTimeText;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
