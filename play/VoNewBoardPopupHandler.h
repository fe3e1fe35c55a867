#pragma once
// The handler of "NewBoardPopup", the yes/no confirmation the pause popup asks before a restart. It is opened with
// the string "Restart" or "Exit", which picks its title and the caption of its confirm button, and closes with
// true (confirmed) or false.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "scene_framework/IPopupWnd.h"

#include <string_view>

class VoNewBoardPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "NewBoardPopup";

    VoNewBoardPopupHandler();
    VoNewBoardPopupHandler(const VoNewBoardPopupHandler&) = default;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override;
    // "Restart" or "Exit"; any other type leaves the texts as they are.
    void SetUI(std::string_view type);
    void OnClickYes();
    void OnClickNo();
    void OnClickClose();
    void OnEscape();

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::TextMesh> title;
    engine::Ref<engine::TextMesh> btnText;

private:
    void CloseWith(bool confirmed);
};
