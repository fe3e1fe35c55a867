/*
 * Opens the fail popup for lost levels of packs and of daily packs and checks its title, retry
 * buttons, mission cells and answers. Fail builds a throwaway Level with the two numbers, and the
 * popup finds the rest in the shared level data, which tests change through Record before opening.
 * The clock is fixed at one date, because the retries on offer depend on whether a daily level is
 * today's. Retries need a heart and one of them also an earned video, so tests set the wallet and
 * script the advertisements first.
 */
#include "tests/play/ResultPopupFixture.h"

#include "board_rules/BoardRandom.h"
#include "board_rules/Level.h"
#include "data/schema/List.h"
#include "data/schema/Root.h"
#include "engine/text/WallClock.h"
#include "game_helpers/CommonFunc.h"
#include "play/FailPopupLayout.h"
#include "play/VoFailPopupHandler.h"
#include "tests/economy/LateRewardAds.h"
#include "tests/support/BoardFixtures.h"

namespace playtest {
namespace {

// Today is 18 December 2026: the daily pack of December is month index 4.
constexpr int kDecember = 4;
// Levels count from 0, so index 17 is the 18th, the day the manual clock shows. Months count from
// August, which is pack 0.
constexpr int kToday = 17;

class VoFailPopupHandlerTest : public ResultPopupFixture {
protected:
    void SetUp() override {
        ResultPopupFixture::SetUp();
        engine::WallClock::UseManual(engine::DateTime(2026, 12, 18, 12, 0, 0, engine::DateTimeKind::Local));
        CommonFunc::Reset();
        // Off by the build unless a test starts them: a rewarded video's reward comes inside the request.
        VAZizAdConfig::SetAdsType(AdsType::CLOSE);
        popup = BuildFailPopup(popupRoot->transform(), 13);
        heartPopup = StandIn("HeartPopup");
        Start();
    }
    void TearDown() override {
        CommonFunc::Reset();
        engine::WallClock::Reset();
        ResetPlatformStatics();
        ResultPopupFixture::TearDown();
    }
    // A lost level of a pack or daily pack; the popup reads only its numbers.
    void Fail(int pack, int level, bool daily) {
        // The level dies when Fail returns and the popup gets only its address, so the popup has
        // to take what it needs while it opens; no later tap may read the level through that
        // pointer.
        Level lost(BoardServices{random, boardLog});
        lost.packNum = pack;
        lost.levelNum = level;
        Open(VoFailPopupHandler::kPopupName, engine::VariantArray{engine::Variant::Record(&lost), daily});
    }
    ::Data::Level& Record(int pack, int level, bool daily) const {
        ::Data::Root* root = DataContainer::Data();
        // The same two indices pick from separate sets, daily packs or packages. The result is a
        // reference into the shared data, so what a test writes to it is what the next opening
        // reads.
        const auto& levels = daily ? Data::Items(Data::Items(root->dailyPacks)[pack]->levels)
                                   : Data::Items(Data::Items(root->packages)[pack]->levels);
        return *levels[static_cast<std::size_t>(level)];
    }
    engine::Transform* Panel() const { return popup->transform()->Find("panel"); }
    // Shown buttons: r (replay), a (advertisement retry), f (free retry).
    std::string Retries() const {
        std::string out;
        out += Shown(Panel(), "retryBtn") ? 'r' : '-';
        out += Shown(Panel(), "adBtn") ? 'a' : '-';
        out += Shown(Panel(), "freeBtn") ? 'f' : '-';
        return out;
    }

