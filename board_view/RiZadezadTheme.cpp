/*
 * Turns the theme's named colours into lists whose position is the colour index, and finds the
 * reward outfit through a name cut out of the reward text. Readers rely on the order of the lists.
 */
#include "board_view/RiZadezadTheme.h"

#include "data/schema/DataContainer.h"

std::vector<engine::Color> RiZadezadTheme::PackageSceneColors() const {
    const PackageColorSet& c = packageColorSet;
    return {c.bg, c.layer1, c.layer2, c.layer3, c.layer4, c.layer5, c.layer6, c.pinLight1, c.pinLight2};
}

std::vector<engine::Color> RiZadezadTheme::PlaySceneColors() const {
    const PlayColorSet& c = playColorSet;
    return {c.outerBG, c.bg1, c.bg2, c.bg3, c.bg4, c.glassSet1, c.glassSet2};
}

Data::CharacterItem* RiZadezadTheme::CollectionReward() const {
    const std::size_t first = reward.find('_');
    if (first == std::string::npos)
        return nullptr;
    // "reward_abc_2" has its "_" at 6 and 10, which gives "abc"; "reward_abc" has no second one
    // and gives the rest, also "abc".
    const std::size_t second = reward.find('_', first + 1);
    const std::string name =
        reward.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    const Data::Root* root = DataContainer::Data();
    return root != nullptr ? root->GetCharacterItemWithName(name) : nullptr;
}
