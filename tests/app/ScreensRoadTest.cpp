// The whole road of a new player on a fresh data folder, by taps from the title: the first lesson level won, the
// level select, the pack map with the day's reward chain, another pack's level to its start, and each map button to
// its scene; then the sixth heart's video on the map, earned and not, and the store's video for coins.
#include <string>

#include "board_view/VoUIController.h"
#include "data/schema/GameData.h"
#include "data/schema/Package.h"
#include "economy/VoHeartAddMgt.h"
#include "economy/VoHeartManager.h"
#include "engine/services/AdNetwork.h"
#include "engine/storage/PreferenceStore.h"
#include "scene_framework/VoDirector.h"
#include "screens/VoCharacterItem.h"
#include "screens/VoDailySceneHandler.h"
#include "screens/VoGuidePopup.h"
#include "screens/VoMainSceneHandler.h"
#include "screens/VoPackageSceneHandler.h"
#include "screens/VoTobbin.h"
#include "tests/app/RoadFixture.h"

namespace {

class ScreensRoadTest : public RoadFixture {
protected:
    // The heart limit is the process's own; the next test starts with five.
    void TearDown() override {
        VoHeartManager::MaxHeart = 5;
        RoadFixture::TearDown();
    }
    static engine::GameObject* Scene(const std::string& name) { return VoScene::FindScene(name); }
    static bool OnTop(const std::string& popup) {
        engine::GameObject* top = VoScene::CurrentPopup();
        return top != nullptr && top->name() == popup;
    }
    static void TapScene(const std::string& scene, const std::string& path) { Tap(Scene(scene), path); }
    static void TapTile(int pack, const char* look) {
        TapScene("PackageScene", "areaMain/content/Page" + std::to_string(pack) + "/card/" + look);
    }
    static VoPackageSceneHandler* Map() { return Scene("PackageScene")->GetComponent<VoPackageSceneHandler>(); }

