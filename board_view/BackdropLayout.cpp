/*
 * Builds two backdrops as trees of sprite objects and hands the parts to the changer component on
 * each root. A builder creates the root with its camera fitting, then adds the parts from far to
 * near through three helpers: Shape makes one sprite, Sheet makes a sliced one of a given size,
 * and Layer groups several under one object. Depth sits on the group objects, whose pieces stay at
 * local z 0, and a smaller z lies nearer. The changer that comes back is a component of the root
 * object.
 */
#include "board_view/BackdropLayout.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board_view/PlaySceneBackgroundChanger.h"
#include "board_view/VoBackgroundChanger.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "foundation/ToolAdaptiveBackdrop.h"

namespace {

struct Piece {
    float x, y;
    float scale;
};

std::shared_ptr<const engine::SpriteCollection> Atlas() {
    return engine::SpriteCollection::Get("atlases/hud");
}

engine::Sprite* Shape(engine::Transform* parent, const std::string& name, const char* frame, engine::Vector3 position,
                      float scale) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(position);
    object->transform()->SetLocalScale({scale, scale, 1.0f});
    auto* sprite = object->AddComponent<engine::Sprite>();
    // Without the atlas the sprite is still made and returned, just with no frame, so the groups
    // keep their size and the builders need no null check.
    if (const auto atlas = Atlas())
        sprite->SetSprite(atlas, frame);
    return sprite;
}

engine::Sprite* Sheet(engine::Transform* parent, const std::string& name, const char* frame, engine::Vector3 position,
                      float width, float height) {
    // Scale stays 1 because the size comes from the dimensions: a sliced sprite stretches its
    // middle and keeps its borders, where scaling would stretch both.
    engine::Sprite* sprite = Shape(parent, name, frame, position, 1.0f);
    sprite->SetMode(engine::SpriteMode::Sliced);
    sprite->SetDimensions({width, height});
    return sprite;
}

// One layer of shapes at a depth; each piece is one sprite of the group.
std::vector<engine::Ref<engine::Sprite>> Layer(engine::Transform* parent, const std::string& name, const char* frame,
                                               float depth, std::initializer_list<Piece> pieces) {
    engine::GameObject* layer = engine::GameObject::Create(name, parent);
    layer->transform()->SetLocalPosition({0.0f, 0.0f, depth});
    std::vector<engine::Ref<engine::Sprite>> group;
    int index = 0;
    // The running index names the pieces, so `bg1` holds bg1_0, bg1_1 and bg1_2 in list order.
    for (const Piece& piece : pieces)
        group.push_back(Shape(layer->transform(), name + "_" + std::to_string(index++), frame, {piece.x, piece.y, 0.0f},
                              piece.scale));
    return group;
}

} // namespace

VoBackgroundChanger* BuildPackageBackground(engine::Transform* parent, engine::Camera* camera) {
    engine::GameObject* root = engine::GameObject::Create("PackageBackground", parent);
    root->AddComponent<ToolAdaptiveBackdrop>()->camera = camera;
    auto* changer = root->AddComponent<VoBackgroundChanger>();
    engine::Transform* t = root->transform();
    // At 760 x 1340 the sheet passes the 720 x 1280 design screen by 20 on each side and by 30 at
    // top and bottom.
    changer->outerBG = Sheet(t, "outerBG", "backdrop_sky", {0.0f, 0.0f, 95.0f}, 760.0f, 1340.0f);
    // Far layers small and high, near ones large and low.
    changer->treeLayer1 = Layer(t, "treeLayer1", "backdrop_tree", 90.0f,
                                {{-3.0f, 1.2f, 0.8f}, {-1.2f, 1.6f, 0.7f}, {1.4f, 1.3f, 0.8f}, {3.2f, 1.7f, 0.7f}});
    changer->treeLayer2 =
        Layer(t, "treeLayer2", "backdrop_tree", 88.0f, {{-2.3f, 0.2f, 1.0f}, {0.2f, 0.5f, 0.9f}, {2.5f, 0.1f, 1.0f}});
    changer->treeLayer3 = Layer(t, "treeLayer3", "backdrop_tree", 86.0f,
                                {{-3.3f, -1.0f, 1.3f}, {-0.9f, -0.8f, 1.2f}, {1.6f, -1.1f, 1.3f}});
    changer->treeLayer4 = Layer(t, "treeLayer4", "backdrop_tree", 84.0f,
                                {{-2.0f, -2.4f, 1.6f}, {0.8f, -2.2f, 1.5f}, {3.3f, -2.5f, 1.6f}});
    changer->treeLayer5 = Layer(t, "treeLayer5", "backdrop_tree", 82.0f, {{-3.1f, -3.9f, 2.0f}, {2.9f, -4.0f, 2.0f}});
    changer->treeLayer6 = Layer(t, "treeLayer6", "backdrop_hill", 80.0f, {{-2.0f, -5.9f, 2.0f}, {2.2f, -6.1f, 2.2f}});
    changer->pinLight = Layer(t, "pinLight", "backdrop_light", 78.0f,
                              {{-2.6f, 3.9f, 0.5f}, {-0.4f, 4.6f, 0.4f}, {1.8f, 3.5f, 0.5f}, {3.0f, 5.2f, 0.35f}});
    changer->pinLight2 = Layer(t, "pinLight2", "backdrop_light", 77.0f,
                               {{-3.2f, 2.8f, 0.3f}, {-1.5f, 5.4f, 0.3f}, {0.9f, 2.6f, 0.35f}, {2.6f, 4.4f, 0.3f}});
    return changer;
}

