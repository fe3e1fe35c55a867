#pragma once
// The pack screen's layered backdrop, tinted by the pack's theme: nine colour groups (the outer background, six
// tree layers, two pin lights), each drawn at its own fixed opacity whatever the theme's alpha.
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class VoBackgroundChanger : public engine::Behaviour {
public:
    using SpriteGroup = std::vector<engine::Ref<engine::Sprite>>;

    VoBackgroundChanger() = default;
    VoBackgroundChanger(const VoBackgroundChanger&) = default;

    // Every sprite of colour group i takes the theme's pack-screen colour i with the opacity alphaSet[i]. An
    // unknown pack changes nothing (logged by the theme manager).
    void SetBackground(int packIndex);
    // The sprites of colour index 0 to 8; an empty group for any other index.
    SpriteGroup Group(int colorIndex) const;

    engine::Ref<engine::Sprite> outerBG;
    SpriteGroup treeLayer1, treeLayer2, treeLayer3, treeLayer4, treeLayer5, treeLayer6;
    SpriteGroup pinLight, pinLight2;
    std::array<float, 9> alphaSet{1.0f, 0.6f, 0.8f, 0.85f, 0.9f, 1.0f, 1.0f, 1.0f, 1.0f};
};