    BoardRandom random{7};
    RecordingBoardLog boardLog;
    VoFailPopupHandler* popup = nullptr;
    RecordingPopup* heartPopup = nullptr;
};

TEST_F(VoFailPopupHandlerTest, TitleAndRetriesFollowThePackOrTheDayOfTheLevel) {
    // Index 2 is 3 December; one clear is enough to take its two daily retries away.
    Record(kDecember, 2, true).record().clearCount = 1;
    struct Case {
        const char* what;
        int pack, level;
        bool daily;
        const char* title;
        const char* retries;
    };
    // An uncleared day other than today offers the two retries again, whatever the opening before hid.
    const Case cases[] = {
        {"another day, first opening", kDecember, 5, true, "December 6", "-af"},
        {"pack level", 1, 11, false, "Level 12", "r--"},
        {"another day after a pack level", kDecember, 5, true, "December 6", "-af"},
        {"today", kDecember, kToday, true, "December 18", "r--"},
        {"a cleared day", kDecember, 2, true, "December 3", "r--"},
        {"a day of August", 0, 30, true, "August 31", "-af"},
    };
    for (const Case& c : cases) {
        Fail(c.pack, c.level, c.daily);
        // The number in the title is the index plus one: level 11 reads "Level 12", and day index
        // 5 reads "December 6".
        EXPECT_EQ(popup->lvNumTitle->text(), c.title) << c.what;
        EXPECT_EQ(Retries(), c.retries) << c.what;
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_fail")) << c.what;
        TapOn(Panel()->Find("btnClose"));
        EXPECT_EQ(answer.value_or("<open>"), "Close") << c.what;
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// Each retry answers only while a heart can be spent; without one the heart popup opens over the fail popup, which
// stays and answers later. The daily retries are checked too, so a daily level cannot close into an unpaid restart.
TEST_F(VoFailPopupHandlerTest, EveryRetryNeedsAHeartElseTheHeartPopupOpensOverIt) {
    struct Case {
        int pack, level;
        bool daily;
        const char* button;
        const char* answer;
    };
    const Case cases[] = {
        {kDecember, 5, true, "adBtn", "DailyAd"},
        {kDecember, 5, true, "freeBtn", "DailyFree"},
        {1, 3, false, "retryBtn", "Replay"},
    };
    for (const Case& c : cases) {
        heartPopup->params.clear();
        SetItem("heart", 0);
        Fail(c.pack, c.level, c.daily);
        ASSERT_TRUE(Shown(Panel(), c.button)) << c.button;
        TapOn(Panel()->Find(c.button));
        EXPECT_EQ(heartPopup->params, std::vector<std::string>{"Level"}) << c.button;
        EXPECT_TRUE(VoScene::IsPopupOpen(VoFailPopupHandler::kPopupName)) << c.button;
        EXPECT_FALSE(answer.has_value()) << c.button;

        ASSERT_TRUE(VoScene::ClosePopup("HeartPopup"));
        FinishClose();
        // The fail popup is not opened again: a tap refused for want of a heart has to be
        // repeatable on the same opening.
        SetItem("heart", 1);
        TapOn(Panel()->Find(c.button));
        EXPECT_EQ(answer.value_or("<open>"), c.answer) << c.button;
        // The heart is checked for but not spent here, so 1 stays 1.
        EXPECT_EQ(Kelpwise::Wallet::GetItemCount("heart"), 1) << c.button;
        EXPECT_FALSE(VoScene::IsPopupOpen()) << c.button;
    }
}

TEST_F(VoFailPopupHandlerTest, TheVideoRetryAnswersOnlyAfterAnEarnedVideo) {
    economytest::StartLateRewardAds(1.0f);
    SetItem("heart", 1);
    Fail(kDecember, 5, true);
    TapOn(Panel()->Find("adBtn"));
    EXPECT_TRUE(engine::AdNetwork::IsFullScreenAdShowing());
    EXPECT_FALSE(answer.has_value());
    // The video closes after 1 s and its reward comes 0.1 s later.
    Seconds(1.0);
    EXPECT_FALSE(answer.has_value());
    StepUntil([this] { return answer.has_value(); });
    EXPECT_EQ(answer.value_or("<open>"), "DailyAd");

    // A video closed without its reward leaves the popup open; a late reward after "Close" answers nothing more.
    engine::AdNetwork::Script never;
    never.showSeconds = 1.0f;
    never.earn = engine::AdNetwork::Script::Earn::Never;
    engine::AdNetwork::SetScripted(engine::AdKind::Rewarded, never);
    Fail(kDecember, 5, true);
    TapOn(Panel()->Find("adBtn"));
    Seconds(2.0);
    EXPECT_FALSE(answer.has_value());
    EXPECT_TRUE(VoScene::IsPopupOpen(VoFailPopupHandler::kPopupName));
    // The next video has to finish loading before the button is tapped again, or the tap would
    // have nothing to show.
    StepUntil([] { return !GoogleMobAds::VAZizAdLoadRewarded::Instance().IsLoading(); });

    engine::AdNetwork::Script late;
    late.showSeconds = 1.0f;
    late.earn = engine::AdNetwork::Script::Earn::AfterClose;
    engine::AdNetwork::SetScripted(engine::AdKind::Rewarded, late);
    TapOn(Panel()->Find("adBtn"));
    // Close is called directly while the video still covers the screen, so the answer is given
    // before the reward arrives.
    popup->OnClickClose();
    FinishClose();
    EXPECT_EQ(answer.value_or("<open>"), "Close");
    // Two seconds outlast the one-second video and its reward, so a second answer would have shown
    // by now.
    Seconds(2.0);
    EXPECT_EQ(answer.value_or("<open>"), "Close");
    EXPECT_FALSE(VoScene::IsPopupOpen());
}

TEST_F(VoFailPopupHandlerTest, MissionCellsAreCentredOrSideBySideAndMarkedFailed) {
    struct Case {
        std::optional<std::vector<std::int32_t>> types;
        std::vector<float> xs;
    };
    // One cell sits at 0 and two sit 3 apart around it, at -1.5 and 1.5. No list and an empty list
    // differ: the first still gives one centred cell, the second none. As the rows share one
    // popup, the cells of one opening must be gone from missionItems at the next.
    const Case cases[] = {
        {std::vector<std::int32_t>{2}, {0.0f}},
        {std::vector<std::int32_t>{0, 1}, {-1.5f, 1.5f}},
        {std::nullopt, {0.0f}},
        {std::vector<std::int32_t>{}, {}},
    };
    for (const Case& c : cases) {
        Record(1, 4, false).missionTypes = c.types;
        Record(1, 4, false).missionAmounts = std::vector<std::int32_t>(c.types ? c.types->size() : 0, 12);
        Fail(1, 4, false);
        // Has to stop the test on a mismatch, as the loop indexes missionItems by the expected
        // count.
        ASSERT_EQ(popup->missionItems.size(), c.xs.size());
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            VoMissionItem* cell = popup->missionItems[i].Get();
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->transform()->parent(), popup->missionItemRoot->transform());
            EXPECT_FLOAT_EQ(cell->transform()->localPosition().x, c.xs[i]);
            EXPECT_TRUE(cell->stateImage->gameObject()->activeSelf());
            EXPECT_EQ(cell->gameObject()->layer(), popup->gameObject()->layer());
        }
        TapOn(Panel()->Find("btnExit"));
        EXPECT_EQ(answer.value_or("<open>"), "Close");
    }
}

TEST_F(VoFailPopupHandlerTest, AParameterThatIsNotALevelLeavesTheLastOpeningShown) {
    Fail(1, 11, false);
    TapOn(Panel()->Find("btnClose"));
    problems.clear();
    // None of these holds a level in the expected place: a plain number, a number as first
    // element, and a record that wraps a 12 and not a Level. The last one also says daily, yet the
    // retries stay those of the pack level.
    const engine::Variant params[] = {engine::Variant(3), engine::VariantArray{1, false},
                                      engine::VariantArray{engine::Variant::Record(12), true}};
    for (const engine::Variant& param : params) {
        Open(VoFailPopupHandler::kPopupName, param);
        EXPECT_EQ(popup->lvNumTitle->text(), "Level 12");
        EXPECT_EQ(Retries(), "r--");
        TapOn(Panel()->Find("btnClose"));
    }
    // Counted over the whole loop, as problems is cleared only before it: three parameters give
    // two entries.
    EXPECT_EQ(problems.size(), 2u);
}

} // namespace
} // namespace playtest
