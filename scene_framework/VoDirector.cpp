/*
 * Carries a run from waking to destruction and keeps the saved progress consistent on the way.
 * Awake picks the data set and starts listening, then Start prepares the records in a fixed order
 * before the title scene is entered, and the platform services start later, from the network
 * callback. The static passes share the records held by DataContainer and write them through
 * SaveContext; the preference store is committed separately where a record must survive a kill.
 * Missing services, platform or game data are tolerated: the step concerned is skipped and the
 * rest goes on.
 */
#include "scene_framework/VoDirector.h"

#include <string>
#include <utility>
#include <vector>

#include "data/schema/DataContainer.h"
#include "engine/core/Delegate.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/Resources.h"
#include "foundation/AppConfig.h"
#include "foundation/EventManager.h"
#include "foundation/ZendaCoroutine.h"
#include "game_helpers/CommonFunc.h"
#include "scene_framework/DirectorServices.h"
#include "scene_framework/IPlatformServices.h"

namespace {

constexpr const char* kNetworkErrorText = "NETWORK ERROR\nUNABLE TO CONNECT\nTHE GAME";
constexpr const char* kWaitForDataText = "Wait For The Game Data To Load";

// The installed services; a missing one is logged once per use and the step is skipped.
IDirectorServices* Services(const char* step) {
    IDirectorServices* services = DirectorServices::Get();
    if (services == nullptr)
        engine::Log::Error(std::string("VoDirector: no director services installed for ") + step);
    return services;
}
IPlatformServices* Platform(const char* step) {
    IPlatformServices* platform = IPlatformServices::Installed();
    if (platform == nullptr)
        engine::Log::Error(std::string("VoDirector: no platform services installed for ") + step);
    return platform;
}

::Data::Level* FirstLevel(::Data::Package& pack) {
    const auto& levels = ::Data::Items(pack.levels);
    // The pointer is borrowed from the pack, which goes on owning the level; a pack without levels
    // gives null.
    return levels.empty() ? nullptr : levels.front().get();
}

} // namespace

VoDirector* VoDirector::instance() {
    return instance_.Get();
}

void VoDirector::ResetStatics() {
    instance_ = nullptr;
    levelMeshes.clear();
    isRatePopupOpened = false;
}

void VoDirector::Awake() {
    instance_ = this;
    // Chosen here because Start already reads the game data.
    DataContainer::SetPostfix(kDataSet);
    engine::Input::SetMultiTouchEnabled(false);
    // Listening begins before Start registers the callback that starts the advertisements, so the
    // event finds its listener in place.
    EventManager::AddEventListener(EventKey::MOB_AD_INIT,
                                   EventManager::Listener::Method(this, &VoDirector::OnMobAdInit, "OnMobAdInit"));
    // A key that was never written reads as 0, which means no red dot.
    isClickCharacterRed = engine::PreferenceStore::Instance().GetInt(RED_CHARACTER_KEY, 0) > 0;
}

void VoDirector::Start() {
    IDirectorServices* services = Services("the start");
    if (services != nullptr) {
        services->InitializeGifts();
        services->InitializeSixthHeart();
        services->InitializeHearts();
        services->InitializeTheme();
    }
    if (engine::GameObject* questObject = quest.Get())
        questObject->SetActive(true);
    else
        engine::Log::Error("VoDirector: no quest object set");
    // Locks everything first; SetupPackages below then unlocks what has been earned. Swapping the
    // two would leave every pack locked.
    InitializePackages();
    if (services != nullptr)
        services->InitGuidePopup(guidePopup.Get());
    // Works on the daily packs alone, so its place between the lock and unlock passes does not
    // affect them.
    ResetPrevYearDailyChallengeData();
    SetupPackages();
    UpdateTutorialData();
    if (services != nullptr)
        services->ChangeScene("MainScene");
    AppConfig::LogTog("========== VoDirector Start() End ==========");
    if (services != nullptr) {
        // OnMobAdInit closes this window when the MOB_AD_INIT event arrives.
        services->ShowLoading("Loading", 10.0f);
        services->ShowInternalAd();
    }
    if (IPlatformServices* platform = Platform("the network registration")) {
        // Called once, on the first connected report; the services are looked up again when it comes.
        platform->RegisterNetworkChange([](bool) {
            // The callback captures nothing, so it does not depend on this director still being
            // alive when the report comes.
            if (IPlatformServices* current = Platform("the platform start")) {
                current->FirebaseInit();
                current->AdInit();
            }
        });
    }
}

