/*
 * Runs the title screen: entry keeps the main music going and shows the background, and the
 * buttons lead on to other scenes, popups or the data-set switch. Work that finishes later, such
 * as the exit popup's answer, holds an engine::Ref to the handler and looks it up again, so it
 * does nothing once the handler is gone. The data-set switch takes two steps, a toggle and then a
 * delayed RePackagesSetup that reworks and saves the records. The static queries near the end read
 * the saved records and preferences and change neither.
 */
#include "screens/VoMainSceneHandler.h"

#include "data/schema/DataContainer.h"
#include "data/schema/LevelSetRoot.h"
#include "data/schema/List.h"
#include "data/schema/Root.h"
#include "economy/VoDailyRewardPopupHandler.h"
#include "economy/VoHeartManager.h"
#include "engine/input/TapItem.h"
#include "engine/log/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "foundation/AppConfig.h"
#include "foundation/VoKWSoundHelper.h"
#include "game_helpers/CommonFunc.h"
#include "platform/RiZadezadAlarm.h"
#include "scene_framework/VoDirector.h"
#include "scene_framework/VoScene.h"
#include "scene_framework/pages/TTUIPage.h"
#include "scene_framework/pages/UIDInternalAd.h"

#include <memory>
#include <string>

namespace {

// A null item counts as released, so a handler called with its default argument goes ahead.
bool StillPressed(const engine::TapItem* item) {
    return item != nullptr && item->isPressed();
}

} // namespace

// Each string must stay equal to the name its sender uses; "RePackagesSetup" is the one
// OnClickDataSelector passes to Invoke.
VoMainSceneHandler::VoMainSceneHandler() {
    AnswerMessage("DoDataExchange", &VoMainSceneHandler::DoDataExchange);
    AnswerMessage("OnEnterScene", &VoMainSceneHandler::OnEnterScene);
    AnswerMessage("OnLeaveScene", &VoMainSceneHandler::OnLeaveScene);
    AnswerMessage("OnBeforeLeaveScene", &VoMainSceneHandler::OnBeforeLeaveScene);
    AnswerMessage("OnEscape", &VoMainSceneHandler::OnEscape);
    AnswerMessage("RePackagesSetup", &VoMainSceneHandler::RePackagesSetup);
}

void VoMainSceneHandler::OnEnterScene(const engine::Variant& /*param*/) {
    AppConfig::LogTog("========== VoMainSceneHandler OnEnterScene() Begin ==========");
    // Coming back from a scene that plays the same track must not restart it from the beginning.
    if (!VoKWSoundHelper::IsPlaying("bgm_main"))
        VoKWSoundHelper::PlayBGM("bgm_main", 0, true);
    if (engine::GameObject* bg = mainSceneBg.Get())
        bg->SetActive(true);
    AppConfig::LogTog("========== VoMainSceneHandler OnEnterScene() End ==========");
}

void VoMainSceneHandler::OnLeaveScene() {
    if (engine::GameObject* bg = mainSceneBg.Get())
        bg->SetActive(false);
    // The start-up promotion belongs to the title; it must not stay over the scenes after it.
    TTUIPage::ClosePage<UIDInternalAd>();
}

void VoMainSceneHandler::OnClickStart() {
    // Heard on every press, also when the start is refused.
    VoKWSoundHelper::Play("button_start");
    VoDirector* director = VoDirector::instance();
    if (director == nullptr) {
        engine::Log::Error("VoMainSceneHandler.OnClickStart: no director");
        return;
    }
    if (!director->IsStartGame())
        return;
    Data::Root* root = DataContainer::Data();
    // Stays null when the root or its game data is absent; OnClickStart then treats the player as
    // new.
    const std::vector<bool>* cleared =
        root != nullptr && root->gameData ? &root->gameData->record().tutorialCleared : nullptr;
    // Entry 0 stands for the first lesson. The empty check has to come before the index, and an
    // empty list also leads to the lesson.
    if (cleared != nullptr && !cleared->empty() && (*cleared)[0]) {
        VoScene::ChangeTo("PackageScene");
    } else {
        // A new player plays the first lesson before seeing the pack map.
        VoScene::ChangeTo("PlayScene", engine::VariantArray{engine::Variant(0), engine::Variant(0)});
    }
}

void VoMainSceneHandler::OnClickSetting(engine::TapItem* item) {
    if (StillPressed(item))
        return;
    VoKWSoundHelper::Play("button_common");
    VoScene::ShowPopup("SettingPopup");
}

void VoMainSceneHandler::OnClickLogo(engine::TapItem* item) {
    if (!AppConfig::IsDebug() || StillPressed(item))
        return;
    // The developer panel registers its page later; until then the bare page finds no template and says so.
    TTUIPage::ShowPage(kDebugPageName,
                       std::make_unique<TTUIPage>(UIType::PopUp, UIMode::DoNothing, UICollider::None, kDebugPageName));
}

