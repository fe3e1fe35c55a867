#include "screens/CollectionSceneLayout.h"

#include "screens/ScreenFrameLayout.h"
#include "screens/VoCollectionSceneHandler.h"

VoCollectionSceneHandler* BuildCollectionScene(engine::Transform* gameSceneRoot, int layer) {
    const ScreenFrame frame =
        BuildScreenFrame(VoCollectionSceneHandler::kSceneName, gameSceneRoot, layer, "COLLECTION", 4.6f);
    auto* handler = frame.built.member->AddComponent<VoCollectionSceneHandler>();
    handler->cam = frame.built.cam;
    handler->curtain = frame.built.curtain;
    AddBackButton(frame, handler, [handler](engine::ToolkitButton* button) { handler->OnClickBack(button); });
    FinishScreenFrame(frame, layer);
    return handler;
}