void VoDirector::OnDestroy() {
    // Must name the same object, method and label as the registration in Awake.
    EventManager::RemoveEventListener(EventKey::MOB_AD_INIT,
                                      EventManager::Listener::Method(this, &VoDirector::OnMobAdInit, "OnMobAdInit"));
    // The run's statics go with the director (its handle may already read as gone here).
    VoDirector* current = instance_.Get();
    // If another director has already taken over the handle, the statics belong to it and are left
    // alone.
    if (current == nullptr || current == this)
        ResetStatics();
}

void VoDirector::OnMobAdInit(EventMessageArgs* /*args*/) {
    if (IDirectorServices* services = Services("closing the loading window"))
        services->CloseLoading();
}

// Decides whether a level may start and tells the player why when it may not. With the CLOSE
// advertisement type nothing else is checked. Otherwise the advertisements must have initialised
// and the network must be connected: a lost connection shows the message box, while advertisements
// not yet ready show the top tip. Without platform services the answer is the tip and false.
bool VoDirector::IsStartGame() {
    IPlatformServices* platform = Platform("the level-start gate");
    if (platform != nullptr && platform->GetAdsType() == AdsType::CLOSE)
        return true;
    if (platform != nullptr && platform->AdHasInit()) {
        if (platform->IsNetConnect())
            return true;
        if (IDirectorServices* services = Services("the network message box"))
            services->ShowMessageBox(kNetworkErrorText);
        return false;
    }
    if (IDirectorServices* services = Services("the top tip"))
        services->ShowTopTip(kWaitForDataText);
    return false;
}

void VoDirector::OnApplicationPause(bool paused) {
    if (paused)
        OnPause();
}

void VoDirector::OnPause() {
    SavePackageData();
    // The records reach the disk now: the app may be killed in the background without another word.
    engine::PreferenceStore::Instance().Save();
    IDirectorServices* services = Services("the heart count");
    IPlatformServices* platform = Platform("the alarms");
    // Tested after the save, so a missing platform costs the alarms but not the progress.
    if (platform == nullptr)
        return;
    // The heart alarm is set at two hearts or fewer; without the services the count is unknown and
    // the alarm is left out.
    if (services != nullptr && services->GetHeartCount() <= 2)
        platform->RegisterHeartAlarm();
    // A waiting reward sets the daily alarm in place of the other two. Otherwise the spin alarm is
    // set, joined by the daily game alarm when today's game is not yet cleared.
    if (CommonFunc::HasNextReward()) {
        platform->RegisterDailyAlarm();
    } else {
        if (services != nullptr && !services->IsTodayGameCleared())
            platform->RegisterTodayDailyGameAlarm();
        platform->RegisterSpinAlarm();
    }
    platform->RegisterComebackAlarm();
}

// Writes the records without committing the preference store; a caller that needs them on disk at
// once follows with Save, as OnPause does.
void VoDirector::SavePackageData() {
    ::Data::Root* root = DataContainer::Data();
    if (root == nullptr) {
        engine::Log::Error("VoDirector.SavePackageData: no game data");
        return;
    }
    for (const auto& pack : ::Data::Items(root->packages)) {
        for (const auto& level : ::Data::Items(pack->levels))
            level->SaveContext();
        pack->SaveContext();
    }
    for (const auto& daily : ::Data::Items(root->dailyPacks)) {
        for (const auto& level : ::Data::Items(daily->levels))
            level->SaveContext();
        daily->SaveContext();
    }
}

