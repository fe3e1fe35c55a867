#pragma once
// The handler of "StoreUpdatePopup", which sends the player to the store for a new version. "UPDATE NOW" and the
// close button close it without a result, also while its show runs. Its description stays as the layout wrote it.
// It has no camera reference of its own (the framework finds the member's camera). Nothing in the game opens it
// yet.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/TextMesh.h"
#include "scene_framework/IPopupWnd.h"

class VoStoreUpdatePopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "StoreUpdatePopup";

    VoStoreUpdatePopupHandler();
    VoStoreUpdatePopupHandler(const VoStoreUpdatePopupHandler&) = default;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override;
    void OnClickUpdateNow();
    void OnCloseUpdatePopup();
    void UpdateDescription();

    // Set by the layout.
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::TextMesh> description;
};
