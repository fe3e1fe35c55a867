#include "screens/CharacterSceneLayout.h"

#include "screens/ScreenFrameLayout.h"
#include "screens/TobbinLayout.h"
#include "screens/VoCharacterSceneHandler.h"
#include "screens/VoTobbin.h"

VoCharacterSceneHandler* BuildCharacterScene(engine::Transform* gameSceneRoot, int layer) {
    const ScreenFrame frame =
        BuildScreenFrame(VoCharacterSceneHandler::kSceneName, gameSceneRoot, layer, "DRESS UP", 4.6f);
    auto* handler = frame.built.member->AddComponent<VoCharacterSceneHandler>();
    handler->cam = frame.built.cam;
    handler->curtain = frame.built.curtain;

    // The mascot draws on the scene's layer; the handler dresses and places it on every entry.
    if (engine::GameObject* mascot = BuildTobbin(frame.built.member->transform())) {
        handler->tobbin = mascot->GetComponent<VoTobbin>();
    }

    AddBackButton(frame, handler, [handler](engine::ToolkitButton* button) { handler->OnClickBack(button); });
    FinishScreenFrame(frame, layer);
    return handler;
}