    void StartOnTitle() {
        ASSERT_TRUE(GameScenes::Start());
        ASSERT_TRUE(WaitUntil([] {
            engine::GameObject* scene = VoScene::CurrentScene();
            return scene != nullptr && scene->name() == VoMainSceneHandler::kSceneName && !UIDLoading::isShowing();
        })) << "the title did not open";
    }
    // The map entered with the day's reward claimed, its received popup gone by itself and the wheel closed.
    void ThroughTheDailyChain() {
        ASSERT_TRUE(WaitForPopup("DailyRewardPopup")) << "no daily reward on the first visit of the day";
        const int coins = Kelpwise::Wallet::GetItemCount("coin");
        TapPopup("DailyRewardPopup", "panel/btnClaim");
        ASSERT_TRUE(WaitUntil([] { return OnTop("DailyRewardReceivePopup"); }));
        ASSERT_TRUE(WaitForPopup("DailySpinPopup")) << "the wheel did not follow the received popup";
        EXPECT_GT(Kelpwise::Wallet::GetItemCount("coin"), coins) << "the claim paid nothing";
        TapPopup("DailySpinPopup", "panel/btnClose");
        ASSERT_TRUE(WaitForScene("PackageScene"));
    }
};

TEST_F(ScreensRoadTest, ANewPlayerGoesFromTheTitleThroughTheFirstLessonAndTheMapToAnotherPacksLevel) {
    StartOnTitle();
    TapScene(VoMainSceneHandler::kSceneName, "StartBtn");
    ASSERT_TRUE(WaitUntil([] { return Running(0, 0); })) << "the start did not lead a new player into the first lesson";
    WinToClearPopup();
    EXPECT_TRUE(DataContainer::Data()->gameData->record().tutorialCleared[0]);
    TapPopup("ClearPopup", "panel/uiRoot/closeButton");
    ASSERT_TRUE(WaitForScene("LevelScene"));

    // From the level select back to the map, where the day's chain runs once.
    TapScene("LevelScene", "backBtn");
    ASSERT_TRUE(WaitUntil([] { return VoScene::CurrentScene() == Scene("PackageScene"); }));
    ThroughTheDailyChain();

    // Pack 1, opened here as if pack 0 were done, starts from its tile.
    Data::Package& pack1 = *Data::Items(DataContainer::Data()->packages)[1];
    pack1.record().isLocked = false;
    pack1.SaveContext();
    VoScene::ChangeTo("PackageScene");
    ASSERT_TRUE(WaitForScene("PackageScene")) << "a second visit that day opened a popup";
    TapTile(1, "unlocked");
    ASSERT_TRUE(WaitForScene("LevelScene"));
    OpenAndPlay(1, 0);

    // A later start on the same data goes from the title straight to the map.
    VoScene::ChangeTo(VoMainSceneHandler::kSceneName);
    ASSERT_TRUE(WaitForScene(VoMainSceneHandler::kSceneName));
    TapScene(VoMainSceneHandler::kSceneName, "StartBtn");
    EXPECT_TRUE(WaitForScene("PackageScene"));
}

TEST_F(ScreensRoadTest, EachMapButtonReachesItsSceneAndTheBackButtonTheTitle) {
    StartOnTitle();
    VoScene::ChangeTo("PackageScene");
    ThroughTheDailyChain();

    // The daily calendar remembers where it was entered from: the map says so even after a visit from elsewhere.
    auto* daily = Scene("DailyScene")->GetComponent<VoDailySceneHandler>();
    daily->prevScene = VoDailySceneHandler::PrevScene::LEVEL;
    TapScene("PackageScene", "dailyBtn");
    // A first visit opens the calendar's help over it.
    ASSERT_TRUE(WaitForPopup("DailyGameHelpPopup"));
    TapPopup("DailyGameHelpPopup", "panel/btnOK");
    ASSERT_TRUE(WaitForScene("DailyScene"));
    EXPECT_EQ(daily->prevScene, VoDailySceneHandler::PrevScene::PACKAGE);

    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case& c : {Case{"collectionBtn", "CollectionScene"}, Case{"characterBtn", "CharacterScene"}}) {
        VoScene::ChangeTo("PackageScene");
        ASSERT_TRUE(WaitForScene("PackageScene"));
        TapScene("PackageScene", c.button);
        // A first visit of the collections opens their help over them.
        if (std::string(c.scene) == "CollectionScene") {
            ASSERT_TRUE(WaitForPopup("CollectionHelpPopup"));
            TapPopup("CollectionHelpPopup", "panel/btnOk");
        }
        EXPECT_TRUE(WaitForScene(c.scene)) << c.button;
    }
    // The dress-up red dot is gone for good once the dress-up scene was visited.
    EXPECT_FALSE(VoDirector::instance()->IsClickCharacterRed());
    VoScene::ChangeTo("PackageScene");
    ASSERT_TRUE(WaitForScene("PackageScene"));
    EXPECT_FALSE(Scene("PackageScene")->transform()->Find("characterBtn/badge")->gameObject()->activeSelf());

    TapScene("PackageScene", "storeBtn");
    ASSERT_TRUE(WaitForPopup("StorePopup"));
    VoScene::ClosePopup("StorePopup");
    ASSERT_TRUE(WaitForScene("PackageScene"));
    TapScene("PackageScene", "btnBack");
    EXPECT_TRUE(WaitForScene(VoMainSceneHandler::kSceneName));
}

