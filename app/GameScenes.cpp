#include "app/GameScenes.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

#include "app/AppPageServices.h"
#include "app/FirstSceneLayout.h"
#include "app/GameServices.h"
#include "app/LoadSceneLayout.h"
#include "app/PlayRootsLayout.h"
#include "app/RequiredSettings.h"
#include "app/SaveFailureNotice.h"
#include "app/ShippedAssets.h"
#include "data/JsonFileSystem.h"
#include "data/ResourceFileSystem.h"
#include "data/ZodudAvudContext.h"
#include "data/schema/DataCheck.h"
#include "data/schema/DataContainer.h"
#include "devtools/UIDDebug.h"
#include "devtools/UIDDebugLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SystemRandom.h"
#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/log/LogFile.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextureResidency.h"
#include "engine/storage/ConfinedFiles.h"
#include "engine/storage/DeviceId.h"
#include "engine/storage/PreferenceSaver.h"
#include "engine/services/NotificationDelivery.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/StoragePaths.h"
#include "platform/PlatformServicesAdapter.h"
#include "scene_framework/IPlatformServices.h"
#include "scene_framework/pages/TTUIPage.h"

namespace {

// Makes the data folder when it is missing: its parents as usual, the folder itself readable by its owner only.
bool MakeFolder(const std::filesystem::path& folder, std::string* message) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(folder, ec);
    if (std::filesystem::exists(status)) {
        if (!std::filesystem::is_directory(status)) {
            *message = "the data folder " + folder.string() + " is not a folder; start with --data-dir DIR";
            return false;
        }
        return true;
    }
    if (folder.has_parent_path()) {
        std::filesystem::create_directories(folder.parent_path(), ec);
        if (ec) {
            *message = "cannot create the data folder " + folder.string() + ": " + ec.message();
            return false;
        }
    }
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        *message = "cannot create the data folder " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// The atlases the screens, popups and boards of "Play" draw from, and those of the title, its first screen.
constexpr const char* kTitleAtlases[] = {"title", "pages", "services"};
constexpr const char* kPlayAtlases[] = {"ui",      "economy",  "results", "collect",  "hud",     "pages",   "menus",
                                        "guide",   "quests",   "daily",   "datasync", "title",   "packmap", "levels",
                                        "dressup", "services", "tiles",   "board",    "tutorial"};

} // namespace

void GameScenes::UseSources(Sources sources) {
    engine::WallClock::SetSource(std::move(sources.wallClock)); // none: the system clock
    engine::SystemRandom::SetSeeder(std::move(sources.seeder)); // none: seeds from the clock
}

bool GameScenes::LoadGameData(const std::string& assetsRoot, std::string* message) {
    engine::StoragePaths::SetAssetsRoot(assetsRoot);
    DataContainer::SetPostfix("MASTER");
    return DataCheck::VerifyAtStartup(message) && RequiredSettings::VerifyAtStartup(message) &&
           ShippedAssets::VerifyAtStartup(message);
}