// Puts every pack back to locked and opens its first level. The lock is therefore worked out
// afresh on each start from the isCleared flags, which this pass leaves untouched, and the stored
// lock of the last run does not matter.
void VoDirector::InitializePackages() {
    ::Data::Root* root = DataContainer::Data();
    if (root == nullptr) {
        engine::Log::Error("VoDirector: no game data for the lock pass");
        return;
    }
    for (const auto& pack : ::Data::Items(root->packages)) {
        pack->record().isLocked = true;
        pack->SaveContext();
        if (::Data::Level* first = FirstLevel(*pack)) {
            first->record().isOpened = true;
            first->SaveContext();
        }
    }
}

void VoDirector::SetupPackages() {
    ::Data::Root* root = DataContainer::Data();
    if (root == nullptr) {
        engine::Log::Error("VoDirector.SetupPackages: no game data");
        return;
    }
    const auto& packs = ::Data::Items(root->packages);
    for (std::size_t i = 0; i < packs.size(); ++i) {
        // Testing i == 0 first keeps packs[i - 1] in range. Only the direct predecessor counts:
        // with packs 0 and 1 cleared and pack 2 not, packs 0, 1 and 2 are unlocked and pack 3 is
        // not. The pass never locks a pack, so calling it again after a clear just adds the next
        // one.
        if (i == 0 || packs[i - 1]->record().isCleared) {
            packs[i]->record().isLocked = false;
            if (::Data::Level* first = FirstLevel(*packs[i])) {
                first->record().isOpened = true;
                first->SaveContext();
            }
        }
        packs[i]->SaveContext();
    }
}

std::string VoDirector::GetResetKey(int month, int year) {
    // March 2019 gives "DAILY_DATA_RESET_2019_3", the month without a leading zero. These keys are
    // stored on the device, so another format would make months already done look new and clear
    // their progress.
    return std::string(kDailyDataResetPrefix) + "_" + std::to_string(year) + "_" + std::to_string(month);
}

// Clears a daily pack once each time its calendar month comes round again. A key per month and
// year remembers what has been done, so later starts in the same year leave the new progress
// alone.
void VoDirector::ResetPrevYearDailyChallengeData() {
    IDirectorServices* services = Services("the daily-pack reset");
    ::Data::Root* root = DataContainer::Data();
    if (services == nullptr || root == nullptr) {
        engine::Log::Error("VoDirector: the daily-pack reset is skipped");
        return;
    }
    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    // The first year of the calendar counts as already reset: from the reset date's month in 2018 to the month
    // before it in 2019.
    if (prefs.GetInt(kDailyDataPrevResetKey, 0) != 1) {
        const int firstMonth = services->DailyResetDate().Month();
        for (int k = 0; k < 12; ++k) {
            // With a first month of 10, k = 0 gives (9 + 0) % 12 + 1 = 10, marked for 2018, and k
            // = 3 gives (9 + 3) % 12 + 1 = 1, marked for 2019.
            const int month = (firstMonth - 1 + k) % 12 + 1;
            prefs.SetInt(GetResetKey(month, month >= firstMonth ? 2018 : 2019), 1);
        }
        prefs.SetInt(kDailyDataPrevResetKey, 1);
        prefs.Save();
    }

    const engine::DateTime today = CommonFunc::Today();
    const int startMonth = services->DailyStartDate().Month(); // the month of daily pack 0
    const auto& dailies = ::Data::Items(root->dailyPacks);
    std::vector<std::string> resetKeys;
    // Twelve packs at most, so no calendar month is handled twice in one pass.
    for (std::size_t i = 0; i < dailies.size() && i < 12; ++i) {
        const int month = (static_cast<int>(i) + startMonth - 1) % 12 + 1;
        // Picks the latest year in which the month has begun. In March 2020, month 3 belongs to
        // 2020 and month 10 to 2019; once October 2020 starts, the key of month 10 changes and its
        // pack is cleared.
        const int year = month <= today.Month() ? today.Year() : today.Year() - 1;
        const std::string key = GetResetKey(month, year);
        if (prefs.GetInt(key, 0) == 1)
            continue;
        ::Data::DailyPack& daily = *dailies[i];
        ::Data::DailyPackRecord& record = daily.record();
        record.isCompleted = false;
        for (std::size_t r = 0; r < record.isRewardReceived.size(); ++r)
            record.isRewardReceived[r] = false;
        for (const auto& level : ::Data::Items(daily.levels)) {
            ::Data::LevelRecord& lv = level->record();
            lv.bestScore = 0;
            lv.clearCount = 0;
            lv.continueCount = 0;
            lv.earnedStar = 0;
            lv.isOpened = false;
            level->SaveContext();
        }
        daily.SaveContext();
        // Collected rather than set here, since the month may be marked only after the cleared
        // records are committed.
        resetKeys.push_back(key);
    }
    if (resetKeys.empty())
        return;
    // The cleared records reach the disk before any month is marked done: a kill in between clears those months
    // again at the next start instead of keeping last year's progress for good. Two commits for all the months, not
    // two for each: a first start resets every month.
    prefs.Save();
    for (const std::string& key : resetKeys)
        prefs.SetInt(key, 1);
    prefs.Save();
}

