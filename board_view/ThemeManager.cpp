/*
 * Keeps the pack themes and can build them from settings. BuildThemes makes an object for each
 * settings entry, reads its colour texts through ColorsOf, ColorOf and ParseColor, adds the pieces
 * from BuildDecoration and appends the theme, so that its position in the list is its pack index
 * for GetTheme. Unreadable colour text does not stop a build: white takes its place and the colour
 * lists keep their fixed length.
 */
#include "board_view/ThemeManager.h"

#include <array>
#include <optional>
#include <string>

#include "engine/core/Color32.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/storage/Resources.h"

namespace {

// Where the decoration's pieces sit on the play screen (720 x 1280 design pixels, 100 to the unit, origin at the
// centre), their size and tilt: along the lower and upper edges, clear of the board.
struct DecorationPiece {
    // Relative to the decoration's own object, which supplies the depth.
    engine::Vector3 position;
    float scale;
    float rotation;
};
constexpr std::array<DecorationPiece, 6> kDecoration{{
    {{-3.05f, -5.75f, 0.0f}, 1.1f, 12.0f},
    {{-2.15f, -6.05f, 0.0f}, 0.7f, -20.0f},
    {{2.2f, -6.0f, 0.0f}, 0.8f, 25.0f},
    {{3.1f, -5.6f, 0.0f}, 1.2f, -8.0f},
    {{-3.2f, 5.55f, 0.0f}, 0.6f, 30.0f},
    {{3.15f, 5.45f, 0.0f}, 0.75f, -28.0f},
}};
// Behind the board, in front of the backdrop's layers.
constexpr float kDecorationDepth = 60.0f;

// The value 0 to 15 of a hex digit in either case, or -1 for another character, which makes
// ParseColor reject the text.
int Hex(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Takes "#" with six or eight hex digits and gives no value for other text. The two accepted
// lengths are odd, so after the "#" the digits come in pairs and text[i + 1] stays in range.
std::optional<engine::Color> ParseColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour.
    std::array<std::uint8_t, 4> channels{0, 0, 0, 255};
    // In "#FF8000" the pairs at 1, 3 and 5 give 255, 128 and 0.
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        const int hi = Hex(text[i]);
        const int lo = Hex(text[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        channels[c] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return engine::Color32(channels[0], channels[1], channels[2], channels[3]).ToColor();
}

// The `where` text serves only the log line, so that a wrong entry can be found in the settings.
engine::Color ColorOf(const std::string& text, const std::string& where) {
    if (auto color = ParseColor(text))
        return *color;
    engine::Log::Error("ThemeManager: " + where + " \"" + text + "\" is not a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return engine::Color::white();
}

// Returns exactly `count` colours: a short list is filled up with white and extra entries are
// ignored, both with a log line. BuildThemes indexes the result without a check of its own and
// depends on this length.
std::vector<engine::Color> ColorsOf(const std::vector<std::string>& texts, std::size_t count,
                                    const std::string& where) {
    if (texts.size() != count)
        engine::Log::Error("ThemeManager: " + where + " has " + std::to_string(texts.size()) + " colours, not " +
                           std::to_string(count));
    std::vector<engine::Color> colors;
    for (std::size_t i = 0; i < count; ++i)
        colors.push_back(i < texts.size() ? ColorOf(texts[i], where + " colour " + std::to_string(i))
                                          : engine::Color::white());
    return colors;
}

engine::GameObject* BuildDecoration(const ThemeSource& source, engine::Transform* parent, const std::string& where) {
    engine::GameObject* decoration = engine::GameObject::Create("playSceneObject", parent);
    // Stays hidden until PlaySceneBackgroundChanger::SetBackground switches it on for its pack.
    decoration->SetActive(false);
    decoration->transform()->SetLocalPosition({0.0f, 0.0f, kDecorationDepth});
    const auto atlas = engine::SpriteCollection::Get("atlases/hud");
    const engine::Color color = ColorOf(source.decorationColor, where + " decorationColor");
    for (std::size_t i = 0; i < kDecoration.size(); ++i) {
        const DecorationPiece& piece = kDecoration[i];
        engine::GameObject* object = engine::GameObject::Create("piece" + std::to_string(i), decoration->transform());
        object->transform()->SetLocalPosition(piece.position);
        object->transform()->SetLocalScale({piece.scale, piece.scale, 1.0f});
        object->transform()->SetLocalEulerAngles({0.0f, 0.0f, piece.rotation});
        auto* sprite = object->AddComponent<engine::Sprite>();
        // Without the atlas or a frame name the piece is still created, placed and coloured, but
        // gets no frame.
        if (atlas != nullptr && !source.decoration.empty())
            sprite->SetSprite(atlas, source.decoration);
        sprite->SetColor(color);
    }
    return decoration;
}

} // namespace

// An index in range can still give null when its reference is empty, so callers check the result
// in either case.
RiZadezadTheme* ThemeManager::GetTheme(int index) const {
    if (index < 0 || index >= static_cast<int>(themes.size())) {
        engine::Log::Error("ThemeManager.GetTheme: no theme at pack index " + std::to_string(index) + " (" +
                           std::to_string(themes.size()) + " set)");
        return nullptr;
    }
    return themes[static_cast<std::size_t>(index)].Get();
}

void ThemeManager::BuildThemes(const ThemeSettings& settings) {
    // The list starts empty so that the first theme appended lands at pack index 0.
    themes.clear();
    for (std::size_t pack = 0; pack < settings.themes.size(); ++pack) {
        const ThemeSource& source = settings.themes[pack];
        const std::string where = "theme " + std::to_string(pack) + " (" + source.name + ")";
        engine::GameObject* object = engine::GameObject::Create("Theme_" + source.name, transform());
        auto* theme = object->AddComponent<RiZadezadTheme>();
        theme->titleTextColor = ColorOf(source.title, where + " title");
        const auto package = ColorsOf(source.package, RiZadezadTheme::kPackageColorCount, where + " package");
        // The order here must match both the settings list and PackageSceneColors, since the
        // colours are matched by position alone.
        theme->packageColorSet = {package[0], package[1], package[2], package[3], package[4],
                                  package[5], package[6], package[7], package[8]};
        const auto play = ColorsOf(source.play, RiZadezadTheme::kPlayColorCount, where + " play");
        theme->playColorSet = {play[0], play[1], play[2], play[3], play[4], play[5], play[6]};
        theme->playSceneObject = BuildDecoration(source, object->transform(), where);
        theme->reward = source.reward;
        themes.push_back(theme);
    }
}

void ThemeManager::BuildThemes() {
    BuildThemes(engine::Resources::LoadSettings<ThemeSettings>(kSettingsName));
}
