/*
 * Tints the backdrop's sprite groups with the colours of a pack's theme, using the group number as
 * index into both the theme's colours and the fixed opacities.
 */
#include "board_view/VoBackgroundChanger.h"

#include "board_view/ThemeManager.h"

VoBackgroundChanger::SpriteGroup VoBackgroundChanger::Group(int colorIndex) const {
    switch (colorIndex) {
    case 0:
        return {outerBG};
    case 1:
        return treeLayer1;
    case 2:
        return treeLayer2;
    case 3:
        return treeLayer3;
    case 4:
        return treeLayer4;
    case 5:
        return treeLayer5;
    case 6:
        return treeLayer6;
    case 7:
        return pinLight;
    case 8:
        return pinLight2;
    default:
        return {};
    }
}

void VoBackgroundChanger::SetBackground(int packIndex) {
    ThemeManager* manager = ThemeManager::Instance();
    const RiZadezadTheme* theme = manager != nullptr ? manager->GetTheme(packIndex) : nullptr;
    if (theme == nullptr)
        return;
    const std::vector<engine::Color> colors = theme->PackageSceneColors();
    // Stops at the shorter list, so a theme with fewer colours leaves the remaining groups as they
    // were.
    for (std::size_t i = 0; i < colors.size() && i < alphaSet.size(); ++i) {
        // The theme's own alpha is dropped: by default group 1 is drawn at 0.6 even if its theme
        // colour is opaque.
        const engine::Color color{colors[i].r, colors[i].g, colors[i].b, alphaSet[i]};
        for (const auto& sprite : Group(static_cast<int>(i)))
            if (sprite)
                sprite->SetColor(color);
    }
}
