#include "app/GameServices.h"

#include <memory>

#include "board_view/ThemeManager.h"
#include "economy/VoCoinManager.h"
#include "economy/VoGiftManager.h"
#include "economy/VoHeartAddMgt.h"
#include "economy/VoHeartManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "platform/RiZadezadAlarm.h"
#include "scene_framework/DirectorServices.h"
#include "scene_framework/MsgBoxInfo.h"
#include "scene_framework/VoDirector.h"
#include "scene_framework/VoScene.h"
#include "scene_framework/pages/TTUIPage.h"
#include "scene_framework/pages/UIDInternalAd.h"
#include "scene_framework/pages/UIDLoading.h"
#include "scene_framework/pages/UIDTopTips.h"
#include "screens/Closet.h"
#include "screens/VoDailyGameManager.h"
#include "screens/VoGuidePopup.h"

void GameServices::InitializeGifts() {
    VoGiftManager::Initialize();
}

void GameServices::InitializeSixthHeart() {
    if (VoHeartAddMgt* manager = VoHeartAddMgt::Instance())
        manager->Initialize();
}

void GameServices::InitializeHearts() {
    VoHeartManager::Initialize();
}

int GameServices::GetHeartCount() {
    return VoHeartManager::GetHeartCount();
}

void GameServices::InitializeTheme() {
    ThemeManager::Initialize();
}

void GameServices::InitGuidePopup(engine::GameObject* guidePopup) {
    VoGuidePopup* guide = guidePopup != nullptr ? guidePopup->GetComponent<VoGuidePopup>() : nullptr;
    if (guide == nullptr)
        engine::Log::Error("GameServices: the director has no guide popup");
    VoGuidePopup::Init(guide);
}

engine::DateTime GameServices::DailyStartDate() {
    return VoDailyGameManager::DAILY_START_DATE;
}

engine::DateTime GameServices::DailyResetDate() {
    return VoDailyGameManager::DAILY_RESET_DATE;
}

bool GameServices::IsTodayGameCleared() {
    return VoDailyGameManager::IsTodayGameCleared();
}

void GameServices::ChangeScene(const std::string& sceneName) {
    if (sceneName != kTitleScene) {
        VoScene::ChangeTo(sceneName);
        return;
    }
    if (levelSelect_) {
        // The level select shows the pack's thumbnails, which are loaded first.
        const LevelSelectStart start = *levelSelect_;
        VoDirector::BuildLevelMeshDic(start.pack, [start] {
            VoScene::ChangeTo("LevelScene", engine::VariantArray{engine::Variant(start.pack), engine::Variant(0)});
            if (start.onOpened)
                start.onOpened();
        });
        return;
    }
    VoScene::ChangeTo(sceneName);
}

void GameServices::ShowLoading(const std::string& text, float seconds) {
    UIDLoading::Show(text, seconds);
}

void GameServices::CloseLoading() {
    UIDLoading::Close();
}

void GameServices::ShowInternalAd() {
    // The cross-promotion page belongs to the title scene, which closes it when the player leaves; shown over the
    // level select of a --check-levels start it would stay on through every scene after it and take their taps.
    if (levelSelect_) {
        engine::Log::Info(
            "GameServices: the game opens without its title scene; the cross-promotion page is not shown");
        return;
    }
    TTUIPage::ShowPage<UIDInternalAd>();
}

void GameServices::ShowTopTip(const std::string& text) {
    UIDTopTips::Show(text);
}

void GameServices::ShowMessageBox(const std::string& text) {
    VoScene::ShowPopup("MsgBoxPopup", engine::Variant::Record(MsgBoxInfo(text)));
}

engine::GameObject* GameServices::AddManagers(engine::GameObject* parent) {
    engine::GameObject* managers =
        engine::GameObject::Create("Managers", parent != nullptr ? parent->transform() : nullptr);
    managers->AddComponent<VoGiftManager>();
    managers->AddComponent<VoHeartManager>();
    managers->AddComponent<VoHeartAddMgt>();
    managers->AddComponent<VoCoinManager>();
    managers->AddComponent<VoDailyGameManager>();
    // The outfit sprites, there before any mascot is dressed.
    managers->AddComponent<Closet>();
    // The packs' themes are scene objects under the theme manager, from the settings asset "Themes".
    if (ThemeManager* themes = managers->AddComponent<ThemeManager>())
        themes->BuildThemes();
    return managers;
}

void InstallGameServices(std::optional<LevelSelectStart> levelSelect) {
    DirectorServices::Install(std::make_unique<GameServices>(std::move(levelSelect)));
    // The heart notification says when the hearts will be full.
    RiZadezadAlarm::SetHeartFullTimeSource(
        [] { return static_cast<double>(VoHeartManager::GetExpectedHeartFullTime()); });
}
