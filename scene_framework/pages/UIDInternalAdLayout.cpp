// The cross-promotion corner of the title scene: two of our other games, each a looping frame animation on a
// button with its caption. The last child of "_obj" is never an item: here an empty rectangle that ends the list,
// so an idle page shows nothing at all. The store links are placeholders
// until the games have store pages.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene_framework/pages/PageLayouts.h"
#include "scene_framework/pages/ToolZGUIFrameAni.h"

using namespace page_layout;

namespace {
struct PromotedGame {
    const char* id;
    const char* framePrefix;
    const char* linkAndroid;
    const char* linkIOS;
};

constexpr PromotedGame kGames[] = {
    {"lantern_drift", "promo_lantern_", "https://example.com/games/lantern-drift/android",
     "https://example.com/games/lantern-drift/ios"},
    {"pebble_garden", "promo_pebble_", "https://example.com/games/pebble-garden/android",
     "https://example.com/games/pebble-garden/ios"},
};
constexpr int kFramesPerGame = 4;
constexpr float kItemSize = 150.0f;
} // namespace

engine::GameObject* BuildUIDInternalAdTemplate() {
    engine::GameObject* root = Node("UIDInternalAd", nullptr, kItemSize, kItemSize);
    auto* rootRect = root->GetComponent<engine::RectTransform>();
    rootRect->SetAnchorMin(engine::Vector2(1.0f, 0.0f));
    rootRect->SetAnchorMax(engine::Vector2(1.0f, 0.0f));
    rootRect->SetAnchoredPosition(engine::Vector2(-110.0f, 330.0f));
    engine::GameObject* items = Stretched("_obj", root->transform());
    int index = 0;
    for (const PromotedGame& game : kGames) {
        engine::GameObject* item = Stretched("item" + std::to_string(index++), items->transform());
        Frame(item, "promo_frame", true);
        item->AddComponent<engine::Button>();
        engine::GameObject* ani = Node("ani", item->transform(), 128.0f, 128.0f);
        engine::Image* picture = Frame(ani, std::string(game.framePrefix) + "0");
        picture->SetType(engine::Image::Type::Simple);
        // The promotion's loop only decorates: the title around it can rest.
        picture->SetDecorativeMotion(true);
        auto* frames = ani->AddComponent<ToolZGUIFrameAni>();
        frames->identifier = game.id;
        frames->linkAndroid = game.linkAndroid;
        frames->linkIOS = game.linkIOS;
        frames->fps = 6.0f;
        frames->loop = true;
        for (int f = 0; f < kFramesPerGame; ++f) {
            frames->spriteFrames.push_back(std::string(game.framePrefix) + std::to_string(f));
        }
        engine::GameObject* caption =
            Node("caption", item->transform(), 200.0f, 40.0f, 0.0f, -kItemSize / 2.0f - 24.0f);
        Label(caption, "MORE GAMES", 26)->SetColor(engine::Color(1.0f, 0.9f, 0.6f, 1.0f));
        item->SetActive(false);
    }
    Node("end", items->transform(), 0.0f, 0.0f);
    return root;
}
