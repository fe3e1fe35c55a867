#include "tests/play/PlayFixture.h"
#include "tests/screens/ScreenFakes.h"

#include "data/Wallet.h"
#include "data/WalletInstance.h"
#include "data/schema/List.h"
#include "economy/VoHeartManager.h"
#include "engine/audio/Audio.h"
#include "engine/render/TextMesh.h"
#include "engine/text/WallClock.h"
#include "foundation/VoKWSoundHelper.h"
#include "game_helpers/CommonFunc.h"
#include "platform/VAZizAdConfig.h"
#include "screens/DailySceneLayout.h"
#include "screens/VoDailySceneHandler.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace screentest;
using Prev = VoDailySceneHandler::PrevScene;

class VoDailySceneHandlerTest : public playtest::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        engine::Audio::Reset();
        VoKWSoundHelper::Reset();
        SetToday(2026, 12, 18); // month index 4, day index 17
        Kelpwise::Wallet::ResetForTests();
        VoHeartManager::ResetStatics();
        wallet = std::make_unique<Kelpwise::WalletInstance>();
        wallet->Load();
        engine::GameObject::Create("Managers")->AddComponent<VoHeartManager>();
        VoHeartManager::Initialize();
        // Advertisements off: the level starts inside the show request.
        VAZizAdConfig::SetAdsType(AdsType::CLOSE);
        ASSERT_NE(DataContainer::Data(), nullptr);
        for (const char* name : {"LevelScene", "PlayScene", "PackageScene"}) {
            AddFake<FakeScene>(name, gameRoot, 9, trace);
        }
        AddFake<FakePopup>("HeartPopup", popupRoot, 12, trace);
        handler = BuildDailyScene(gameRoot->transform(), 8);
        VoScene::ChangeTo("LevelScene");
        trace.clear();
    }
    void TearDown() override {
        VAZizAdConfig::Reset();
        VoHeartManager::ResetInstance();
        VoHeartManager::ResetStatics();
        wallet.reset();
        Kelpwise::Wallet::ResetForTests();
        engine::WallClock::Reset();
        CommonFunc::Reset();
        VoKWSoundHelper::Reset();
        engine::Audio::Reset();
        PlayFixture::TearDown();
    }
    static void SetToday(int year, int month, int day) {
        engine::WallClock::UseManual(engine::DateTime(year, month, day, 12, 0, 0));
        CommonFunc::Reset();
    }
    static int Hearts() { return Kelpwise::Wallet::GetItemCount("heart"); }
    static void SetHearts(int count) { Kelpwise::Wallet::Gain("heart", count - Hearts()); }
    static Data::Level& DailyLevel(int month, int day) {
        const auto& packs = Data::Items(DataContainer::Data()->dailyPacks);
        return *Data::Items(packs[static_cast<std::size_t>(month)]->levels)[static_cast<std::size_t>(day)];
    }
    void TapButton(const char* name) {
        Tap(DesignScreen(handler->transform()->Find(name)->position()));
        Frames(1);
    }
    std::string Caption() const { return handler->startBtnText->text(); }

    std::unique_ptr<Kelpwise::WalletInstance> wallet;
    VoDailySceneHandler* handler = nullptr;
    std::vector<std::string> trace;
};

TEST_F(VoDailySceneHandlerTest, PlaySpendsAHeartAndStartsTheSelectedLevelOrAsksForHearts) {
    struct Case {
        engine::Variant param;
        int hearts;
        const char* entered;
        int heartsAfter;
    };
    const Case cases[] = {
        {engine::VariantArray{Prev::PACKAGE}, 2, "PlayScene:{4,17,True}", 1},
        {engine::VariantArray{2, 3, 9}, 1, "PlayScene:{3,9,True}", 0},
        {engine::VariantArray{Prev::LEVEL, 1, 4}, 5, "PlayScene:{4,17,True}", 4},
        {engine::VariantArray{Prev::PACKAGE}, 0, "HeartPopup:Level", 0},
    };
    for (const Case& c : cases) {
        SetHearts(c.hearts);
        VoScene::ChangeTo("DailyScene", c.param);
        EXPECT_EQ(handler->dateText->text(), "December 18, 2026");
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("bgm_main"));
        trace.clear();
        TapButton("startBtn");
        EXPECT_EQ(trace, std::vector<std::string>{c.entered}) << Show(c.param);
        EXPECT_EQ(Hearts(), c.heartsAfter) << Show(c.param);
        if (VoScene::IsPopupOpen()) {
            ASSERT_TRUE(VoScene::ClosePopup("HeartPopup"));
            Frames(30);
        }
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VoDailySceneHandlerTest, BackReturnsToTheLevelSelectWithItsValuesOrAfterADailyLevelToThePackMap) {
    struct Case {
        engine::Variant param;
        const char* entered;
    };
    const Case cases[] = {
        {engine::VariantArray{Prev::LEVEL, 2, 5}, "LevelScene:{2,5}"},
        {engine::VariantArray{Prev::PLAY, 4, 3}, "PackageScene:member"},
        {engine::VariantArray{Prev::PACKAGE}, "LevelScene:member"},
        // A parameter that is not an array keeps the origin of the previous visit.
        {engine::Variant(), "LevelScene:member"},
    };
    for (const Case& c : cases) {
        VoScene::ChangeTo("LevelScene");
        VoScene::ChangeTo("DailyScene", c.param);
        trace.clear();
        TapButton("btnBack");
        EXPECT_EQ(trace, std::vector<std::string>{c.entered}) << Show(c.param);
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("button_common"));
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VoDailySceneHandlerTest, TheCaptionTellsAReplayAndNoLevelMeansNoPlay) {
    SetHearts(5);
    DailyLevel(4, 17).record().clearCount = 1;
    DailyLevel(4, 2).record().clearCount = 2;
    struct Case {
        engine::Variant param;
        const char* caption;
    };
    const Case shown[] = {
        {engine::VariantArray{Prev::PACKAGE}, "REPLAY"},
        {engine::VariantArray{Prev::PLAY, 4, 2}, "Replay!"},
        {engine::VariantArray{Prev::PLAY, 4, 3}, "PLAY"},
    };
    for (const Case& c : shown) {
        VoScene::ChangeTo("DailyScene", c.param);
        EXPECT_EQ(Caption(), c.caption) << Show(c.param);
    }

    // February stops at its 28th day, a day past the pack has no level, and a short or mistyped parameter starts
    // nothing: the play button is dimmed and deaf.
    const engine::Variant nothing[] = {
        engine::VariantArray{Prev::PLAY, 6, 28},
        engine::VariantArray{Prev::PLAY, 4, 40},
        engine::VariantArray{Prev::PLAY, 4},
        engine::VariantArray{Prev::PLAY, 4, "3"},
    };
    for (const engine::Variant& param : nothing) {
        VoScene::ChangeTo("DailyScene", engine::VariantArray{Prev::PLAY, 6, 28});
        VoScene::ChangeTo("DailyScene", param);
        trace.clear();
        TapButton("startBtn");
        handler->OnClickPlay();
        EXPECT_EQ(trace, std::vector<std::string>{}) << Show(param);
        EXPECT_EQ(Hearts(), 5) << Show(param);
    }
    EXPECT_EQ(problems.size(), 2u) << "each bad parameter is logged";

    // Before the calendar starts there is no daily challenge to play.
    SetToday(2017, 12, 18);
    VoScene::ChangeTo("DailyScene", engine::VariantArray{Prev::PACKAGE});
    trace.clear();
    handler->OnClickPlay();
    EXPECT_EQ(trace, std::vector<std::string>{});
}

} // namespace
