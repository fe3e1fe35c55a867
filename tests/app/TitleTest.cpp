// The title in the game started as main starts it: the first scene with its music and the start-up promotion,
// the start button's gate, the exit question by the Escape key with its quit, and the developer buttons.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/Wallet.h"
#include "engine/core/Application.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/DeviceBridge.h"
#include "foundation/VoKWSoundHelper.h"
#include "game_helpers/CommonFunc.h"
#include "platform/VAZizAdControl.h"
#include "platform/VAZizAdLoadInterstitial.h"
#include "scene_framework/AdsType.h"
#include "scene_framework/VoDirector.h"
#include "devtools/UIDDebug.h"
#include "scene_framework/pages/TTUIPage.h"
#include "scene_framework/pages/UIDInternalAd.h"
#include "scene_framework/pages/UIDTopTips.h"
#include "screens/VoExitPopupHandler.h"
#include "screens/VoMainSceneHandler.h"
#include "tests/app/RoadFixture.h"

namespace {

using engine::KeyCode;

// The build switches the next start is given (the start-up component copies them when it wakes).
AdsType gAdsType = AdsType::DEBUG;
bool gDebugBuild = false;
void Configure(AppMain& appMain) {
    appMain.adsType = gAdsType;
    appMain.appGameDevModel = gDebugBuild ? AppGameDevModel::DEBUG : AppGameDevModel::RELEASE;
}

class TitleTest : public RoadFixture {
protected:
    void TearDown() override {
        gAdsType = AdsType::DEBUG;
        gDebugBuild = false;
        RoadFixture::TearDown();
    }

    // The game started as a player starts it, on its title with the loading window gone.
    void StartOnTitle() {
        ASSERT_TRUE(GameScenes::Start(Configure));
        ASSERT_TRUE(WaitUntil([] { return OnTitle() && !UIDLoading::isShowing(); })) << "the title did not open";
    }
    static bool OnTitle() {
        engine::GameObject* scene = VoScene::CurrentScene();
        return scene != nullptr && scene->name() == VoMainSceneHandler::kSceneName;
    }
    // The pack map entered, with whatever its entry opens settled over it.
    static bool OnPackMap() {
        engine::GameObject* scene = VoScene::CurrentScene();
        return scene != nullptr && scene->name() == "PackageScene" && !VoScene::IsPopupShowing() &&
               !VoScene::IsPopupClosing();
    }
    static engine::GameObject* Title() { return VoScene::FindScene(VoMainSceneHandler::kSceneName); }
    static void PressEscape() {
        engine::Input::FeedKeyDown(KeyCode::Escape);
        Frames(2);
    }
    // The keys of the alarms registered so far, in order.
    std::vector<std::string> Alarms() const {
        const std::string prefix = "Alarm Registerd : key - ";
        std::vector<std::string> keys;
        for (const std::string& line : logLines)
            if (line.rfind(prefix, 0) == 0)
                keys.push_back(line.substr(prefix.size(), line.find(',') - prefix.size()));
        return keys;
    }
    void ShowStoreUpdatePopupNeverCompletes() {
        bool completed = false;
        Title()->GetComponent<VoMainSceneHandler>()->ShowStoreUpdatePopup([&completed] { completed = true; });
        EXPECT_FALSE(completed);
        EXPECT_TRUE(Logged("关闭：ShowStoreUpdatePopup"));
    }
    static Data::Package& Pack(int pack) {
        return *Data::Items(DataContainer::Data()->packages)[static_cast<std::size_t>(pack)];
    }
};

TEST_F(TitleTest, TheStartChainEndsOnTheTitleWithItsMusicAndPromotionWhichLeaveWithIt) {
    std::vector<std::string> warnings;
    engine::Log::Subscribe([&warnings](engine::LogLevel level, std::string_view text) {
        if (level != engine::LogLevel::Info)
            warnings.emplace_back(text);
    });
    StartOnTitle();
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    auto* title = Title()->GetComponent<VoMainSceneHandler>();
    ASSERT_NE(title->mainSceneBg.Get(), nullptr);
    EXPECT_TRUE(title->mainSceneBg->activeInHierarchy());
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("bgm_main"));
    EXPECT_TRUE(TTUIPage::IsShowing<UIDInternalAd>());
    EXPECT_EQ(Title()->transform()->Find("DataSelectorBtn"), nullptr) << "no developer buttons in a release build";

