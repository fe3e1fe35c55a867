#pragma once
// The stars counter of the top bars: a star with a count that nothing writes; neither an update nor a tap does
// anything.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class TextMesh;
}

class StarViewItem : public engine::Behaviour {
public:
    StarViewItem() = default;
    StarViewItem(const StarViewItem&) = default;

    void OnUpdateStar();
    void OnClickStar();

    // Set by the layout; shows what the layout put there.
    engine::Ref<engine::TextMesh> starCountText;
};
