#pragma once
// Only a tile that lies wholly inside the pack map row's drag area takes taps: one cut by the screen's edge is
// dragged, not opened, and no tap box reaches past the screen. Checked after every frame's scrolling.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/BoxCollider.h"

class RowTapWindow : public engine::Behaviour {
public:
    RowTapWindow() = default;
    RowTapWindow(const RowTapWindow&) = default;

    engine::Ref<engine::BoxCollider> area;
    std::vector<engine::Ref<engine::BoxCollider>> tiles;

protected:
    void LateUpdate() override;
};
