/*
 * Resets VoScene when the object carrying this component is destroyed.
 */
#include "scene_framework/VoSceneRootGuard.h"

#include "scene_framework/VoScene.h"

void VoSceneRootGuard::OnDestroy() {
    VoScene::Reset();
}
