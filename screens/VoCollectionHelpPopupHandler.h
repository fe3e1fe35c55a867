#pragma once
// The handler of "CollectionHelpPopup", which explains the collections: opened on the first visit of the collection
// scene and by its help button, closed by its close or OK button with no result.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "scene_framework/IPopupWnd.h"

class VoCollectionHelpPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "CollectionHelpPopup";

    VoCollectionHelpPopupHandler();
    VoCollectionHelpPopupHandler(const VoCollectionHelpPopupHandler&) = default;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override;
    void OnClickClose();
    void OnClickOk();
    // Closes without a sound.
    void OnEscape();

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
};