bool GameScenes::OpenDataFolder(const std::string& dataDir, std::string* message) {
    std::string given = dataDir;
    if (given.empty())
        given = engine::StoragePaths::DefaultDataRoot(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (given.empty()) {
        *message = "there is no data folder: neither XDG_DATA_HOME nor HOME is set; start with --data-dir DIR";
        return false;
    }
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::absolute(given, ec);
    if (ec)
        folder = given;
    folder = folder.lexically_normal();
    if (!folder.has_filename() && folder != folder.root_path())
        folder = folder.parent_path(); // "dir/" names the folder "dir"
    if (!MakeFolder(folder, message))
        return false;
    if (::access(folder.c_str(), R_OK | W_OK | X_OK) != 0) {
        *message = "cannot write in the data folder " + folder.string() + ": " + std::strerror(errno);
        return false;
    }

    engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    // The log file opens once the store holds the folder (a second copy touches neither) and before the store mends a
    // damaged file or log there, so that each warning of a mending is in the file before the mending is made. A log
    // that cannot be written is warned about once; the game does not need it to run.
    switch (store.OpenInFolder(folder.string(), [&folder] { engine::LogFile::Open(folder); })) {
    case engine::PreferenceStore::OpenResult::Opened:
    case engine::PreferenceStore::OpenResult::RecoveredCorrupt: // the store has said where the old file went
    case engine::PreferenceStore::OpenResult::RecoveredJournal: // and where its damaged log went
        break;
    case engine::PreferenceStore::OpenResult::Locked:
        *message = "another copy of the game is using " + folder.string() + "; close it first, or start with --data-dir";
        return false;
    case engine::PreferenceStore::OpenResult::Failed:
        *message = "cannot keep the game's progress in " + folder.string() + ": " + store.LastError();
        return false;
    }
    // Everything else that keeps files (the device id, the encrypted store) lives in the same folder.
    engine::StoragePaths::SetDataRoot(folder.string());
    // The id keys the encrypted store: made once here, read back on every later start.
    engine::DeviceId::LoadOrCreate(engine::ConfinedFiles(folder));
    return true;
}

void GameScenes::InstallServices(std::optional<LevelSelectStart> levelSelect) {
    // The saved records live in the preference store.

    static PlatformServicesAdapter platform;
    IPlatformServices::Install(&platform);
    PageServices::Install(std::make_unique<AppPageServices>());
    // The title shows the debug page by name only (the screens sit below the developer tools).
    TTUIPage::RegisterPageFactory(UIDDebug::kPageName, [] { return std::make_unique<UIDDebug>(); });
    if (!engine::Templates::Contains(UIDDebug::kPageName))
        engine::Templates::Register(UIDDebug::kPageName, &BuildUIDDebugTemplate);
    InstallGameServices(std::move(levelSelect));
}

void GameScenes::RegisterScenes() {
    engine::SceneManager::RegisterScene("Load", BuildLoadScene);
    // The frame tables of the screens' art are read one atlas a frame while the loading bar runs, and the title's
    // pictures decoded, so that the frame that builds "Play" and the title's first frame hold the bar's last picture
    // no longer than they must. Every other picture is decoded when a screen first draws it.
    std::vector<engine::SceneManager::Step> art;
    for (const char* atlas : kPlayAtlases)
        art.emplace_back([atlas] { engine::SpriteCollection::Get(std::string("atlases/") + atlas); });
    for (const char* atlas : kTitleAtlases)
        art.emplace_back([atlas] {
            if (auto collection = engine::SpriteCollection::Get(std::string("atlases/") + atlas))
                for (const auto& part : collection->atlases())
                    engine::TextureResidency::Prepare(part->texture());
        });
    engine::SceneManager::RegisterScene("Play", BuildPlayScene, std::move(art));
}

bool GameScenes::Start(void (*configure)(AppMain&), std::optional<LevelSelectStart> levelSelect) {
    if (!engine::PreferenceStore::Instance().IsDurable()) {
        engine::Log::Error("GameScenes::Start: the data folder is not open, so the game could keep nothing; "
                           "OpenDataFolder comes first");
        return false;
    }
    // The phone would have shown the notifications that came due while the game was closed; say which.
    engine::NotificationDelivery::DeliverDue(engine::PreferenceStore::Instance());
    InstallServices(std::move(levelSelect));
    // From here on a save that fails is told to the player.
    SaveFailureNotice::Install();
    RegisterScenes();
    // The object kept for the whole run: the wallet's host, which reads the wallet from the store as it wakes and
    // saves it at the application pause and the quit, and after it the store's saver, the last word on the way
    // out, so that whatever a record wrote without saving reaches the disk then too.
    engine::GameObject* context = engine::GameObject::Create("ZodudAvudContext");
    context->AddComponent<ZodudAvudContext>();
    context->AddComponent<engine::PreferenceSaver>();
    BuildFirstScene(configure);
    return true;
}