TEST_F(ScreensRoadTest, TheSixthHeartIsReceivedOnlyForAVideoWatchedToItsEnd) {
    using Script = engine::AdNetwork::Script;
    Script skipped;
    skipped.showSeconds = 1.0f;
    skipped.earn = Script::Earn::Never;
    engine::AdNetwork::SetScripted(engine::AdKind::Rewarded, skipped);
    StartOnTitle();
    VoScene::ChangeTo("PackageScene");
    ThroughTheDailyChain();
    // The countdown has run out and the heart waits to be received.
    VoHeartAddMgt::SetHaveLiveNeedReceive(true);
    Map()->OnLivesAddCdFinished();
    engine::GameObject* receive = Scene("PackageScene")->transform()->Find("heartAddReceive")->gameObject();
    ASSERT_TRUE(receive->activeInHierarchy());

    for (const bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "watched" : "skipped");
        Script script = skipped;
        script.earn = watched ? Script::Earn::BeforeClose : Script::Earn::Never;
        engine::AdNetwork::SetScripted(engine::AdKind::Rewarded, script);
        TapObject(receive);
        ASSERT_TRUE(WaitForPopup("MsgBoxPopup"));
        TapPopup("MsgBoxPopup", "panel/btnSure");
        ASSERT_TRUE(WaitUntil([] { return engine::AdNetwork::IsFullScreenAdShowing(); })) << "no video was shown";
        ASSERT_TRUE(WaitUntil([] { return !engine::AdNetwork::IsFullScreenAdShowing(); }));
        if (!watched) {
            // The player is told to watch to the end.
            ASSERT_TRUE(WaitForPopup("MsgBoxPopup"));
            TapPopup("MsgBoxPopup", "panel/btnSure");
        }
        ASSERT_TRUE(WaitForScene("PackageScene"));
        Frames(10);
        EXPECT_EQ(VoHeartManager::MaxHeart, watched ? 6 : 5);
        EXPECT_EQ(VoHeartAddMgt::HaveLiveNeedReceive(), !watched);
        EXPECT_EQ(VoHeartAddMgt::HaveLiveComplete(), watched);
        EXPECT_EQ(receive->activeSelf(), !watched);
    }
}

// The store's video in the game: its coins reach the disk the moment it has earned them, under the card, and the
// "received" popup opens once the card has gone by itself, with all of its time left to be seen.
TEST_F(ScreensRoadTest, TheStoresVideoCoinsAreKeptWhenEarnedAndTheirPopupOpensOnceTheCardHasGone) {
    StartOnTitle();
    VoScene::ChangeTo("PackageScene");
    ThroughTheDailyChain();
    TapScene("PackageScene", "storeBtn");
    ASSERT_TRUE(WaitForPopup("StorePopup"));
    const auto coins = [] { return Kelpwise::Wallet::GetItemCount("coin"); };
    const int before = coins();
    const auto showing = [] { return engine::AdNetwork::IsFullScreenAdShowing(); };
    TapPopup("StorePopup", "panel/items/coin_ad/btn");
    ASSERT_TRUE(WaitUntil(showing)) << "no video was shown";
    ASSERT_TRUE(WaitUntil([&] { return coins() != before || !showing(); }));
    ASSERT_TRUE(showing()) << "nothing was paid while the card was up";
    EXPECT_EQ(coins(), before + 50);
    const std::string stored = Durable("wallet_info");
    EXPECT_NE(stored.find("\"id\":\"coin\",\"count\":" + std::to_string(before + 50)), std::string::npos) << stored;

    engine::GameObject* received = VoScene::FindPopup("DailyRewardReceivePopup");
    ASSERT_NE(received, nullptr);
    for (int i = 0; showing() && i < kMaxFrames; ++i) {
        ASSERT_FALSE(received->activeSelf()) << "the popup opened under the card";
        Frames(1);
    }
    ASSERT_FALSE(showing()) << "the earned card did not close itself";
    ASSERT_TRUE(WaitUntil([received] { return received->activeSelf(); }, 2)) << "the popup did not follow the card";
    int shown = 0;
    for (; VoScene::IsPopupOpen("DailyRewardReceivePopup") && shown < kMaxFrames; ++shown)
        Frames(1);
    EXPECT_GE(shown, 39) << "its 1.3 s of showing, all after the card";
    EXPECT_TRUE(WaitForPopup("StorePopup"));
    EXPECT_EQ(coins(), before + 50);
}

} // namespace

