#include "app/GameScenes.h"

#include <memory>
#include <utility>

#include "app/AppPageServices.h"
#include "app/FirstSceneLayout.h"
#include "app/GameServices.h"
#include "app/LoadSceneLayout.h"
#include "app/PlayRootsLayout.h"
#include "data/JsonFileSystem.h"
#include "data/ResourceFileSystem.h"
#include "data/WalletInstance.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "platform/PlatformServicesAdapter.h"
#include "scene_framework/IPlatformServices.h"

void GameScenes::InstallServices(std::optional<LevelSelectStart> levelSelect) {
    // The saved records live in the preference store, and the wallet is read from it once per run.
    JsonFileSystem::SetFileSystem(std::make_shared<ResourceFileSystem>());
    static std::unique_ptr<Kelpwise::WalletInstance> wallet;
    wallet.reset();
    wallet = std::make_unique<Kelpwise::WalletInstance>();
    wallet->Load();

    static PlatformServicesAdapter platform;
    IPlatformServices::Install(&platform);
    PageServices::Install(std::make_unique<AppPageServices>());
    InstallGameServices(std::move(levelSelect));
}

void GameScenes::RegisterScenes() {
    engine::SceneManager::RegisterScene("Load", BuildLoadScene);
    engine::SceneManager::RegisterScene("Play", BuildPlayScene);
}

void GameScenes::Start(void (*configure)(AppMain&), std::optional<LevelSelectStart> levelSelect) {
    InstallServices(std::move(levelSelect));
    RegisterScenes();
    BuildFirstScene(configure);
}
