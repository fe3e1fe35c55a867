/*
 * Drives the real daily calendar handler in a scene tree whose neighbouring scenes and heart popup
 * are fakes that write to a shared trace. A test fixes the date, sets hearts or level records,
 * enters DailyScene with a parameter array, then taps or calls the handler and compares the trace,
 * the wallet and the widgets. Records are changed before entry, so that the page laid out then
 * shows them. The clock, wallet and managers are process-wide, so the fixture resets them around
 * each test.
 */
#include "tests/play/PlayFixture.h"
#include "tests/screens/ScreenFakes.h"

#include "data/Wallet.h"
#include "data/WalletInstance.h"
#include "data/schema/List.h"
#include "economy/VoCoinManager.h"
#include "economy/VoHeartManager.h"
#include "engine/audio/Audio.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "engine/text/WallClock.h"
#include "engine/ui/ProgressBar.h"
#include "foundation/VoKWSoundHelper.h"
#include "game_helpers/CommonFunc.h"
#include "platform/VAZizAdConfig.h"
#include "screens/DailyGameHelpPopupLayout.h"
#include "screens/DailySceneLayout.h"
#include "screens/DayItem.h"
#include "screens/VoDailyGameRewardItem.h"
#include "screens/VoDailySceneHandler.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace screentest;
using Prev = VoDailySceneHandler::PrevScene;

// Month numbers in parameters and in DailyLevel are indexes into dailyPacks, not calendar months:
// the tests meet November at 3, December at 4, January at 5 and February at 6. Days count from 0,
// so 18 December is {4,17}.
class VoDailySceneHandlerTest : public playtest::PlayFixture {
protected:
    // Ends on LevelScene with an empty trace, so a test starts from a known scene and sees only
    // the entries its own steps add.
    void SetUp() override {
        PlayFixture::SetUp();
        engine::Audio::Reset();
        VoKWSoundHelper::Reset();
        SetToday(2026, 12, 18); // month index 4, day index 17
        Kelpwise::Wallet::ResetForTests();
        VoHeartManager::ResetStatics();
        wallet = std::make_unique<Kelpwise::WalletInstance>();
        wallet->Load();
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        managers->AddComponent<VoHeartManager>();
        // The top bar shows the coins.
        managers->AddComponent<VoCoinManager>();
        VoHeartManager::Initialize();
        // Advertisements off: the level starts inside the show request.
        VAZizAdConfig::SetAdsType(AdsType::CLOSE);
        ASSERT_NE(DataContainer::Data(), nullptr);
        for (const char* name : {"LevelScene", "PlayScene", "PackageScene"}) {
            AddFake<FakeScene>(name, gameRoot, 9, trace);
        }
        AddFake<FakePopup>("HeartPopup", popupRoot, 12, trace);
        BuildDailyGameHelpPopup(popupRoot->transform(), 13);
        handler = BuildDailyScene(gameRoot->transform(), 8);
        // The help popup of the first visit has a test of its own.
        GameRecord().isFirstDailyScene = false;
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
    // Takes a calendar date, with month and day counted from 1. Tests that need another today call
    // it before they enter the scene.
    static void SetToday(int year, int month, int day) {
        engine::WallClock::UseManual(engine::DateTime(year, month, day, 12, 0, 0));
        CommonFunc::Reset();
    }
    static int Hearts() { return Kelpwise::Wallet::GetItemCount("heart"); }
    // Gain takes a difference, so the count held is subtracted first: with 4 hearts held and 0
    // wanted it gains -4.
    static void SetHearts(int count) { Kelpwise::Wallet::Gain("heart", count - Hearts()); }
    // Returns the live level, not a copy, so the handler sees a change to its record at the next
    // entry. Both indexes must be in range; nothing here checks them.
    static Data::Level& DailyLevel(int month, int day) {
        const auto& packs = Data::Items(DataContainer::Data()->dailyPacks);
        return *Data::Items(packs[static_cast<std::size_t>(month)]->levels)[static_cast<std::size_t>(day)];
    }
    // Goes through input at the button's screen position, so it also shows whether the button
    // takes taps, which a direct call to the handler cannot.
    void TapButton(const char* name) {
        Tap(DesignScreen(handler->transform()->Find(name)->position()));
        Frames(1);
    }
    std::string Caption() const { return handler->startBtnText->text(); }
    static Data::GameDataRecord& GameRecord() { return DataContainer::Data()->gameData->record(); }
    DayItem* Cell(int index) const { return handler->dayItems[static_cast<std::size_t>(index)].Get(); }
    int ShownCells() const {
        int shown = 0;
        for (const auto& cell : handler->dayItems)
            shown += cell->gameObject()->activeSelf() ? 1 : 0;
        return shown;
    }
    // Gives -1 when no day is selected, since 0 already means the first of the month.
    int SelectedIndex() const {
        const DayItem* selected = handler->selectedDay.Get();
        return selected != nullptr ? selected->DayIndex() : -1;
    }
    void TapCell(int index) {
        Tap(DesignScreen(Cell(index)->transform()->position()));
        Frames(1);
    }
    std::string Month() const { return handler->monthNameText->text() + " " + handler->yearNameText->text(); }

    std::unique_ptr<Kelpwise::WalletInstance> wallet;
    VoDailySceneHandler* handler = nullptr;
    // The fakes write here long after SetUp, so tests clear it between steps and compare it whole:
    // an unexpected second entry fails too.
    std::vector<std::string> trace;
};

// The parameter's first element decides whether the numbers after it pick the day. From PACKAGE or
// LEVEL the handler selects today, {4,17}; with the bare 2 it opens the day given, {3,9}. A play
// takes exactly one heart and enters PlayScene, while with none the heart popup opens and the
// count stays 0.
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
        EXPECT_EQ(handler->yearNameText->text(), "2026");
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

// The target depends on the origin kept from the parameter. LEVEL gets its two numbers back, so
// {LEVEL,2,5} returns {2,5} to LevelScene, while PLAY leads to PackageScene.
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
    // The order of the cases matters: the last one has no origin of its own and returns to
    // LevelScene because the PACKAGE case ran just before it. After the PLAY case it would have to
    // expect PackageScene.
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

// REPLAY stands for today once cleared, Replay! for another cleared day and PLAY for a day not
// cleared. The number of clears does not choose between the first two.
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

