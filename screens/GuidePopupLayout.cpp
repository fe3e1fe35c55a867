#include "screens/GuidePopupLayout.h"

#include "economy/EconomyLayoutParts.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteCollection.h"
#include "foundation/ZendaHelper.h"
#include "scene_framework/PopupShellLayout.h"
#include "scene_framework/SceneMemberLayout.h"
#include "screens/VoGuidePopup.h"

#include <memory>
#include <string>

namespace {

using Atlas = std::shared_ptr<const engine::SpriteCollection>;
using engine::GameObject;
using engine::Vector3;

// One page: the banner's place, its text, and where its hand points (a hand below the banner points down).
struct GuidePage {
    float bannerY;
    const char* text;
    Vector3 hand;
    bool handDown;
};

// Page 0 shows over the level select, pointing at its dress-up button at the bottom; pages 1-3 over the dress-up
// scene, between its outfit grid and the mascot.
constexpr GuidePage kPages[] = {
    {-2.65f, "Dress up your mascot!\nTap the mascot button below.", {0.0f, -3.95f, -0.02f}, true},
    {-0.7f, "Tap an outfit to try it on.", {2.55f, 0.2f, -0.02f}, false},
    {-0.7f, "Buy it: the first hat costs\njust 1 coin!", {2.55f, 0.2f, -0.02f}, false},
    {-0.7f, "Tap a tab to see more outfits.", {2.55f, 0.2f, -0.02f}, false},
};

constexpr float kBannerWidth = 560.0f;
constexpr float kBannerHeight = 170.0f;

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
        engine::Sprite* hand = AddPopupPicture(pageObject->transform(), "hand", art, "guide_hand", page.hand, 0.8f);
        hand->SetFlipY(page.handDown);
        // A page that points at the level select's bottom row keeps to the bottom edge as that row does.
        if (page.handDown)
            AnchorToSafeEdge(pageObject, camera, AdaptDir::Bottom);
        pageObject->SetActive(false);
        guide->objGuideAry.emplace_back(pageObject);
    }
    guide->objContent = content;
    ZendaHelper::SetLayer(content, layer);
    content->SetActive(false);
    return guide;
}
