#pragma once
// The handler of "DataSyncConnectPopup", the panel asking to connect a cloud account. No account service exists,
// so connect only sounds the tap. Opened without a parameter; closes without a result.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "scene_framework/IPopupWnd.h"

class DataSyncConnectPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "DataSyncConnectPopup";

    DataSyncConnectPopupHandler();
    DataSyncConnectPopupHandler(const DataSyncConnectPopupHandler&) = default;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override;
    void OnClickConncet();
    void OnClickClose();
    void OnEscape();

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
};
