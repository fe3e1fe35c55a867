#include "screens/GuidePopupLayout.h"

#include "data/schema/CharacterItem.h"
#include "economy/EconomyLayoutParts.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteCollection.h"
#include "foundation/ZendaHelper.h"
#include "scene_framework/PopupShellLayout.h"
#include "scene_framework/SceneMemberLayout.h"
#include "scene_framework/VoScene.h"
#include "screens/GuidePointer.h"
#include "screens/VoCharacterItem.h"
#include "screens/VoCharacterSceneHandler.h"
#include "screens/VoGuidePopup.h"

#include <memory>
#include <string>

namespace {

using Atlas = std::shared_ptr<const engine::SpriteCollection>;
using engine::GameObject;
using engine::Vector3;

// What a page tells the player to tap, found in its scene when the page shows.
using TargetFinder = engine::GameObject* (*)();

GameObject* SceneObject(const char* scene, const char* path) {
    GameObject* member = VoScene::FindScene(scene);
    engine::Transform* found = member != nullptr ? member->transform()->Find(path) : nullptr;
    return found != nullptr ? found->gameObject() : nullptr;
}

GameObject* DressUpButton() {
    return SceneObject("LevelScene", "characterBtn");
}

// The cheapest outfit on sale in the grid shown: on entry the head tab's 1-coin hat.
GameObject* CheapestOutfitCell() {
    GameObject* member = VoScene::FindScene(VoCharacterSceneHandler::kSceneName);
    const auto* handler = member != nullptr ? member->GetComponent<VoCharacterSceneHandler>() : nullptr;
    if (handler == nullptr) {
        return nullptr;
    }
    VoCharacterItem* cheapest = nullptr;
    for (const engine::Ref<VoCharacterItem>& ref : handler->characterItems) {
        VoCharacterItem* cell = ref.Get();
        Data::CharacterItem* outfit = cell != nullptr ? cell->Data() : nullptr;
        if (outfit == nullptr || !cell->gameObject()->activeInHierarchy() || !outfit->IsBuyable() ||
            outfit->record().isCollected) {
            continue;
        }
        if (cheapest == nullptr || outfit->price < cheapest->Data()->price) {
            cheapest = cell;
        }
    }
    return cheapest != nullptr ? cheapest->gameObject() : nullptr;
}

GameObject* BuyButton() {
    return SceneObject(VoCharacterSceneHandler::kSceneName, "purchaseBtn");
}

// The tab next to the head tab that the scene opens on.
GameObject* FaceTab() {
    return SceneObject(VoCharacterSceneHandler::kSceneName, "tabs/tab1");
}

// One page: the banner's place, its text, and what its hand points at (from above, pointing down, or from below).
struct GuidePage {
    float bannerY;
    const char* text;
    TargetFinder target;
    bool handFromAbove;
};

// Page 0 shows over the level select, its banner above the bottom row whose dress-up button it points at; pages
// 1-3 over the dress-up scene, the banner below the mascot, clear of the tabs, the grid, the mascot and the buy
// button it talks about.
constexpr GuidePage kPages[] = {
    {-2.65f, "Dress up your mascot!\nTap the mascot button below.", DressUpButton, true},
    {-4.55f, "Tap an outfit to try it on.", CheapestOutfitCell, false},
    {-4.55f, "Buy it: the first hat costs\njust 1 coin!", BuyButton, false},
    {-4.55f, "Tap a tab to see more outfits.", FaceTab, false},
};

constexpr float kBannerWidth = 560.0f;
constexpr float kBannerHeight = 150.0f;

} // namespace

VoGuidePopup* BuildGuidePopup(GameObject* guideObject, int layer) {
    if (guideObject == nullptr)
        return nullptr;
    auto* guide = guideObject->GetComponent<VoGuidePopup>();
    if (guide == nullptr)
        guide = guideObject->AddComponent<VoGuidePopup>();
    const Atlas art = engine::SpriteCollection::Get("atlases/guide");

    GameObject* content = AddNode(guideObject->transform(), "content", {0.0f, 0.0f, 0.0f});
    GameObject* camObject = AddNode(content->transform(), "cam", {0.0f, 0.0f, -10.0f});
    auto* camera = camObject->AddComponent<engine::Camera>();
    camera->SetDepth(kGuideCameraDepth);
    camera->SetCullingMask(engine::Camera::LayerBit(layer));
    camera->SetClearFlags(engine::CameraClearFlags::Depth);
    AdaptCamera(camera);

    guide->objGuideAry.clear();
    for (std::size_t i = 0; i < std::size(kPages); ++i) {
        const GuidePage& page = kPages[i];
        GameObject* pageObject =
            AddNode(content->transform(), ("page" + std::to_string(i)).c_str(), {0.0f, 0.0f, 0.0f});
        GameObject* banner = AddNode(pageObject->transform(), "banner", {0.0f, page.bannerY, 0.0f});
        AddSlicedFrame(banner, art, "guide_banner", {kBannerWidth, kBannerHeight});
        AddLabelObject(banner->transform(), "text", {0.0f, 0.12f, -0.01f}, page.text, 30, kPopupInk);
        // The step dots along the banner's lower edge.
        for (std::size_t d = 0; d < std::size(kPages); ++d) {
            const float x = (static_cast<float>(d) - 1.5f) * 0.3f;
            AddPopupPicture(banner->transform(), ("dot" + std::to_string(d)).c_str(), art,
                            d == i ? "guide_dot_on" : "guide_dot_off", {x, -kBannerHeight / 200.0f + 0.24f, -0.01f},
                            0.6f);
        }
        engine::Sprite* hand =
            AddPopupPicture(pageObject->transform(), "hand", art, "guide_hand", {0.0f, 0.0f, -0.02f}, 0.8f);
        hand->SetFlipY(page.handFromAbove);
        auto* pointer = pageObject->AddComponent<GuidePointer>();
        pointer->findTarget = page.target;
        pointer->hand = hand->gameObject();
        pointer->camera = camera;
        pointer->fromAbove = page.handFromAbove;
        // The banner over the level select keeps above its bottom row, which keeps to the bottom edge.
        if (i == 0)
            AnchorToSafeEdge(pageObject, camera, AdaptDir::Bottom);
        pageObject->SetActive(false);
        guide->objGuideAry.emplace_back(pageObject);
    }
    guide->objContent = content;
    ZendaHelper::SetLayer(content, layer);
    content->SetActive(false);
    return guide;
}
