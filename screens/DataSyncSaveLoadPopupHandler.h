#pragma once
// The handler of "DataSyncSaveLoadPopup", the chooser at the head of the cloud-save popups: save or load each open
// "DataSyncPopup" in its mode in place of the chooser. No cloud account exists, so disconnect does nothing. Opened
// without a parameter; closes without a result.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "scene_framework/IPopupWnd.h"

class DataSyncSaveLoadPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "DataSyncSaveLoadPopup";

    DataSyncSaveLoadPopupHandler();
    DataSyncSaveLoadPopupHandler(const DataSyncSaveLoadPopupHandler&) = default;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override;
    // Each ignores a tap whose button still reports itself pressed.
    void OnClickSave();
    void OnClickLoad();
    void OnClickDisconnect() {}
    void OnClickClose();
    void OnEscape();

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::GameObject> saveBtn;
    engine::Ref<engine::GameObject> loadBtn;

private:
    void OpenSync(const engine::Ref<engine::GameObject>& button, bool load);
};
