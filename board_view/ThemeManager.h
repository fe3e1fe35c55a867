#pragma once
// The themes of the packs by pack index, a scene singleton of "Play". Its themes are scene objects under it,
// built from the settings asset "Themes" (assets/settings/README.md) by BuildThemes.
#include <string>
#include <tuple>
#include <vector>

#include "board_view/RiZadezadTheme.h"
#include "engine/core/Ref.h"
#include "engine/storage/JsonUtility.h"
#include "foundation/SingletonVexBehaviour.h"

// One pack's theme as the settings asset writes it: colours "#RRGGBB" or "#RRGGBBAA".
struct ThemeSource {
    std::string name;
    std::string title;
    // Nine colours of the pack screen and seven of the play screen, in colour-index order.
    std::vector<std::string> package;
    std::vector<std::string> play;
    // The play screen's decoration: a frame of "atlases/hud" repeated along the screen's edges, in one colour.
    std::string decoration;
    std::string decorationColor;
    // The reward picture's frame name, "reward_<outfit name>".
    std::string reward;
    static constexpr auto Fields() {
        return std::make_tuple(
            engine::JsonMember("name", &ThemeSource::name), engine::JsonMember("title", &ThemeSource::title),
            engine::JsonMember("package", &ThemeSource::package), engine::JsonMember("play", &ThemeSource::play),
            engine::JsonMember("decoration", &ThemeSource::decoration),
            engine::JsonMember("decorationColor", &ThemeSource::decorationColor),
            engine::JsonMember("reward", &ThemeSource::reward));
    }
};

// The settings asset "Themes": one theme per pack, in pack order.
struct ThemeSettings {
    std::vector<ThemeSource> themes;
    static constexpr auto Fields() { return std::make_tuple(engine::JsonMember("themes", &ThemeSettings::themes)); }
};

class ThemeManager : public SingletonVexBehaviour<ThemeManager> {
public:
    static constexpr const char* kSettingsName = "Themes";

    // Set in the scene, indexed by pack index.
    std::vector<engine::Ref<RiZadezadTheme>> themes;

    // Nothing to prepare: the themes are set in the scene. The director calls it when it starts.
    static void Initialize() {}
    // The theme at that pack index; null with an error for an index outside the themes set in the scene.
    RiZadezadTheme* GetTheme(int index) const;

    // Makes one theme object (with its hidden decoration) under this component's object per theme of the
    // settings, in order, and sets `themes` to them. A colour that does not read, or a missing one, is logged and
    // drawn white.
    void BuildThemes(const ThemeSettings& settings);
    // The same from the settings asset "Themes" (logged, no themes, when it is missing).
    void BuildThemes();
};
