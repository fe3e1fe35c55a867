/*
 * Builds in code the object trees that PrizeBox and PrizeItem run on, and registers their builders
 * as templates. Each builder creates the nodes, adds the components and fills the references the
 * behaviours read later. Pictures that depend on the kind of box or prize are left empty here and
 * set by PrizeBox::Setup and PrizeItem::Init. The animation tracks find the lid by its node name,
 * so "topImage" has to be the same in the clips and in the tree.
 */
#include "economy/PrizeBoxLayout.h"

#include "economy/EconomyLayoutParts.h"
#include "economy/PrizeBox.h"
#include "economy/PrizeItem.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/TapItem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "scene_framework/PopupShellLayout.h"

#include <memory>
#include <vector>

namespace {

void ShowSprite(engine::Sprite* sprite, const char* frame) {
    if (auto atlas = engine::SpriteCollection::Get("atlases/economy"))
        sprite->SetSprite(atlas, frame);
}

// The box rests shut; "play" lifts the lid off to the upper right and lets it fade.
void BuildPrizeBoxAnimation(engine::Animator& animator, const engine::Vector3& lidRest) {
    // A clip of no length that pins the lid's place and opacity, so the resting state restores
    // both after the lid has flown off and faded.
    auto shut = std::make_shared<engine::AnimationClip>("prize_box_shut", 0.0f);
    shut->AddTrack(engine::AnimationTrack::Position("topImage").AddKey(0.0f, lidRest));
    shut->AddTrack(engine::AnimationTrack::Alpha("topImage").AddKey(0.0f, 1.0f));
    // From a rest at (0, 0.5) the lid reaches (0.1, 0.95) at 0.15 seconds and (0.45, 1.3) at 0.4.
    // It stays opaque until 0.2 and is fully faded as the movement ends.
    auto open = std::make_shared<engine::AnimationClip>(
        "prize_box_open",
        std::vector<engine::AnimationTrack>{
            engine::AnimationTrack::Position("topImage")
                .AddKey(0.0f, lidRest)
                .AddKey(0.15f, lidRest + engine::Vector3{0.1f, 0.45f, 0.0f})
                .AddKey(0.4f, lidRest + engine::Vector3{0.45f, 0.8f, 0.0f}),
            engine::AnimationTrack::Alpha("topImage").AddKey(0.0f, 1.0f).AddKey(0.2f, 1.0f).AddKey(0.4f, 0.0f)});
    animator.AddState("shut", shut);
    animator.AddState("open", open);
    animator.AddTrigger("play");
    // There is no transition back to "shut"; a reused box gets its lid back through the Rebind in
    // PrizeBox::Setup.
    animator.AddTransition("shut", "open").OnTrigger("play");
}

engine::GameObject* BuildPrizeItemTemplate() {
    engine::GameObject* root = engine::GameObject::Create("prizeitem");
    auto* item = root->AddComponent<PrizeItem>();
    // Slightly greater z puts the trail behind the picture, which sits at 0.
    engine::GameObject* trail = AddNode(root->transform(), "trail", {0.0f, 0.0f, 0.01f});
    auto* glow = trail->AddComponent<engine::Sprite>();
    if (auto economy = engine::SpriteCollection::Get("atlases/economy"))
        glow->SetSprite(economy, "prize_trail");
    // Hidden until PrizeItem::SetTrailOn is called at the start of the flight to the gather point.
    trail->SetActive(false);
    item->trail = trail;
    engine::GameObject* image = engine::GameObject::Create("itemImage", root->transform());
    item->itemImage = image->AddComponent<engine::Sprite>();
    return root;
}

engine::GameObject* BuildPrizeBoxTemplate() {
    engine::GameObject* root = engine::GameObject::Create(PrizeBox::kTemplateName);
    // References first, so the box wakes with them in place.
    root->SetActive(false);
    auto* box = root->AddComponent<PrizeBox>();
    auto* area = root->AddComponent<engine::BoxCollider>();
    area->SetSize({1.6f, 1.6f, 0.0f});
    // Off until a daily Init or the owner of the box turns it on; a pack-level Init leaves it as
    // it is.
    area->SetEnabled(false);
    // Has to sit on the same object as the collider, because PrizeBox::Awake looks for it there.
    root->AddComponent<engine::TapItem>();
    box->tapArea = area;

    // The lid lifts and the body (the open box) shows when the trigger "play" is set.
    engine::GameObject* body = AddNode(root->transform(), "bodyImage", {0.0f, -0.05f, 0.0f});
    box->bodyImage = body->AddComponent<engine::Sprite>();
    // The small negative z draws the lid over the body; the badges at -0.03 lie in front of both.
    engine::GameObject* top = AddNode(root->transform(), "topImage", {0.0f, 0.5f, -0.01f});
    box->topImage = top->AddComponent<engine::Sprite>();
    auto* animator = root->AddComponent<engine::Animator>();
    // The clips are built from the lid's actual position, so moving the node above moves the whole
    // animation with it.
    BuildPrizeBoxAnimation(*animator, top->transform()->localPosition());
    box->boxAnimator = animator;

    engine::GameObject* badge = AddNode(root->transform(), "freeBtnRoot", {0.0f, -0.75f, -0.03f});
    ShowSprite(badge->AddComponent<engine::Sprite>(), "prize_badge_ad");
    engine::GameObject* play = AddNode(badge->transform(), "video", {0.0f, 0.0f, -0.01f});
    ShowSprite(play->AddComponent<engine::Sprite>(), "icon_video");
    play->transform()->SetLocalScale({0.5f, 0.5f, 1.0f});
    // Both badges share one place and start hidden; PrizeBox::UpdateItem shows one of them and
    // hides the other.
    badge->SetActive(false);
    box->freeBtnRoot = badge;

    engine::GameObject* priceRoot = AddNode(root->transform(), "priceBtnRoot", {0.0f, -0.75f, -0.03f});
    ShowSprite(priceRoot->AddComponent<engine::Sprite>(), "prize_badge_price");
    engine::GameObject* coin = AddNode(priceRoot->transform(), "coin", {-0.35f, 0.0f, -0.01f});
    engine::Sprite* coinIcon = coin->AddComponent<engine::Sprite>();
    ShowSprite(coinIcon, "icon_top_coin");
    coin->transform()->SetLocalScale({0.4f, 0.4f, 1.0f});
    engine::GameObject* text = AddNode(priceRoot->transform(), "priceText", {0.15f, 0.0f, -0.01f});
    // The "0" is a placeholder that UpdateItem replaces with the price of a coin box.
    box->priceText = AddLabel(text, "0", 40, engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    priceRoot->SetActive(false);
    box->priceBtnRoot = priceRoot;
    // The root is still inactive here, so whoever creates a box from the template has to activate
    // it before it wakes.
    return root;
}

} // namespace

void RegisterPrizeBoxTemplates() {
    // The tests make repeated calls harmless: a name that is already registered keeps its builder.
    if (!engine::Templates::Contains(PrizeBox::kTemplateName))
        engine::Templates::Register(PrizeBox::kTemplateName, BuildPrizeBoxTemplate);
    if (!engine::Templates::Contains(PrizeItem::kTemplateName))
        engine::Templates::Register(PrizeItem::kTemplateName, BuildPrizeItemTemplate);
}