void VoDirector::UpdateTutorialData() {
    ::Data::Root* root = DataContainer::Data();
    if (root == nullptr || !root->gameData)
        return;
    std::vector<bool>& flags = root->gameData->record().tutorialCleared;
    // Guarantees that indexes 0 to 9 exist. Flags already stored keep their values: a list of six
    // gains four false entries, and one of ten or more is untouched.
    if (flags.size() <= 9)
        flags.resize(10, false);
}

void VoDirector::SetClickCharacterRed() {
    engine::PreferenceStore::Instance().SetInt(RED_CHARACTER_KEY, 1);
    isClickCharacterRed = true;
}

void VoDirector::OnClickCharacterRed() {
    // With the dot already off there is nothing to store, so repeated clicks write nothing.
    if (!isClickCharacterRed)
        return;
    isClickCharacterRed = false;
    engine::PreferenceStore::Instance().SetInt(RED_CHARACTER_KEY, 0);
}

void VoDirector::BuildLevelMeshDic(int packNum, std::function<void()> callback) {
    ZendaCoroutine* host = ZendaCoroutine::Instance();
    // Without the host no thumbnail is loaded and the callback does not run.
    if (host == nullptr) {
        engine::Log::Error("VoDirector.BuildLevelMeshDic: no delayed-call object");
        return;
    }
    host->StartCoroutine(LevelMeshRoutine(packNum, std::move(callback)));
}

// Both parameters are taken by value, so the coroutine owns them while it is suspended and the
// caller's copies may go.
engine::Routine VoDirector::LevelMeshRoutine(int packNum, std::function<void()> callback) {
    co_await engine::NextFrame{};
    ::Data::Root* root = DataContainer::Data();
    CommonFunc::ShowIndicator();
    // Zero without game data, which makes the range check below fail before root is dereferenced.
    // That check also rejects a negative number before it is cast to an unsigned type.
    const std::size_t packCount = root != nullptr ? ::Data::Items(root->packages).size() : 0;
    if (packNum >= 0 && static_cast<std::size_t>(packNum) < packCount) {
        const ::Data::Package& pack = *(*root->packages)[static_cast<std::size_t>(packNum)];
        const int count = static_cast<int>(::Data::Items(pack.levels).size());
        for (int i = 0; i < count; ++i) {
            const std::string name = "lv_thumb_" + std::to_string(packNum) + "_" + std::to_string(i);
            // A null entry counts as present too, so a thumbnail that was missing once is not
            // looked up again until ResetStatics empties the map.
            if (levelMeshes.contains(name))
                continue;
            std::optional<engine::Mesh> mesh =
                engine::Resources::LoadMesh(std::string("thumb/") + kDataSet + "/" + name);
            levelMeshes[name] = mesh ? std::make_shared<const engine::Mesh>(std::move(*mesh)) : nullptr;
        }
    } else {
        engine::Log::Error("VoDirector.BuildLevelMeshDic: no pack " + std::to_string(packNum));
    }
    // Turned off for an unknown pack as well, and before the callback, which also runs in that
    // case.
    CommonFunc::HideIndicator();
    if (callback)
        callback();
}

engine::Routine VoDirector::CoStopIndicator() {
    co_await engine::NextFrame{};
    CommonFunc::HideIndicator();
}