    // February stops at its 28th day and a day past the pack has no cell: the last cell shown is selected.
    for (const auto& [param, selected] : {std::pair{engine::VariantArray{Prev::PLAY, 6, 28}, 27},
                                          std::pair{engine::VariantArray{Prev::PLAY, 4, 40}, 30}}) {
        VoScene::ChangeTo("DailyScene", engine::Variant(param));
        EXPECT_EQ(SelectedIndex(), selected) << Show(engine::Variant(param));
    }

    // A short or mistyped parameter starts nothing: the play button is dimmed and deaf.
    const engine::Variant nothing[] = {
        engine::VariantArray{Prev::PLAY, 4},
        engine::VariantArray{Prev::PLAY, 4, "3"},
    };
    for (const engine::Variant& param : nothing) {
        // Each bad parameter follows a good visit that selects a cell, so -1 shows that the old
        // selection was dropped.
        VoScene::ChangeTo("DailyScene", engine::VariantArray{Prev::PLAY, 6, 28});
        VoScene::ChangeTo("DailyScene", param);
        EXPECT_EQ(SelectedIndex(), -1) << Show(param);
        trace.clear();
        TapButton("startBtn");
        // The tap shows that the button is deaf; the direct call shows that the handler itself
        // refuses to play without a selected day.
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

TEST_F(VoDailySceneHandlerTest, PagesLayTheirMonthFromItsWeekdayAndTheButtonsStopAtTheYearsEnds) {
    SetToday(2026, 12, 17);
    VoScene::ChangeTo("DailyScene", engine::VariantArray{Prev::PACKAGE});
    ASSERT_EQ(handler->dayItems.size(), 31u);
    // 1 December 2026 is a Tuesday: seven columns from Sunday, one row a week.
    EXPECT_EQ(Month(), "December 2026");
    EXPECT_EQ(ShownCells(), 31);
    const struct {
        int cell;
        engine::Vector3 at;
    } cells[] = {
        {0, {-1.17f, 1.0f, -0.1f}}, {4, {3.83f, 1.0f, -0.1f}}, {5, {-3.67f, 0.0f, -0.1f}}, {30, {1.33f, -3.0f, -0.1f}}};
    // Columns are 1.25 apart from -3.67 and rows 1 apart down from 1. Cell 0 is in column 2,
    // Tuesday: -3.67 + 2 * 1.25 = -1.17. Cell 5 is Sunday the 6th, so it opens the second row at y
    // 0. Cell 30 is Thursday in the fifth row: x = -3.67 + 4 * 1.25 = 1.33, y = 1 - 4 = -3.
    for (const auto& c : cells) {
        const engine::Vector3 at = Cell(c.cell)->transform()->localPosition();
        EXPECT_NEAR(at.x, c.at.x, 1e-4f) << c.cell;
        EXPECT_NEAR(at.y, c.at.y, 1e-4f) << c.cell;
        EXPECT_NEAR(at.z, c.at.z, 1e-4f) << c.cell;
    }
    EXPECT_EQ(SelectedIndex(), 16);
    EXPECT_FALSE(handler->rightBtn->activeSelf());
    EXPECT_TRUE(handler->leftBtn->activeSelf());

    // Right goes forward to the oldest page, January of this year; left walks back from the current month.
    TapButton("leftBtn");
    EXPECT_EQ(Month(), "November 2026");
    // A page other than the current month opens on its first day; coming back selects today again,
    // index 16 for the 17th.
    EXPECT_EQ(SelectedIndex(), 0);
    EXPECT_TRUE(handler->rightBtn->activeSelf());
    TapButton("rightBtn");
    EXPECT_EQ(Month(), "December 2026");
    EXPECT_EQ(SelectedIndex(), 16);
    for (int i = 0; i < 11; ++i)
        TapButton("leftBtn");
    // The page number is the pack index, which runs on from December's 4 to January's 5 although
    // January lies eleven months earlier in the shown year.
    EXPECT_EQ(handler->currentPage, 5);
    EXPECT_EQ(Month(), "January 2026");
    EXPECT_FALSE(handler->leftBtn->activeSelf());
    // 1 January 2026 is a Thursday.
    EXPECT_NEAR(Cell(0)->transform()->localPosition().x, 1.33f, 1e-4f);
    // February shows 28 cells whatever the year; a hidden cell waits at the grid's origin.
    TapButton("rightBtn");
    EXPECT_EQ(Month(), "February 2026");
    EXPECT_EQ(ShownCells(), 28);
    EXPECT_EQ(Cell(28)->transform()->localPosition(), engine::Vector3(0.0f, 0.0f, -0.1f));
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VoDailySceneHandlerTest, CellsGreyFutureDaysMarkTodayAndShowStarsOnceCleared) {
    SetToday(2026, 12, 17);
    DailyLevel(4, 2).record().clearCount = 1;
    DailyLevel(4, 2).record().earnedStar = 2;
    VoScene::ChangeTo("DailyScene", engine::VariantArray{Prev::PACKAGE});
    // Going through Color32 gives whole bytes that can be compared exactly, with alpha at index 3.
    const auto rgba = [](engine::Color c) {
        const engine::Color32 b(c);
        return std::vector<int>{b.r, b.g, b.b, b.a};
    };
    // A past day, today (selected), a future day, a cleared day.
    EXPECT_EQ(rgba(Cell(0)->bg->color()), (std::vector<int>{119, 77, 18, 38}));
    EXPECT_EQ(rgba(Cell(0)->dayText->color()), (std::vector<int>{134, 96, 49, 255}));
    EXPECT_EQ(rgba(Cell(16)->bg->color()), (std::vector<int>{255, 247, 178, 179}));
    EXPECT_EQ(rgba(Cell(16)->dayText->color()), (std::vector<int>{48, 158, 0, 255}));
    // Only alpha counts for a fully transparent background. The number keeps the past day's colour
    // at about half its alpha, 128 against 255.
    EXPECT_EQ(rgba(Cell(20)->bg->color())[3], 0);
    EXPECT_EQ(rgba(Cell(20)->dayText->color()), (std::vector<int>{134, 96, 49, 128}));
    EXPECT_EQ(Cell(20)->dayText->text(), "21");
    EXPECT_FALSE(Cell(2)->dayText->gameObject()->activeSelf());
    ASSERT_TRUE(Cell(2)->starRoot->activeSelf());
    std::vector<std::string> stars;
    for (const auto& star : Cell(2)->stars)
        stars.push_back(star->spriteName());
    EXPECT_EQ(stars, (std::vector<std::string>{"icon_star_light", "icon_star_light", "icon_star_gray"}));

    // A future day ignores its tap; a past one takes the selection, and today's cell goes back to its colours.
    TapCell(20);
    EXPECT_EQ(SelectedIndex(), 16);
    TapCell(2);
    EXPECT_EQ(SelectedIndex(), 2);
    EXPECT_EQ(Caption(), "Replay!");
    EXPECT_FALSE(Cell(16)->IsSelected());
    EXPECT_EQ(rgba(Cell(16)->bg->color()), (std::vector<int>{119, 77, 18, 38}));
    // An earlier month greys nothing.
    VoScene::ChangeTo("DailyScene", engine::VariantArray{Prev::PLAY, 3, 25});
    // Index 29 is the 30th, a higher day number than today's 17, yet it keeps full alpha in
    // November: what counts as future depends on the month as well as the day.
    EXPECT_EQ(rgba(Cell(29)->dayText->color())[3], 255);
    EXPECT_EQ(SelectedIndex(), 25);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// The 29th has index 28, but February shows 28 cells even in a leap year, so today has no cell and
// the selection falls back to index 27.
TEST_F(VoDailySceneHandlerTest, OnTheTwentyNinthOfFebruaryTheLastCellShownIsSelected) {
    SetToday(2028, 2, 29);
    VoScene::ChangeTo("DailyScene", engine::VariantArray{Prev::PACKAGE});
    EXPECT_EQ(Month(), "February 2028");
    EXPECT_EQ(ShownCells(), 28);
    EXPECT_EQ(SelectedIndex(), 27);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VoDailySceneHandlerTest, TheProgressCountsClearedDaysOfThePageAndItsPrizesFollowThePage) {
    SetToday(2026, 12, 17);
    // Clear counts alternate 1, 2, 1, 2 over ten days, 15 clears in all. The bar has to show 10
    // days of 31 and not 15, so repeats add nothing; 10 / 31 is about 0.3226, shown as 32%.
    for (int day = 0; day < 10; ++day)
        DailyLevel(4, day).record().clearCount = 1 + day % 2;
    VoScene::ChangeTo("DailyScene", engine::VariantArray{Prev::PACKAGE});
    EXPECT_NEAR(handler->prizePrgBar->value(), 10.0f / 31.0f, 1e-5f);
    EXPECT_EQ(handler->prizePrgTxt->text(), "32%");
    // Pointers are compared, so a slot must refer to the data container's own pack for the shown
    // page: 4 for December, 3 after one step back.
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(handler->prizeItems[static_cast<std::size_t>(slot)]->index, slot);
        EXPECT_EQ(handler->prizeItems[static_cast<std::size_t>(slot)]->targetPack,
                  Data::Items(DataContainer::Data()->dailyPacks)[4].get());
    }
    TapButton("leftBtn");
    EXPECT_EQ(handler->prizePrgTxt->text(), "0%");
    EXPECT_EQ(handler->prizeItems[0]->targetPack, Data::Items(DataContainer::Data()->dailyPacks)[3].get());
}

TEST_F(VoDailySceneHandlerTest, TheHelpOpensOnTheFirstVisitOnlyAndOnItsButton) {
    GameRecord().isFirstDailyScene = true;
    VoScene::ChangeTo("DailyScene", engine::VariantArray{Prev::PACKAGE});
    EXPECT_TRUE(VoScene::IsPopupOpen("DailyGameHelpPopup"));
    EXPECT_FALSE(GameRecord().isFirstDailyScene);
    // The stored text is checked besides the live flag: cleared only in memory, the flag would
    // open the help again after a restart.
    EXPECT_NE(records->LoadContext(DataContainer::Data()->gameData->key).find("\"isFirstDailyScene\":false"),
              std::string::npos);
    Frames(30);
    ASSERT_TRUE(VoScene::ClosePopup("DailyGameHelpPopup"));
    Frames(30);
    VoScene::ChangeTo("LevelScene");
    VoScene::ChangeTo("DailyScene", engine::VariantArray{Prev::PACKAGE});
    EXPECT_FALSE(VoScene::IsPopupOpen());
    TapButton("helpBtn");
    EXPECT_TRUE(VoScene::IsPopupOpen("DailyGameHelpPopup"));
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// Index 17 is today, 2 has been cleared once and 5 is a past day not cleared, so the last case
// leaves the trace empty. With advertisements off the level starts within the call, so the trace
// can be read without running frames.
TEST_F(VoDailySceneHandlerTest, TheFreePlayStartsTodayOrAClearedDayAtOnceAndNothingElse) {
    SetHearts(3);
    DailyLevel(4, 2).record().clearCount = 1;
    struct Case {
        int day;
        std::vector<std::string> entered;
    };
    for (const Case& c : {Case{17, {"PlayScene:{4,17,True}"}}, Case{2, {"PlayScene:{4,2,True}"}}, Case{5, {}}}) {
        VoScene::ChangeTo("DailyScene", engine::VariantArray{Prev::PLAY, 4, c.day});
        trace.clear();
        handler->OnClickAdPlay();
        EXPECT_EQ(trace, c.entered) << c.day;
        EXPECT_EQ(Hearts(), 3) << "no heart for the free play";
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

} // namespace
