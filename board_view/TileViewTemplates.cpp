#include "board_view/TileViewTemplates.h"

#include "board_view/BlockMatch.h"
#include "board_view/TileUI.h"
#include "board_view/VoBabyBirdEffect.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationTrack.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/TapItem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"

#include <memory>
#include <string>
#include <string_view>

namespace {

using engine::Color32;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Sprite;
using engine::Vector3;

// The face of a 2 x 2 tile in world units (the tile frames are 150 x 208 pixels at 100 pixels per unit).
constexpr float kFaceWidth = 1.5f;
constexpr float kFaceHeight = 2.08f;

std::shared_ptr<const engine::SpriteCollection> Collection(std::string_view name) {
    return engine::SpriteCollection::Get(name);
}

GameObject* Child(std::string name, GameObject* parent, Vector3 localPosition = Vector3::zero()) {
    GameObject* child = GameObject::Create(std::move(name), parent->transform());
    child->transform()->SetLocalPosition(localPosition);
    return child;
}

// A sprite of "atlases/board" centred on its object.
Sprite* BoardSprite(GameObject* object, const char* frame, Color32 tint = Color32(255, 255, 255, 255)) {
    Sprite* sprite = object->AddComponent<Sprite>();
    if (auto board = Collection(TileViewTemplates::kBoardCollection)) {
        sprite->SetSprite(board, frame);
    }
    sprite->SetPivot({0.5f, 0.5f});
    sprite->SetColor(tint);
    return sprite;
}

struct BurstLook {
    const char* frame;
    Color32 color;
    float duration;
    int count;
    float lifetimeMin, lifetimeMax;
    float speedMin, speedMax;
    float sizeMin, sizeMax;
    float gravity;
};

ParticleSystem* AddBurst(GameObject* object, const BurstLook& look) {
    ParticleSystem* particles = object->AddComponent<ParticleSystem>();
    particles->SetDuration(look.duration);
    particles->SetLoop(false);
    particles->SetEmissionRate(0.0f);
    particles->AddBurst(0.0f, look.count);
    particles->SetStartLifetime(look.lifetimeMin, look.lifetimeMax);
    particles->SetStartSpeed(look.speedMin, look.speedMax);
    particles->SetStartSize(look.sizeMin, look.sizeMax);
    particles->SetStartColor(look.color);
    particles->SetGravityModifier(look.gravity);
    if (auto board = Collection(TileViewTemplates::kBoardCollection)) {
        particles->SetSprite(board, look.frame);
    }
    return particles;
}

// The view of one tile. Children in drawing order (equal depths draw in hierarchy order): the face under its flip
// pivot, the veil over it, the gold glow, the selection glow, the hint sparkle, the match sparkle.
GameObject* BuildTileUI() {
    GameObject* root = GameObject::Create("tileui");
    TileUI* view = root->AddComponent<TileUI>();

    // The pivot sits at the view's origin, the centre of a 2 x 2 face: the flip squeezes it about that centre.
    GameObject* pivot = Child("pivot", root);
    GameObject* image = Child("tileImage", pivot, TileUI::kImageDefaultPos);
    Sprite* face = image->AddComponent<Sprite>();
    if (auto tiles = Collection(TileUI::kFaceCollection)) {
        face->SetSprite(tiles, TileUI::kMemorialFrame);
    }
    face->SetPivot({0.0f, 0.0f}); // lower-left: scaled bird blocks grow up and right over their cells
    view->tileImage = face;
    view->imageDefaultPos = TileUI::kImageDefaultPos;

    GameObject* veil = Child("mask", pivot, TileUI::kImageDefaultPos);
    Sprite* veilSprite = BoardSprite(veil, TileViewTemplates::kVeilFrame, TileUI::MASK_COLOR);
    veilSprite->SetPivot({0.0f, 0.0f});
    veil->SetActive(false);
    view->mask = veilSprite;

    GameObject* gold = Child("goldEffect", root);
    BoardSprite(gold, TileViewTemplates::kGoldGlowFrame);
    gold->SetActive(false);
    view->goldEffect = gold;

    GameObject* selectRoot = Child("selectEffectRoot", root);
    BoardSprite(selectRoot, TileViewTemplates::kSelectGlowFrame);
    GameObject* selectGlow = Child("selectEffect", selectRoot);
    // The glow's own sparkle is part of the look but never driven: only its root is switched.
    view->selectEffect = AddBurst(selectGlow, {TileViewTemplates::kHintSparkleFrame, Color32(255, 250, 200, 255), 0.5f,
                                               4, 0.4f, 0.6f, 0.2f, 0.5f, 0.15f, 0.25f, 0.0f});
    selectRoot->SetActive(false);
    view->selectEffectRoot = selectRoot;

    GameObject* hintRoot = Child("hintEffectRoot", root);
    GameObject* hint = Child("hintEffect", hintRoot);
    // The hint pulse takes its timing from this duration; the sparkles die out within it so each pulse is seen.
    ParticleSystem* hintParticles =
        AddBurst(hint, {TileViewTemplates::kHintSparkleFrame, Color32(220, 255, 200, 255),
                        TileViewTemplates::kHintEffectDuration, 6, 0.45f, 0.7f, 0.3f, 0.9f, 0.2f, 0.35f, 0.0f});
    hintParticles->SetEmissionRate(5.0f);
    hintRoot->SetActive(false);
    view->hintEffectRoot = hintRoot;
    view->hintEffect = hintParticles;

    GameObject* match = Child("matchEffect", root);
    view->matchEffect = AddBurst(match, {TileViewTemplates::kMatchSparkleFrame, Color32(255, 255, 230, 255), 0.3f, 12,
                                         0.35f, 0.6f, 1.0f, 2.5f, 0.15f, 0.3f, 0.0f});

    engine::BoxCollider* collider = root->AddComponent<engine::BoxCollider>();
    collider->SetSize({kFaceWidth, kFaceHeight, 0.0f});
    collider->SetCenter(Vector3::zero());
    view->boxCollider = collider;
    engine::TapItem* tap = root->AddComponent<engine::TapItem>();
    // The board scrolls nothing: a finger that slides over the face and lifts on it still takes the tile.
    tap->SetDragThreshold(engine::TapItem::kNeverDrag);
    tap->SetSendMessageTarget(root);
    tap->SetClickMessage("OnClickTile");
    return root;
}

// The bird's flight: its frames flap while it rises to the upper right and fades, all within 0.8 s so that it is
// over before the effect goes back to the pool 0.9 s after the bird shows.
std::shared_ptr<const engine::AnimationClip> BirdFlight() {
    const float length = TileViewTemplates::kBirdAnimationLength;
    auto frames = engine::AnimationTrack::Frames("body");
    const int frameCount = static_cast<int>(std::size(TileViewTemplates::kBirdFrames));
    const float step = 0.1f;
    for (int i = 0; i * step < length; ++i) {
        frames.AddFrameKey(static_cast<float>(i) * step, TileViewTemplates::kBirdFrames[i % frameCount]);
    }
    auto position = engine::AnimationTrack::Position("body");
    position.AddKey(0.0f, Vector3{0.0f, 0.0f, 0.0f})
        .AddKey(0.3f, Vector3{0.25f, 0.45f, 0.0f})
        .AddKey(length, Vector3{1.2f, 2.0f, 0.0f});
    auto alpha = engine::AnimationTrack::Alpha("body");
    alpha.AddKey(0.0f, 1.0f).AddKey(0.55f, 1.0f).AddKey(length, 0.0f);
    auto clip = std::make_shared<engine::AnimationClip>("BabyBirdFly", length);
    clip->AddTrack(std::move(frames)).AddTrack(std::move(position)).AddTrack(std::move(alpha));
    return clip;
}

GameObject* BuildBabyBirdEffect() {
    GameObject* root = GameObject::Create("babybirdeffect");
    VoBabyBirdEffect* effect = root->AddComponent<VoBabyBirdEffect>();
    GameObject* burst = Child("particle", root);
    effect->particle = AddBurst(burst, {TileViewTemplates::kBurstFrame, Color32(255, 240, 190, 255), 0.2f, 16, 0.3f,
                                        0.6f, 1.5f, 3.0f, 0.15f, 0.3f, 0.2f});
    GameObject* bird = Child("bird", root);
    engine::Animator* animator = bird->AddComponent<engine::Animator>();
    animator->AddState("fly", BirdFlight());
    animator->SetDefaultState("fly");
    GameObject* body = Child("body", bird);
    BoardSprite(body, TileViewTemplates::kBirdFrames[0]);
    bird->SetActive(false);
    effect->bbAnimator = animator;
    return root;
}

GameObject* BuildMatchBurst(const char* name, const BurstLook& look) {
    GameObject* root = GameObject::Create(name);
    BlockMatch* match = root->AddComponent<BlockMatch>();
    match->particle = AddBurst(root, look);
    return root;
}

} // namespace

