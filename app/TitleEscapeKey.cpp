/*
 * Each frame, passes an Escape press on to the scene manager, keeping no state between frames.
 */
#include "app/TitleEscapeKey.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/TapRouter.h"
#include "scene_framework/VoScene.h"
#include "screens/VoMainSceneHandler.h"

void TitleEscapeKey::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape) || engine::TapRouter::inputMasked())
        return;
    const engine::GameObject* scene = VoScene::CurrentScene();
    // With no current scene the press is dropped, not held for later.
    if (scene != nullptr && scene->name() == VoMainSceneHandler::kSceneName)
        VoScene::Escape();
}
