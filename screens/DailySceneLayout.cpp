#include "screens/DailySceneLayout.h"

#include "engine/render/TextMesh.h"
#include "engine/ui/ToolkitButton.h"
#include "scene_framework/PopupShellLayout.h"
#include "screens/ScreenFrameLayout.h"
#include "screens/VoDailySceneHandler.h"

VoDailySceneHandler* BuildDailyScene(engine::Transform* gameSceneRoot, int layer) {
    const ScreenFrame frame =
        BuildScreenFrame(VoDailySceneHandler::kSceneName, gameSceneRoot, layer, "DAILY CHALLENGE", 4.6f);
    engine::Transform* root = frame.built.member->transform();
    auto* handler = frame.built.member->AddComponent<VoDailySceneHandler>();
    handler->cam = frame.built.cam;
    handler->curtain = frame.built.curtain;

    handler->dateText = AddLabelObject(root, "date", {0.0f, 1.2f, -0.1f}, "", 48, kPopupInk);

    engine::ToolkitButton* play =
        AddScreenButton(root, "startBtn", frame, "button_green", {0.0f, -1.4f, -0.1f}, {320.0f, 120.0f}, "PLAY",
                        handler, [handler](engine::ToolkitButton* button) { handler->OnClickPlay(button); });
    handler->startBtn = play->gameObject();
    handler->startBtnText = play->transform()->Find("label")->gameObject()->GetComponent<engine::TextMesh>();

    AddBackButton(frame, handler, [handler](engine::ToolkitButton* button) { handler->OnClickBack(button); });
    FinishScreenFrame(frame, layer);
    return handler;
}