void RegisterTileViewTemplates() {
    using engine::Templates;
    if (!Templates::Contains(TileViewTemplates::kTileUI)) {
        Templates::Register(TileViewTemplates::kTileUI, BuildTileUI);
    }
    if (!Templates::Contains(TileViewTemplates::kBabyBirdEffect)) {
        Templates::Register(TileViewTemplates::kBabyBirdEffect, BuildBabyBirdEffect);
    }
    if (!Templates::Contains(TileViewTemplates::kBlockMatch)) {
        Templates::Register(TileViewTemplates::kBlockMatch, [] {
            return BuildMatchBurst("blockmatch", {TileViewTemplates::kBurstFrame, Color32(255, 255, 255, 255), 0.2f, 20,
                                                  0.4f, 0.7f, 2.0f, 4.0f, 0.15f, 0.3f, 0.3f});
        });
    }
    if (!Templates::Contains(TileViewTemplates::kGoldMatch)) {
        Templates::Register(TileViewTemplates::kGoldMatch, [] {
            return BuildMatchBurst("goldmatch", {TileViewTemplates::kGoldSparkleFrame, Color32(255, 214, 90, 255), 0.3f,
                                                 28, 0.5f, 0.9f, 1.5f, 3.5f, 0.2f, 0.4f, 0.2f});
        });
    }
}
