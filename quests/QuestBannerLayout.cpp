/*
 * Builds the banner's object tree in code and registers the builder as a template. The builder
 * creates the root with its QuestBanner, then the icon plate, the two labels and the shine, and
 * stores each in the banner's reference that QuestBanner later works through. Without the atlas
 * the same tree is built, only with no sprites set.
 */
#include "quests/QuestBannerLayout.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "quests/QuestBanner.h"
#include "scene_framework/PopupShellLayout.h"

namespace {

constexpr engine::Color kCream{1.0f, 0.97f, 0.88f, 1.0f};

// Creates a child of parent at a position local to it.
engine::GameObject* Part(engine::Transform* parent, const char* name, engine::Vector3 position) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(position);
    return object;
}

// A slow twinkle along the banner while it plays.
void AddShine(engine::GameObject* object, const std::shared_ptr<const engine::SpriteCollection>& atlas, float speed) {
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    particles->SetDuration(1.0f);
    particles->SetLoop(true);
    particles->SetStartLifetime(0.4f, 0.8f);
    // Speeds run from half of `speed` up to it: 0.4 gives 0.2 to 0.4, the sparks' 0.8 gives 0.4 to
    // 0.8.
    particles->SetStartSpeed(speed * 0.5f, speed);
    particles->SetStartSize(0.1f, 0.22f);
    particles->SetStartColor({1.0f, 0.95f, 0.7f, 1.0f});
    particles->SetEmissionRate(12.0f);
    if (atlas)
        particles->SetSprite(atlas, "banner_shine");
    // Left stopped, so a banner does not twinkle until StartShineEffect plays it.
    particles->Stop();
}

// The gold panel with the icon plate at the left, the caption and the title beside it, and the shine over it.
engine::GameObject* BuildQuestBannerTemplate() {
    const auto atlas = engine::SpriteCollection::Get("atlases/quests");
    engine::GameObject* root = engine::GameObject::Create("questbanner");
    auto* banner = root->AddComponent<QuestBanner>();
    if (atlas)
        root->AddComponent<engine::Sprite>()->SetSprite(atlas, "banner_panel");

    engine::GameObject* icon = Part(root->transform(), "iconBG", {-2.3f, 0.0f, -0.01f});
    auto* plate = icon->AddComponent<engine::Sprite>();
    if (atlas)
        plate->SetSprite(atlas, "banner_icon");
    banner->iconBG = plate;

    banner->unlocked =
        AddLabelObject(root->transform(), "unlocked", {0.5f, 0.3f, -0.01f}, "ACHIEVEMENT UNLOCKED", 22, kCream);
    banner->questTitle = AddLabelObject(root->transform(), "questTitle", {0.5f, -0.25f, -0.01f}, "", 28, kCream);

    engine::GameObject* shine = Part(root->transform(), "shine", {0.0f, 0.0f, -0.02f});
    AddShine(shine, atlas, 0.4f);
    // The sparks sit under shine, at the icon plate's x, because the banner starts and clears the
    // effects it finds below that one object.
    AddShine(Part(shine->transform(), "sparks", {-2.3f, 0.0f, 0.0f}), atlas, 0.8f);
    banner->shine = shine;
    return root;
}

} // namespace

// The check makes a repeated call harmless: the first registration stays.
void RegisterQuestBannerTemplate() {
    if (!engine::Templates::Contains(QuestBanner::kTemplateName))
        engine::Templates::Register(QuestBanner::kTemplateName, BuildQuestBannerTemplate);
}
