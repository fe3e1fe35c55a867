#pragma once
// The handler of the shared message box "MsgBoxPopup": shows the text of its MsgBoxInfo in upper case and closes
// with true (OK), false (cancel) or false (the close button). The action of OK or cancel runs only when the close was
// accepted, so a press that the manager refuses runs nothing and no action can run twice. OK and cancel ignore
// presses while a popup show runs.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "scene_framework/IPopupWnd.h"
#include "scene_framework/MsgBoxInfo.h"

class VoMsgBoxPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "MsgBoxPopup";

    VoMsgBoxPopupHandler();
    VoMsgBoxPopupHandler(const VoMsgBoxPopupHandler&) = default;

    void DoDataExchange() override;
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override;
    // The OK, cancel and close buttons.
    void OnClickSure();
    void OnClickCancle();
    void OnClickClose();

    // Set by the layout: the text, and the popup's camera and curtain (which the manager drives).
    engine::Ref<engine::TextMesh> textDesc;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    // The record of the current opening.
    MsgBoxInfo msgBoxInfo;

private:
    void CloseWith(bool result, const MsgBoxInfo::Action& action);
};