PlaySceneBackgroundChanger* BuildPlaySceneBackground(engine::Transform* parent, engine::Camera* camera) {
    engine::GameObject* root = engine::GameObject::Create("PlaySceneBackground", parent);
    root->AddComponent<ToolAdaptiveBackdrop>()->camera = camera;
    auto* changer = root->AddComponent<PlaySceneBackgroundChanger>();
    engine::Transform* t = root->transform();
    changer->outerBG = Sheet(t, "outerBG", "backdrop_sky", {0.0f, 0.0f, 95.0f}, 760.0f, 1340.0f);
    changer->bg1 =
        Layer(t, "bg1", "backdrop_cloud", 92.0f, {{-2.4f, 4.9f, 1.2f}, {2.3f, 5.5f, 1.0f}, {0.3f, 3.9f, 0.8f}});
    changer->bg2 = Layer(t, "bg2", "backdrop_hill", 90.0f, {{-2.2f, -4.1f, 2.2f}, {2.4f, -4.4f, 2.4f}});
    // One wide sheet in front of the two hills of bg2 (z 88 against 90); at 900 it is also wider
    // than the sky sheet.
    changer->bg3 = Sheet(t, "bg3", "backdrop_hill", {0.0f, -5.2f, 88.0f}, 900.0f, 360.0f);
    // The trees stand in two groups near the sides, at x -3.2 and -2.4 and at 2.5 and 3.3, which
    // leaves the middle open.
    changer->bg4 = Layer(t, "bg4", "backdrop_tree", 86.0f,
                         {{-3.2f, -4.6f, 1.2f}, {-2.4f, -4.9f, 0.9f}, {2.5f, -4.8f, 1.0f}, {3.3f, -4.5f, 1.3f}});
    changer->grassSet1 = Layer(
        t, "grassSet1", "backdrop_glass", 84.0f,
        {{-3.0f, -6.1f, 1.0f}, {-1.5f, -6.2f, 0.9f}, {0.0f, -6.15f, 1.1f}, {1.5f, -6.25f, 0.9f}, {3.0f, -6.1f, 1.0f}});
    // These smaller tufts stand between those of grassSet1: x -2.3 falls between -3.0 and -1.5,
    // and 0.8 between 0.0 and 1.5.
    changer->grassSet2 = Layer(t, "grassSet2", "backdrop_glass", 83.0f,
                               {{-2.3f, -5.8f, 0.7f}, {-0.8f, -5.9f, 0.6f}, {0.8f, -5.85f, 0.7f}, {2.3f, -5.9f, 0.6f}});
    // Two banks of fog, each a few pale cloud puffs drifting over the lower and upper middle of the screen.
    for (const auto& [name, y] : {std::pair{"fog0", -1.8f}, std::pair{"fog1", 2.6f}}) {
        engine::GameObject* fog = engine::GameObject::Create(name, t);
        fog->transform()->SetLocalPosition({0.0f, y, 75.0f});
        // The x offset times ten, cut to a whole number, ends each puff's name, as in fog1_27 for
        // 2.7; two offsets that agree to one decimal would share a name.
        for (const auto& [x, scale] : {std::pair{-2.6f, 1.2f}, std::pair{0.1f, 1.4f}, std::pair{2.7f, 1.1f}})
            Shape(fog->transform(), std::string(name) + "_" + std::to_string(static_cast<int>(x * 10.0f)),
                  "backdrop_cloud", {x, 0.0f, 0.0f}, scale)
                ->SetColor({1.0f, 1.0f, 1.0f, 0.16f});
        // The changer gets the bank object and not its sprites, unlike the other layers, so the
        // three puffs are reached through their parent.
        changer->fogObject.push_back(fog);
    }
    return changer;
}
