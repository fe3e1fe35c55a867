#include "screens/VoCollectionSceneHandler.h"

#include "engine/ui/ToolkitButton.h"
#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/VoScene.h"

VoCollectionSceneHandler::VoCollectionSceneHandler() {
    AnswerMessage("DoDataExchange", &VoCollectionSceneHandler::DoDataExchange);
    AnswerMessage("OnEnterScene", &VoCollectionSceneHandler::OnEnterScene);
    AnswerMessage("OnLeaveScene", &VoCollectionSceneHandler::OnLeaveScene);
}

void VoCollectionSceneHandler::OnEnterScene(const engine::Variant& param) {
    if (param.GetArray() != nullptr) {
        prevParam = param;
    }
}

void VoCollectionSceneHandler::OnClickBack(engine::ToolkitButton* button) {
    if (button != nullptr && button->isPressed()) {
        return;
    }
    VoKWSoundHelper::Play("button_common");
    VoScene::Back(prevParam);
}