void VoMainSceneHandler::OnClickDataSelector() {
    engine::Ref<VoMainSceneHandler> self(this);
    LevelSetRoot* sets = LevelSetRoot::Instance();
    if (sets == nullptr)
        return;
    // The records are not touched until the toggle calls back, and then only after the delay.
    sets->Toggle([self] {
        if (VoMainSceneHandler* handler = self.Get())
            handler->Invoke("RePackagesSetup", kRePackagesSetupDelay);
    });
}

void VoMainSceneHandler::RePackagesSetup() {
    // The setup pass comes before the save, so that what is stored already holds its result for
    // the new data set.
    VoDirector::SetupPackages();
    VoDirector::SavePackageData();
    // The thumbnails come from the data set in use: they are loaded again when next shown.
    VoDirector::levelMeshes.clear();
}

void VoMainSceneHandler::OnClickDataSync() {
    engine::Log::Info("关闭数据同步");
}

void VoMainSceneHandler::OnEscape() {
    engine::Ref<VoMainSceneHandler> self(this);
    VoScene::ShowPopup("ExitPopup", {}, [self](const engine::Variant& result) {
        if (VoMainSceneHandler* handler = self.Get())
            handler->OnCloseExitPopup(result);
    });
}

void VoMainSceneHandler::OnCloseExitPopup(const engine::Variant& result) {
    // GetIf gives null for an answer that is not a bool, so a popup closed without a result counts
    // as staying in the game.
    const bool* quit = result.GetIf<bool>();
    if (quit == nullptr || !*quit)
        return;
    VoDirector::SavePackageData();
    // With 0, 1 or 2 hearts left the heart alarm is set; with 3 or more it is not.
    if (VoHeartManager::GetHeartCount() <= 2)
        RiZadezadAlarm::RegisterHeartAlarm();
    // Exactly one of the daily and spin alarms is registered, depending on whether another reward
    // is to come; the comeback alarm below follows in both cases.
    if (CommonFunc::HasNextReward())
        RiZadezadAlarm::RegisterDailyAlarm();
    else
        RiZadezadAlarm::RegisterSpinAlarm();
    RiZadezadAlarm::RegisterComebackAlarm();
}

void VoMainSceneHandler::ShowStoreUpdatePopup(const std::function<void()>& /*completion*/) {
    engine::Log::Info("关闭：ShowStoreUpdatePopup");
}

std::pair<int, int> VoMainSceneHandler::GetLevel() {
    Data::Root* root = DataContainer::Data();
    if (root == nullptr)
        return {0, 0};
    const auto& packs = Data::Items(root->packages);
    int pack = 0;
    // There is no break, so the highest unlocked index wins even when a locked pack lies before
    // it: unlocked, locked, unlocked gives 2. With no unlocked pack the result stays 0.
    for (std::size_t i = 0; i < packs.size(); ++i)
        if (!packs[i]->record().isLocked)
            pack = static_cast<int>(i);
    int level = 0;
    // Pack 0 is also the fallback for an empty list, so the index is checked before it is used.
    if (static_cast<std::size_t>(pack) < packs.size()) {
        const auto& levels = Data::Items(packs[static_cast<std::size_t>(pack)]->levels);
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const Data::LevelRecord& record = levels[i]->record();
            // Here the first match wins: with levels 0 and 1 cleared and levels 2 and 3 opened but
            // not cleared, the loop stops at 2.
            if (record.isOpened && record.clearCount == 0) {
                level = static_cast<int>(i);
                break;
            }
        }
    }
    engine::Log::Info("===============  LEVEL :     " + std::to_string(pack) + " - " + std::to_string(level));
    return {pack, level};
}

bool VoMainSceneHandler::HasReceivedFirstReward() {
    Data::Root* root = DataContainer::Data();
    if (root == nullptr || !root->gameData)
        return false;
    // An empty list means that nothing has been received; the check keeps index 0 in range.
    const std::vector<bool>& received = root->gameData->record().dailyRewardReceived;
    return !received.empty() && received[0];
}

bool VoMainSceneHandler::CanShowDailyReward() {
    const engine::DateTime today = CommonFunc::Today();
    const std::string stored =
        engine::PreferenceStore::Instance().GetString(VoDailyRewardPopupHandler::kFirstDayKey, "");
    const std::optional<engine::DateTime> parsed = engine::DateTime::TryParse(stored);
    // A stored text that does not parse falls back to today, which makes the difference 0 days and
    // the answer true.
    const engine::DateTime firstDay = parsed ? *parsed : today;
    // Day 0 is the first day, so a difference of 6 days still passes and 7 does not.
    return (today - firstDay).TotalDays() < 7.0;
}
