/*
 * Builds the page root on demand and passes the engine's frame and destroy calls on to listeners.
 * Instance returns the live root or has InitRoot fit out "UIRoot/Global", which in turn has
 * CreateSubRootForZGUI build the layers. The instance and the three event lists sit in one
 * function-local state, so they are cleared together, by Reset or by the live root's OnDestroy,
 * and listeners have to subscribe again afterwards.
 */
#include "scene_framework/pages/TTUIRoot.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "foundation/ToolAdaptiveZGUICanvas.h"
#include "scene_framework/VoScene.h"
#include "scene_framework/pages/TTUIPage.h"
#include "scene_framework/pages/TTUITool.h"

namespace {

struct RootState {
    engine::Ref<TTUIRoot> instance;
    engine::Event<> onUpdate;
    engine::Event<> onLateUpdate;
    engine::Event<> onDestroy;
};

RootState& State() {
    static RootState state;
    return state;
}

} // namespace

TTUIRoot::~TTUIRoot() = default;

engine::Event<>& TTUIRoot::onUpdate() {
    return State().onUpdate;
}
engine::Event<>& TTUIRoot::onLateUpdate() {
    return State().onLateUpdate;
}
engine::Event<>& TTUIRoot::onDestroy() {
    return State().onDestroy;
}

void TTUIRoot::Reset() {
    State() = RootState{};
}

TTUIRoot* TTUIRoot::Instance() {
    if (TTUIRoot* root = State().instance.Get()) {
        return root;
    }
    // Nothing is remembered on failure, so a call made before the scene has the object returns
    // null and the next call searches again.
    engine::GameObject* global = engine::GameObject::Find("UIRoot/Global");
    if (global == nullptr) {
        return nullptr;
    }
    InitRoot(global);
    return State().instance.Get();
}

void TTUIRoot::InitRoot(engine::GameObject* global) {
    // The layers are canvas rectangles: a bare "Global" becomes a screen canvas laid out for the design resolution.
    if (global->GetComponent<engine::Canvas>() == nullptr) {
        // An object that already has a canvas keeps its own sorting order and gets no scaler here.
        if (auto* canvas = global->AddComponent<engine::Canvas>()) {
            canvas->SetSortingOrder(kCanvasSortingOrder);
        }
        if (global->GetComponent<engine::CanvasScaler>() == nullptr) {
            if (auto* scaler = global->AddComponent<engine::CanvasScaler>()) {
                scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
                // The design's width on narrower screens, its height on wider ones, as the cameras show them.
                global->AddComponent<ToolAdaptiveZGUICanvas>();
            }
        }
    }
    TTUIRoot* root = global->AddComponent<TTUIRoot>();
    if (root == nullptr) {
        return;
    }
    State().instance = root;
    root->root = global->transform();
    root->CreateSubRootForZGUI();
}

void TTUIRoot::CreateSubRootForZGUI() {
    uiCamera = engine::GameObject::Find("UIRoot/UICamera");
    engine::Transform* parent = root.Get();
    // The depths passed here have no effect on the stacking; the order of these three calls does,
    // since a later sibling draws over an earlier one.
    engine::GameObject* normal = TTUITool::CreateSubCanvasForRoot(parent, normalRootDepth);
    engine::GameObject* fixed = TTUITool::CreateSubCanvasForRoot(parent, fixedRootDepth);
    engine::GameObject* popup = TTUITool::CreateSubCanvasForRoot(parent, popupRootDepth);
    normal->SetName("NormalRoot");
    fixed->SetName("FixedRoot");
    popup->SetName("PopupRoot");
    for (engine::GameObject* layer : {normal, fixed, popup}) {
        layer->transform()->SetLocalScale(engine::Vector3::one());
    }
    normalRoot = normal->transform();
    fixedRoot = fixed->transform();
    popupRoot = popup->transform();
    // Laid out in the root canvas, stacked apart from it; under the other layers where both lie over every camera.
    if (auto* canvas = normal->AddComponent<engine::Canvas>()) {
        // The override lets the layer sort by its own order, 99, one under the 100 given to a root
        // canvas made here.
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(kCanvasSortingOrder - 1);
    }
    PlaceNormalLayer();
}

float TTUIRoot::NormalLayerStackDepth() {
    return VoScene::HasEnteredFirstScene() ? VoScene::PopupBaseDepth() : engine::Canvas::kOverEveryCamera;
}

void TTUIRoot::PlaceNormalLayer() {
    engine::Transform* normal = normalRoot.Get();
    if (auto* canvas = normal != nullptr ? normal->GetComponent<engine::Canvas>() : nullptr) {
        canvas->SetStackDepth(NormalLayerStackDepth());
    }
}

void TTUIRoot::Update() {
    // Set again on each frame because the depth changes once the scene manager enters its first
    // scene, and before the event so that page callbacks run with the layer in place.
    PlaceNormalLayer();
    State().onUpdate.Raise();
}

void TTUIRoot::LateUpdate() {
    State().onLateUpdate.Raise();
}

void TTUIRoot::OnDestroy() {
    if (State().instance.Get() != nullptr && State().instance.Get() != this) {
        return; // a second root on another object; the live one keeps the pages
    }
    // Raised before the state is replaced, as the replacement drops the listeners.
    State().onDestroy.Raise();
    State() = RootState{};
    TTUIPage::OnPageDestroy();
}
