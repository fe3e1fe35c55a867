#pragma once
// The play screen's layered backdrop, tinted by the pack's theme: seven colour groups (the outer background, four
// layers, two grass sets) in the theme's colours with their alpha, the fog shown on every pack but one, and the
// pack's decoration switched on.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class PlaySceneBackgroundChanger : public engine::Behaviour {
public:
    using SpriteGroup = std::vector<engine::Ref<engine::Sprite>>;
    // The pack whose play screen has no fog.
    static constexpr int kFoglessPack = 10;

    PlaySceneBackgroundChanger() = default;
    PlaySceneBackgroundChanger(const PlaySceneBackgroundChanger&) = default;

    // Tints every group with the theme's play-screen colours, shows the fog (hides it for pack 10) and shows the
    // theme's decoration; a decoration of an earlier pack stays as it is. An unknown pack changes nothing (logged
    // by the theme manager).
    void SetBackground(int packIndex);
    // The sprites of colour index 0 to 6; an empty group for any other index.
    SpriteGroup Group(int colorIndex) const;

    engine::Ref<engine::Sprite> outerBG;
    SpriteGroup bg1, bg2;
    engine::Ref<engine::Sprite> bg3;
    SpriteGroup bg4, grassSet1, grassSet2;
    std::vector<engine::Ref<engine::GameObject>> fogObject;
    // Set in the scene; not driven.
    std::vector<engine::Ref<engine::GameObject>> packageObject;
};