    Tap(Title(), "SettingBtn");
    ASSERT_TRUE(WaitForPopup("SettingPopup"));
    TapPopup("SettingPopup", "panel/btnClose");
    ASSERT_TRUE(WaitForScene(VoMainSceneHandler::kSceneName));

    VoScene::ChangeTo("PackageScene");
    ASSERT_TRUE(WaitUntil(OnPackMap));
    EXPECT_FALSE(title->mainSceneBg->activeSelf());
    EXPECT_FALSE(TTUIPage::IsShowing<UIDInternalAd>());
}

// The start button's answer by the build's ad setting, the advertisement service's start, the network and the first
// lesson; the start sound is heard every time.
struct StartCase {
    const char* name;
    AdsType ads;
    bool adsStarted;
    bool online;
    bool firstLessonCleared;
    const char* outcome; // "PlayScene", "PackageScene", "MsgBoxPopup" or "tip" (the title stays)
};

class TitleStartTest : public TitleTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(TitleStartTest, TheStartButtonPassesTheGateToTheFirstLessonOrThePackMap) {
    const StartCase& c = GetParam();
    gAdsType = c.ads;
    engine::DeviceBridge::SetConnected(c.adsStarted);
    StartOnTitle();
    ASSERT_EQ(GoogleMobAds::VAZizAdControl::Instance()->HasInit(), c.adsStarted);
    engine::DeviceBridge::SetConnected(c.online);
    Frames(2);
    DataContainer::Data()->gameData->record().tutorialCleared[0] = c.firstLessonCleared;

