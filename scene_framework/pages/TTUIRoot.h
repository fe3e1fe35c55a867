#pragma once
// The root of the pages: a component on the scene object "UIRoot/Global" with the three layers as stretched
// sibling rectangles, created normal, fixed, popup, so that popup pages draw over fixed ones, which draw over
// normal ones. The normal layer is a canvas of its own in the stack of drawing and taps, just under the popups of
// the scene manager (over its scenes and overlays); the fixed and popup layers lie over every camera, so toasts,
// top tips and the loading window stay over the popups. It runs the pages' frame callbacks and, when it goes,
// drops the page registry.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class TTUIRoot : public engine::Behaviour {
public:
    static constexpr int normalRootDepth = 1;
    static constexpr int fixedRootDepth = 250;
    static constexpr int popupRootDepth = 500;
    // The pages draw over the scenes' own canvases.
    static constexpr int kCanvasSortingOrder = 100;

    TTUIRoot() = default;
    ~TTUIRoot() override;

    // Made on first use on "UIRoot/Global"; null while the scene has no such object.
    static TTUIRoot* Instance();

    engine::Ref<engine::Transform> root;
    engine::Ref<engine::Transform> fixedRoot;
    engine::Ref<engine::Transform> normalRoot;
    engine::Ref<engine::Transform> popupRoot;
    // "UIRoot/UICamera"; kept for completeness, nothing reads it.
    engine::Ref<engine::GameObject> uiCamera;

    static engine::Event<>& onUpdate();
    static engine::Event<>& onLateUpdate();
    static engine::Event<>& onDestroy();

    // Forgets the instance and the callback lists (tests, engine resets).
    static void Reset();

    // Where the normal layer lies in the stack now: at the scene manager's popup base depth once it has entered its
    // first scene, over every camera before.
    static float NormalLayerStackDepth();

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static void InitRoot(engine::GameObject* global);
    void CreateSubRootForZGUI();
    // Keeps the normal layer's canvas at NormalLayerStackDepth (the popups' base is known once their scenes are).
    void PlaceNormalLayer();
};
