#include "screens/VoCharacterSceneHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ToolkitButton.h"
#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/VoScene.h"
#include "screens/VoTobbin.h"

VoCharacterSceneHandler::VoCharacterSceneHandler() {
    AnswerMessage("DoDataExchange", &VoCharacterSceneHandler::DoDataExchange);
    AnswerMessage("OnEnterScene", &VoCharacterSceneHandler::OnEnterScene);
    AnswerMessage("OnLeaveScene", &VoCharacterSceneHandler::OnLeaveScene);
}

void VoCharacterSceneHandler::OnEnterScene(const engine::Variant& param) {
    if (VoTobbin* view = tobbin.Get()) {
        view->Init();
        view->transform()->SetLocalScale({1.2f, 1.2f, 1.0f});
        view->transform()->SetLocalPosition({0.0f, -2.6f, -1.0f});
    }
    if (param.GetArray() != nullptr) {
        prevParam = param;
    }
}

void VoCharacterSceneHandler::OnClickBack(engine::ToolkitButton* button) {
    if (button != nullptr && button->isPressed()) {
        return;
    }
    VoKWSoundHelper::Play("button_common");
    VoScene::Back(prevParam);
}