    Tap(Title(), "StartBtn");
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("button_start"));
    const std::string outcome = c.outcome;
    if (outcome == "PlayScene") {
        ASSERT_TRUE(WaitUntil([] { return Running(0, 0); })) << "the first lesson did not start";
    } else if (outcome == "PackageScene") {
        ASSERT_TRUE(WaitUntil([] { return VoScene::CurrentScene()->name() == "PackageScene"; }));
    } else {
        Frames(30);
        EXPECT_TRUE(OnTitle());
        EXPECT_EQ(VoScene::IsPopupOpen("MsgBoxPopup"), outcome == "MsgBoxPopup");
        EXPECT_EQ(TTUIPage::IsShowing<UIDTopTips>(), outcome == "tip");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Gate, TitleStartTest,
    ::testing::Values(StartCase{"AdsClosedNeverAsksTheNetwork", AdsType::CLOSE, false, false, false, "PlayScene"},
                      StartCase{"AdsClosedAfterTheLesson", AdsType::CLOSE, false, false, true, "PackageScene"},
                      StartCase{"OnlineNewPlayer", AdsType::DEBUG, true, true, false, "PlayScene"},
                      StartCase{"OnlineAfterTheLesson", AdsType::DEBUG, true, true, true, "PackageScene"},
                      StartCase{"StartedButOffline", AdsType::DEBUG, true, false, true, "MsgBoxPopup"},
                      StartCase{"AdsNotStarted", AdsType::DEBUG, false, false, true, "tip"}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// Quitting from the exit question: every record saved, then the alarms (the heart alarm only at two hearts or fewer),
// then, once the close is over, the application pause (which schedules them again, one alarm per key) and the quit.
class TitleQuitTest : public TitleTest, public ::testing::WithParamInterface<int> {};

TEST_P(TitleQuitTest, QuitSavesRegistersTheAlarmsAndThenQuits) {
    const int hearts = GetParam();
    StartOnTitle();
    Kelpwise::Wallet::Use("heart", Hearts() - hearts, "test");
    ASSERT_EQ(Hearts(), hearts);
    DataLevel(1, 3).record().bestScore = 777; // changed in memory only
    logLines.clear();

    PressEscape();
    ASSERT_TRUE(WaitForPopup(VoExitPopupHandler::kPopupName));
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_in"));
    TapPopup(VoExitPopupHandler::kPopupName, "panel/btnQuit");
    ASSERT_TRUE(WaitUntil([] { return engine::Application::isQuitRequested(); }));
    EXPECT_TRUE(engine::Application::isPaused());
    EXPECT_FALSE(VoScene::IsPopupOpen());

    std::vector<std::string> once;
    if (hearts <= 2)
        once.push_back("BTDHeartAlarm");
    once.push_back("BTDDailyAlarm");
    for (int i = 0; i < 4; ++i)
        once.push_back("BTDComeBackAlarm" + std::to_string(i));
    std::vector<std::string> expected = once;
    expected.insert(expected.end(), once.begin(), once.end());
    EXPECT_EQ(Alarms(), expected);
    EXPECT_NE(Durable(DataLevel(1, 3).key).find("\"bestScore\":777"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Hearts, TitleQuitTest, ::testing::Values(2, 3));

TEST_F(TitleTest, PlayOnCloseEscapeAndARefusedQuitAnswerFalseAndChangeNothing) {
    StartOnTitle();
    DataLevel(1, 3).record().bestScore = 777;
    const std::string stored = engine::PreferenceStore::Instance().GetString(DataLevel(1, 3).key);
    logLines.clear();
    engine::GameObject* popup = VoScene::FindPopup(VoExitPopupHandler::kPopupName);
    auto* exit = popup->GetComponent<VoExitPopupHandler>();
    const struct {
        const char* how;
        std::function<void()> answer;
    } cases[] = {
        {"play on", [] { TapPopup(VoExitPopupHandler::kPopupName, "panel/btnPlayOn"); }},
        {"close", [] { TapPopup(VoExitPopupHandler::kPopupName, "panel/btnClose"); }},
        {"escape", [] { PressEscape(); }},
        // A quit pressed while the close by Escape runs is refused, so it quits nothing.
        {"quit during a close",
         [exit] {
             PressEscape();
             ASSERT_TRUE(VoScene::IsPopupClosing());
             exit->OnClickQuit();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        PressEscape();
        ASSERT_TRUE(WaitForPopup(VoExitPopupHandler::kPopupName));
        c.answer();
        ASSERT_TRUE(WaitForScene(VoMainSceneHandler::kSceneName));
        Frames(10);
        EXPECT_FALSE(engine::Application::isQuitRequested());
        EXPECT_EQ(Alarms(), std::vector<std::string>{});
        EXPECT_EQ(engine::PreferenceStore::Instance().GetString(DataLevel(1, 3).key), stored);
    }
}

TEST_F(TitleTest, EscapeAsksOnlyOnTheTitleAndNeverUnderTheLoadingWindow) {
    // Offline, the loading window waits for the advertisement service for its ten seconds.
    engine::DeviceBridge::SetConnected(false);
    ASSERT_TRUE(GameScenes::Start(Configure));
    ASSERT_TRUE(WaitUntil([] { return OnTitle(); }));
    ASSERT_TRUE(UIDLoading::isShowing());
    PressEscape();
    Frames(30);
    EXPECT_FALSE(VoScene::IsPopupOpen());

    ASSERT_TRUE(WaitUntil([] { return !UIDLoading::isShowing(); }));
    VoScene::ChangeTo("PackageScene");
    ASSERT_TRUE(WaitUntil(OnPackMap));
    engine::GameObject* onTop = VoScene::CurrentPopup();
    PressEscape();
    Frames(30);
    EXPECT_FALSE(VoScene::IsPopupOpen(VoExitPopupHandler::kPopupName));
    EXPECT_EQ(VoScene::CurrentPopup(), onTop) << "the map's own popups stay";
    EXPECT_TRUE(OnPackMap());
}

// A full-screen advertisement card over the title takes the keys as it takes the taps: Escape pressed under it
// reaches nothing, so no quit question waits behind the card; once it has gone the key asks again.
TEST_F(TitleTest, EscapeUnderAnAdvertisementCardReachesNothing) {
    StartOnTitle();
    auto& interstitial = GoogleMobAds::VAZizAdLoadInterstitial::Instance();
    ASSERT_TRUE(WaitUntil([&interstitial] {
        return interstitial.InterstitialAd() != nullptr && interstitial.InterstitialAd()->IsLoaded();
    })) << "no interstitial preloaded";
    interstitial.ShowMobAd(nullptr);
    ASSERT_TRUE(WaitUntil([] { return engine::AdNetwork::IsFullScreenAdShowing(); })) << "no card";
    ASSERT_FALSE(engine::TapRouter::inputMasked()) << "no loading window lies over the title, only the card";
    PressEscape();
    ASSERT_TRUE(engine::AdNetwork::IsFullScreenAdShowing());
    ASSERT_TRUE(WaitUntil([] { return !engine::AdNetwork::IsFullScreenAdShowing(); }));
    Frames(30);
    EXPECT_FALSE(VoScene::IsPopupOpen(VoExitPopupHandler::kPopupName));
    EXPECT_TRUE(OnTitle());

    PressEscape();
    EXPECT_TRUE(WaitForPopup(VoExitPopupHandler::kPopupName));
}

TEST_F(TitleTest, AReleaseLogoTapDoesNothing) {
    StartOnTitle();
    Tap(Title(), "Logo");
    Frames(5);
    EXPECT_EQ(TTUIPage::FindPage(VoMainSceneHandler::kDebugPageName), nullptr);
    EXPECT_FALSE(Logged("[UI] Cant sync load your ui tessel."));
    EXPECT_FALSE(VoScene::IsPopupOpen());
}

TEST_F(TitleTest, DebugButtonsAskForThePanelSwitchTheDataSetAndBringTheRecordsUpToDate) {
    gDebugBuild = true;
    StartOnTitle();
    Tap(Title(), "Logo");
    // The game registers the panel's page, so the title shows the real one, not a bare page.
    EXPECT_NE(dynamic_cast<UIDDebug*>(TTUIPage::FindPage(VoMainSceneHandler::kDebugPageName)), nullptr);
    EXPECT_FALSE(Logged("[UI] Cant sync load your ui tessel."));
    TTUIPage::ClosePage(VoMainSceneHandler::kDebugPageName);
    Frames(2);
    Tap(Title(), "DataSyncBtn");
    EXPECT_TRUE(Logged("关闭数据同步"));

    // Pack 0 cleared in memory: the switch's reload keeps it, the unlock pass that follows opens pack 1.
    Pack(0).record().isCleared = true;
    VoDirector::levelMeshes["lv_thumb_0_0"] = nullptr;
    const Data::Root* before = DataContainer::Data();
    Tap(Title(), "DataSelectorBtn");
    EXPECT_NE(DataContainer::Data(), before) << "the data set was not reloaded";
    EXPECT_EQ(DataContainer::GetPostfix(), "MASTER");
    EXPECT_TRUE(Pack(1).record().isLocked) << "the unlock pass waits 0.3 s";
    EXPECT_FALSE(VoDirector::levelMeshes.empty());

    ASSERT_TRUE(WaitUntil([] { return VoDirector::levelMeshes.empty(); }, 60));
    EXPECT_FALSE(Pack(1).record().isLocked);
    EXPECT_NE(engine::PreferenceStore::Instance().GetString(Pack(1).key).find("\"isLocked\":false"), std::string::npos);
}

TEST_F(TitleTest, TheUncalledHelpersFindTheNextLevelAndTheRewardWeek) {
    StartOnTitle();
    ShowStoreUpdatePopupNeverCompletes();
    EXPECT_EQ(VoMainSceneHandler::GetLevel(), std::make_pair(0, 0));
    EXPECT_TRUE(Logged("===============  LEVEL :     0 - 0"));
    // In the last unlocked pack, the first opened level not cleared.
    Pack(1).record().isLocked = false;
    DataLevel(1, 0).record().clearCount = 1;
    DataLevel(1, 1).record().isOpened = true;
    EXPECT_EQ(VoMainSceneHandler::GetLevel(), std::make_pair(1, 1));

    EXPECT_FALSE(VoMainSceneHandler::HasReceivedFirstReward());
    DataContainer::Data()->gameData->record().dailyRewardReceived[0] = true;
    EXPECT_TRUE(VoMainSceneHandler::HasReceivedFirstReward());

    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    EXPECT_TRUE(VoMainSceneHandler::CanShowDailyReward()) << "no first day stored";
    for (const auto& [daysAgo, shown] : {std::pair{6, true}, std::pair{7, false}}) {
        prefs.SetString("DAILY_FIRSTDAY", CommonFunc::Today().AddDays(-daysAgo).ToString("yyyy/MM/dd"));
        EXPECT_EQ(VoMainSceneHandler::CanShowDailyReward(), shown) << daysAgo;
    }
}

} // namespace
