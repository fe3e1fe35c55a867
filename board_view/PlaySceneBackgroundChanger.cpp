/*
 * Applies a pack's theme to the play screen: SetBackground fetches the theme, sets the fog, then
 * tints the sprites that Group returns for each position in the theme's colour list. The cases of
 * Group must therefore keep the order of PlaySceneColors.
 */
#include "board_view/PlaySceneBackgroundChanger.h"

#include "board_view/ThemeManager.h"

PlaySceneBackgroundChanger::SpriteGroup PlaySceneBackgroundChanger::Group(int colorIndex) const {
    switch (colorIndex) {
    case 0:
        return {outerBG};
    case 1:
        return bg1;
    case 2:
        return bg2;
    case 3:
        return {bg3};
    case 4:
        return bg4;
    case 5:
        return grassSet1;
    case 6:
        return grassSet2;
    default:
        return {};
    }
}

void PlaySceneBackgroundChanger::SetBackground(int packIndex) {
    ThemeManager* manager = ThemeManager::Instance();
    const RiZadezadTheme* theme = manager != nullptr ? manager->GetTheme(packIndex) : nullptr;
    if (theme == nullptr)
        return;
    for (const auto& fog : fogObject)
        if (fog)
            fog->SetActive(packIndex != kFoglessPack);
    const std::vector<engine::Color> colors = theme->PlaySceneColors();
    // Index 0 tints outerBG alone, index 5 the sprites of grassSet1; empty references are skipped.
    for (std::size_t i = 0; i < colors.size(); ++i)
        for (const auto& sprite : Group(static_cast<int>(i)))
            if (sprite)
                sprite->SetColor(colors[i]);
    if (engine::GameObject* decoration = theme->PlaySceneObject())
        decoration->SetActive(true);
}
