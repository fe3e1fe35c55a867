#include "app/GameScenes.h"

#include <memory>

#include "app/AppPageServices.h"
#include "app/FirstSceneLayout.h"
#include "app/LoadSceneLayout.h"
#include "app/PlaySceneLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "platform/PlatformServicesAdapter.h"
#include "scene_framework/IPlatformServices.h"

void GameScenes::InstallServices() {
    static PlatformServicesAdapter platform;
    IPlatformServices::Install(&platform);
    PageServices::Install(std::make_unique<AppPageServices>());
}

void GameScenes::RegisterScenes() {
    engine::SceneManager::RegisterScene("Load", BuildLoadScene);
    engine::SceneManager::RegisterScene("Play", BuildPlayScene);
}

void GameScenes::Start(void (*configure)(AppMain&)) {
    InstallServices();
    RegisterScenes();
    BuildFirstScene(configure);
}
