/*
 * Builds the UI root and offers the helpers from which the page templates are put together.
 * RegisterPageTemplates ties each page name to a builder function, so a template is made by the
 * engine's registry and not here. The helpers stack: Stretched starts from Node, and Frame takes
 * its sprite from Atlas. Frame and Label add a component to an object made beforehand.
 */
#include "scene_framework/pages/PageLayouts.h"

#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteCollection.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/ToolAdaptiveZGUICanvas.h"
#include "scene_framework/SceneMemberLayout.h"
#include "scene_framework/pages/TTUIRoot.h"

#include <string>

engine::GameObject* BuildUIRoot() {
    engine::GameObject* uiRoot = engine::GameObject::Create("UIRoot");
    engine::GameObject* global = engine::GameObject::Create("Global", uiRoot->transform());
    auto* canvas = global->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(TTUIRoot::kCanvasSortingOrder);
    auto* scaler = global->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // The design's width on narrower screens, its height on wider ones, as the cameras show them.
    global->AddComponent<ToolAdaptiveZGUICanvas>();
    engine::GameObject* camera = engine::GameObject::Create("UICamera", uiRoot->transform());
    // The canvas draws over every camera by itself; this camera only keeps what is below and draws nothing.
    auto* cam = camera->AddComponent<engine::Camera>();
    cam->SetClearFlags(engine::CameraClearFlags::Depth);
    cam->SetCullingMask(0);
    cam->SetDepth(100.0f);
    AdaptCamera(cam);
    return uiRoot;
}

// The names must equal the page's uiPath, because TTUIBind::LoadUISync looks a template up by that
// path. A page added without a row here is found only as a scene object.
void RegisterPageTemplates() {
    const std::pair<const char*, engine::Templates::Builder> builders[] = {
        {"UIDLoading", &BuildUIDLoadingTemplate}, {"UIDFloatingMsg", &BuildUIDFloatingMsgTemplate},
        {"UIDTopTips", &BuildUIDTopTipsTemplate}, {"UIDInternalAd", &BuildUIDInternalAdTemplate},
        {"UIDDouble", &BuildUIDDoubleTemplate},
    };
    for (const auto& [name, builder] : builders) {
        // A builder already registered under the name is kept, which makes repeated calls
        // harmless.
        if (!engine::Templates::Contains(name)) {
            engine::Templates::Register(name, builder);
        }
    }
}

namespace page_layout {

std::shared_ptr<const engine::SpriteCollection> Atlas() {
    static const char* kAtlas = "atlases/pages";
    return engine::SpriteCollection::Get(kAtlas);
}

engine::GameObject* Node(std::string_view name, engine::Transform* parent, float width, float height, float x,
                         float y) {
    engine::GameObject* obj = engine::GameObject::Create(std::string(name), parent);
    auto* rect = obj->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(engine::Vector2(width, height));
    rect->SetAnchoredPosition(engine::Vector2(x, y));
    return obj;
}

// The zero size works together with the anchors: with anchors at 0 and 1 the size delta is added
// to the parent's size, so a parent of 800 by 600 gives a child of 800 by 600.
engine::GameObject* Stretched(std::string_view name, engine::Transform* parent) {
    engine::GameObject* obj = Node(name, parent, 0.0f, 0.0f);
    auto* rect = obj->GetComponent<engine::RectTransform>();
    rect->SetAnchorMin(engine::Vector2(0.0f, 0.0f));
    rect->SetAnchorMax(engine::Vector2(1.0f, 1.0f));
    return obj;
}

engine::Image* Frame(engine::GameObject* obj, std::string_view frame, bool takesTaps) {
    auto* image = obj->AddComponent<engine::Image>();
    // Both the atlas and the frame in it may be missing; the image then stays without a sprite but
    // still exists, so callers can use the result.
    if (auto atlas = Atlas(); atlas != nullptr && atlas->Find(frame) != nullptr) {
        image->SetSprite(atlas, frame);
        image->SetType(engine::Image::Type::Sliced);
    }
    // Set outside the branch, so missing art doesn't change which objects take taps.
    image->SetRaycastTarget(takesTaps);
    return image;
}

engine::Text* Label(engine::GameObject* obj, std::string_view text, int size) {
    auto* label = obj->AddComponent<engine::Text>();
    label->SetText(std::string(text));
    label->SetFontSize(size);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    // A text wider than its rectangle runs past the edge instead of wrapping.
    label->SetHorizontalOverflow(engine::Text::HorizontalOverflow::Overflow);
    label->SetRaycastTarget(false);
    return label;
}

} // namespace page_layout
