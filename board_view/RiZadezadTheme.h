#pragma once
// The visual theme of one pack, a scene object of "Play" under the theme manager: the colours of the pack screen's
// and the play screen's layered backdrops, the title colour, the play screen's decoration of the pack and the
// picture of the outfit that the pack's collection rewards.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Data {
class CharacterItem;
}

class RiZadezadTheme : public engine::Behaviour {
public:
    // The pack screen's colours, in colour-index order.
    struct PackageColorSet {
        engine::Color bg, layer1, layer2, layer3, layer4, layer5, layer6, pinLight1, pinLight2;
    };
    // The play screen's colours, in colour-index order.
    struct PlayColorSet {
        engine::Color outerBG, bg1, bg2, bg3, bg4, glassSet1, glassSet2;
    };
    static constexpr int kPackageColorCount = 9;
    static constexpr int kPlayColorCount = 7;

    RiZadezadTheme() = default;
    RiZadezadTheme(const RiZadezadTheme&) = default;

    engine::Color TitleTextColor() const { return titleTextColor; }
    // New lists of the nine pack-screen and the seven play-screen colours, in colour-index order.
    std::vector<engine::Color> PackageSceneColors() const;
    std::vector<engine::Color> PlaySceneColors() const;
    engine::GameObject* PlaySceneObject() const { return playSceneObject.Get(); }
    // The outfit item named by the reward picture's name between its first and second "_" (or to its end), in the
    // loaded game data; null for a name without "_", an unknown outfit or no game data.
    Data::CharacterItem* CollectionReward() const;

    engine::Color titleTextColor = engine::Color::white();
    PackageColorSet packageColorSet;
    PlayColorSet playColorSet;
    engine::Ref<engine::GameObject> playSceneObject;
    // The name of the reward picture's frame: "reward_<outfit name>".
    std::string reward;
};