namespace {

class GuideRoadTest : public ScreensRoadTest {
protected:
    static VoGuidePopup* Guide() { return VoGuidePopup::Instance(); }
    // The page of the guide shown now; -1 when the guide is down.
    static int GuidePage() {
        VoGuidePopup* guide = Guide();
        if (guide == nullptr || !guide->objContent || !guide->objContent->activeInHierarchy())
            return -1;
        for (std::size_t i = 0; i < guide->objGuideAry.size(); ++i)
            if (guide->objGuideAry[i] && guide->objGuideAry[i]->activeSelf())
                return static_cast<int>(i);
        return -1;
    }
    static VoCharacterItem* Cell(const std::string& name) {
        for (VoCharacterItem* cell : engine::FindObjectsOfType<VoCharacterItem>())
            if (cell->gameObject()->activeInHierarchy() && cell->Name() == name)
                return cell;
        return nullptr;
    }
};

// A new player's first lesson won, the way back to the level select brings the guide instead of the
// interstitial; it follows the player into the dress-up scene, to an outfit, its purchase and a tab, and is done.
TEST_F(GuideRoadTest, TheGuideLeadsANewPlayerThroughTheDressUpSceneOnceAndTheOutfitStaysOn) {
    StartOnTitle();
    TapScene(VoMainSceneHandler::kSceneName, "StartBtn");
    ASSERT_TRUE(WaitUntil([] { return Running(0, 0); }));
    WinToClearPopup();
    Kelpwise::Wallet::Gain("coin", 5);
    TapPopup("ClearPopup", "panel/uiRoot/closeButton");
    ASSERT_TRUE(WaitForScene("LevelScene"));
    ASSERT_TRUE(WaitUntil([] { return GuidePage() == 0; })) << "the guide did not come up";
    EXPECT_FALSE(engine::AdNetwork::IsFullScreenAdShowing()) << "the guide stands in for the interstitial";

    TapScene("LevelScene", "characterBtn");
    ASSERT_TRUE(WaitForScene("CharacterScene"));
    EXPECT_EQ(GuidePage(), 1);
    VoCharacterItem* cap = Cell("cap");
    ASSERT_NE(cap, nullptr);
    const int coins = Kelpwise::Wallet::GetItemCount("coin");
    TapObject(cap->gameObject());
    EXPECT_EQ(GuidePage(), 2) << "tried on";
    TapScene("CharacterScene", "purchaseBtn");
    ASSERT_TRUE(WaitUntil([] { return GuidePage() == 3; })) << "bought";
    EXPECT_EQ(Kelpwise::Wallet::GetItemCount("coin"), coins - 1);
    TapScene("CharacterScene", "tabs/tab1");
    ASSERT_TRUE(WaitUntil([] { return GuidePage() == -1; }));
    EXPECT_TRUE(Guide()->IsGuideComplete());

    // The cap is kept: the board's mascot of the next level wears it, and leaving the dress-up scene saved all.
    VoScene::ChangeTo("PlayScene", engine::VariantArray{0, 1});
    ASSERT_TRUE(WaitUntil([] { return Running(0, 1); }));
    // The board's mascot stays hidden until a lesson or the end shows it; its layers are dressed all the same.
    engine::GameObject* tobbinRoot = Play()->controller->tobbinRoot.Get();
    ASSERT_NE(tobbinRoot, nullptr);
    VoTobbin* boardMascot = tobbinRoot->GetComponentInChildren<VoTobbin>(true);
    EXPECT_FALSE(engine::PreferenceStore::Instance().HasUnsavedChanges());
    EXPECT_EQ(engine::PreferenceStore::Instance().GetInt(VoGuidePopup::GUIDE_KEY, 0), 1);
    ASSERT_NE(boardMascot, nullptr);
    ASSERT_NE(boardMascot->accHead.Get(), nullptr);
    EXPECT_EQ(boardMascot->accHead->spriteName(), "0_cap");
}

} // namespace
