// The daily calendar's months, today's daily level, and the guide popup's pages and completion.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/ContextPool.h"
#include "data/JsonFileSystem.h"
#include "data/schema/DataContainer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/StoragePaths.h"
#include "engine/text/WallClock.h"
#include "foundation/EventManager.h"
#include "game_helpers/CommonFunc.h"
#include "screens/VoDailyGameManager.h"
#include "screens/VoGuidePopup.h"
#include "tests/support/ProtoWriter.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/TempDir.h"

namespace {

// Noon local time, so the date is the same in every zone's reading of it.
void SetToday(int year, int month, int day) {
    // The manual clock stays in force after the call, so a test that uses this ends with
    // WallClock::Reset.
    engine::WallClock::UseManual(engine::DateTime(year, month, day, 12, 0, 0));
    CommonFunc::Reset(); // the cached date never moves backwards on its own
}

// The cases fit (month + 4) % 12: August gives 12 % 12 = 0, December 16 % 12 = 4, January 5 and
// July 11.
TEST(VoDailyGameManagerTest, EachMonthHasItsDailyPackCountedFromTheCalendarStart) {
    EXPECT_EQ(VoDailyGameManager::DAILY_START_DATE, engine::DateTime(2018, 8, 1));
    EXPECT_EQ(VoDailyGameManager::DAILY_RESET_DATE, engine::DateTime(2019, 8, 1));
    struct Case {
        int month, pack;
    };
    for (const Case c : {Case{8, 0}, Case{12, 4}, Case{1, 5}, Case{3, 7}, Case{7, 11}})
        EXPECT_EQ(VoDailyGameManager::DailyPackIndexOfMonth(c.month), c.pack) << c.month;
}

TEST(VoGuidePopupTest, InitMakesTheGuideTheInstanceAndReadsItsCompletion) {
    engine::Engine::Reset();
    engine::PreferenceStore::ResetInstance();
    VoGuidePopup::ResetStatics();
    auto* guide = engine::GameObject::Create("GuidePopup")->AddComponent<VoGuidePopup>();
    // Only a stored 1 means complete; 0 and any other number, here 2, do not. The same guide goes
    // through Init again after each change of the stored value.
    for (const auto& [stored, completed] : {std::pair{0, false}, std::pair{2, false}, std::pair{1, true}}) {
        engine::PreferenceStore::Instance().SetInt("BTD_GUIDE", stored);
        VoGuidePopup::Init(guide);
        EXPECT_EQ(VoGuidePopup::Instance(), guide);
        EXPECT_EQ(guide->IsGuideComplete(), completed) << stored;
    }
    VoGuidePopup::ResetStatics();
    engine::PreferenceStore::ResetInstance();
    engine::Engine::Reset();
}

// The passed count is (year - 2018) * 12 + month - 8, and the index is that count modulo 12.
// December 2026 gives 96 + 4 = 100 and 100 % 12 = 4; January 2027 gives 108 - 7 = 101 and 5. The
// day plays no part, so 31 July 2019 is still 11.
TEST(VoDailyGameManagerTest, TheMonthIndexCountsWholeMonthsFromAugust2018AndNothingBeforeIt) {
    struct Case {
        int year, month, day;
        int passed, index;
        bool available;
    };
    // Dates before the start would count negative, December 2017 as -8, but are held at 0. Count
    // and index then look just like August 2018, and only IsDailyGameAvailable tells the two
    // apart.
    for (const Case c : {Case{2026, 12, 17, 100, 4, true}, Case{2018, 8, 1, 0, 0, true},
                         Case{2019, 7, 31, 11, 11, true}, Case{2019, 8, 1, 12, 0, true}, Case{2027, 1, 1, 101, 5, true},
                         Case{2018, 7, 31, 0, 0, false}, Case{2017, 12, 25, 0, 0, false}}) {
        // The cases also go back in time, from 2027 to 2018, which works only because SetToday
        // drops the cached date.
        SetToday(c.year, c.month, c.day);
        EXPECT_EQ(VoDailyGameManager::GetCurrentPassedMonth(), c.passed) << c.year << "-" << c.month;
        EXPECT_EQ(VoDailyGameManager::GetCurrentDailyMonth(), c.index) << c.year << "-" << c.month;
        EXPECT_EQ(VoDailyGameManager::IsDailyGameAvailable(), c.available) << c.year << "-" << c.month;
    }
    engine::WallClock::Reset();
    CommonFunc::Reset();
}

TEST(VoDailyGameManagerTest, MonthCountsTurnBackIntoCalendarMonthsWithAndWithoutTheManager) {
    engine::Engine::Reset();
    SetToday(2026, 12, 17);
    // The pass without the manager has to come first, since the component added in the second pass
    // stays until the cleanup. The static functions must give the same answers in both.
    for (const bool registered : {false, true}) {
        SCOPED_TRACE(registered ? "on Managers" : "alone");
        if (registered)
            engine::GameObject::Create("Managers")->AddComponent<VoDailyGameManager>();
        EXPECT_EQ(VoDailyGameManager::GetDailyMonthDateTime(100), engine::DateTime(2026, 12, 1));
        EXPECT_EQ(VoDailyGameManager::GetDailyMonthDateTime(0), engine::DateTime(2018, 8, 1));
        // Unlike the count for today, this conversion is not held at the start: -1 is the month
        // before it.
        EXPECT_EQ(VoDailyGameManager::GetDailyMonthDateTime(-1), engine::DateTime(2018, 7, 1));
        EXPECT_EQ(VoDailyGameManager::GetDailyMonthDateTime(5).Month(), 1);
        // 18 months after August 2018 is February 2020, a leap year; 19 is the March that follows.
        EXPECT_EQ(VoDailyGameManager::GetDaysInTargetMonth(18), 29); // February 2020: no February limit here
        EXPECT_EQ(VoDailyGameManager::GetDaysInTargetMonth(19), 31);
        // Despite its name the function returns the index of the month: first, middle and last day
        // give the same number, and the year drops out as well.
        for (const int day : {1, 17, 31}) {
            EXPECT_EQ(VoDailyGameManager::GetDayIndexByDate(engine::DateTime(2027, 1, day)), 5);
            EXPECT_EQ(VoDailyGameManager::GetDayIndexByDate(engine::DateTime(2019, 8, day)), 0);
            EXPECT_EQ(VoDailyGameManager::GetDayIndexByDate(engine::DateTime(2024, 7, day)), 11);
        }
    }
    VoDailyGameManager::ResetInstance();
    engine::Engine::Reset();
    engine::WallClock::Reset();
    CommonFunc::Reset();
}

// Half past midnight local time is an hour or two before midnight in UTC: the day and its month come from the local
// date, also right after the clocks have gone forward or back.
TEST(VoDailyGameManagerTest, HalfPastMidnightAfterAClockChangeIsAlreadyTheNewDay) {
    // Holds the time zone for the length of this test only; it must be in place before the clock
    // is set from local times.
    testsupport::ScopedTimeZone zone;
    struct Case {
        int month, day;
        int passed, index;
    };
    // March 2026 is 96 - 5 = 91 months in, index 91 % 12 = 7; October is 96 + 2 = 98, index 2.
    for (const Case c : {Case{3, 30, 91, 7}, Case{10, 26, 98, 2}}) {
        // Set directly, because SetToday would fix the time at noon, where the local and the UTC
        // date agree.
        engine::WallClock::UseManual(engine::DateTime(2026, c.month, c.day, 0, 30, 0));
        CommonFunc::Reset();
        EXPECT_EQ(CommonFunc::Today().Month(), c.month) << c.month << "-" << c.day;
        // This is the check that catches a UTC date: it would give the 29th or the 25th, which
        // still lies in the same month, so the month checks would pass.
        EXPECT_EQ(CommonFunc::Today().Day(), c.day) << c.month << "-" << c.day;
        EXPECT_EQ(VoDailyGameManager::GetCurrentPassedMonth(), c.passed) << c.month << "-" << c.day;
        EXPECT_EQ(VoDailyGameManager::GetCurrentDailyMonth(), c.index) << c.month << "-" << c.day;
    }
    engine::WallClock::Reset();
    CommonFunc::Reset();
}

// A length-delimited field of a data-file message.
std::string Field(int field, const std::string& bytes) {
    // The result is plain bytes, so a call can be wrapped in another to nest messages, or appended
    // to a string to add one more field to the same message.
    return ProtoWriter().String(field, bytes).Bytes();
}

TEST(VoDailyGameManagerTest, TodayIsClearedByItsLevelRecordOrWhenTheDataHasNoLevelForToday) {
    engine::Engine::Reset();
    engine::Log::SetEchoToStderr(false);
    const TempDir root("bt-daily-manager");
    // Five daily packs (August to December) of three levels each.
    std::string data = Field(1, Field(99, "game"));
    // Lists are made by repeating a field: each pack appends its field 20 three times, and the
    // data appends field 5 five times. The keys tell pack and level, so "d4_1" is level 1 of pack
    // 4.
    for (int p = 0; p < 5; ++p) {
        std::string pack = Field(1, "daily_" + std::to_string(p));
        for (int l = 0; l < 3; ++l)
            pack += Field(20, Field(22, "0100040600") + Field(99, "d" + std::to_string(p) + "_" + std::to_string(l)));
        data += Field(5, pack);
    }
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the data is read.
    std::ofstream(root / "Data.Root.MASTER.bin", std::ios::binary) << data;
    engine::StoragePaths::SetAssetsRoot(root.Str());
    engine::PreferenceStore::ResetInstance();
    DataContainer::Reset();
    // Matches the middle part of the file name written above. Assets root and postfix must both be
    // set before the Data() call below needs the file.
    DataContainer::SetPostfix("MASTER");
    ASSERT_NE(DataContainer::Data(), nullptr);
    // Shows that the handmade bytes were read as intended; without it, the missing January pack
    // below could pass for the wrong reason.
    ASSERT_EQ(::Data::Items(DataContainer::Data()->dailyPacks).size(), 5u);

    SetToday(2026, 12, 2); // December: pack 4, level 1
    EXPECT_FALSE(VoDailyGameManager::IsTodayGameCleared());
    ::Data::Items(::Data::Items(DataContainer::Data()->dailyPacks)[4]->levels)[1]->record().clearCount = 1;
    EXPECT_TRUE(VoDailyGameManager::IsTodayGameCleared());
    // Day 3 is level index 2, so the record set on level 1 must not carry over to the next day.
    SetToday(2026, 12, 3);
    EXPECT_FALSE(VoDailyGameManager::IsTodayGameCleared());
    SetToday(2026, 12, 4); // the pack has no fourth level
    EXPECT_TRUE(VoDailyGameManager::IsTodayGameCleared());
    SetToday(2027, 1, 1); // no January pack
    // January is pack index 5, while the data ends at index 4. With no level to play, today counts
    // as cleared.
    EXPECT_TRUE(VoDailyGameManager::IsTodayGameCleared());

    // There is no fixture here, so the clock, the data, its file system and the asset root are put
    // back by hand for the tests that follow.
    engine::WallClock::Reset();
    CommonFunc::Reset();
    engine::Engine::Reset();
    DataContainer::Reset();
    ContextPool::Reset();
    JsonFileSystem::SetFileSystem(nullptr);
    engine::PreferenceStore::ResetInstance();
    engine::StoragePaths::Reset();
    engine::Log::Reset();
}

TEST(VoGuidePopupTest, ShowFollowsThePageRequestsUntilOnePastTheLastCompletesTheGuide) {
    engine::Engine::Reset();
    engine::PreferenceStore::ResetInstance();
    EventManager::Reset();
    VoGuidePopup::ResetStatics();
    engine::GameObject* panel = engine::GameObject::Create("GuidePopup");
    auto* guide = panel->AddComponent<VoGuidePopup>();
    guide->objContent = engine::GameObject::Create("Content");
    // Hidden at the start, so that finding it active later can only come from Show.
    guide->objContent->SetActive(false);
    std::vector<engine::GameObject*> pages;
    for (int i = 0; i < 3; ++i) {
        pages.push_back(engine::GameObject::Create("Page" + std::to_string(i)));
        // The place in this list is the page number that the GUIDE_DEC event carries.
        guide->objGuideAry.emplace_back(pages.back());
    }
    VoGuidePopup::Init(guide);
    const auto shownPages = [&] {
        std::vector<bool> shown;
        for (engine::GameObject* page : pages)
            shown.push_back(page->activeSelf());
        return shown;
    };

    EventManager::DispatchEvent(EventKey::GUIDE_DEC, engine::Variant(1)); // not shown yet: nobody listens
    EXPECT_FALSE(guide->objContent->activeSelf());
    guide->Show();
    EXPECT_TRUE(guide->objContent->activeSelf());
    EXPECT_EQ(shownPages(), (std::vector<bool>{true, false, false}));
    // The event names the page to show and not a step, so a jump from page 0 straight to page 2
    // hides the first and skips the second.
    EventManager::DispatchEvent(EventKey::GUIDE_DEC, engine::Variant(2));
    EXPECT_EQ(shownPages(), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(guide->IsGuideComplete());

    // With three pages, 0 to 2 are valid and 3 is one past the last: the content closes and the
    // completion is stored as 1.
    EventManager::DispatchEvent(EventKey::GUIDE_DEC, engine::Variant(3));
    EXPECT_FALSE(guide->objContent->activeSelf());
    EXPECT_TRUE(guide->IsGuideComplete());
    EXPECT_EQ(engine::PreferenceStore::Instance().GetInt("BTD_GUIDE", 0), 1);
    // Completion also removes the listener, so the late request for page 0 below cannot bring the
    // guide back.
    EXPECT_EQ(EventManager::events().count(EventKey::GUIDE_DEC), 0u);
    EventManager::DispatchEvent(EventKey::GUIDE_DEC, engine::Variant(0));
    EXPECT_FALSE(pages[0]->activeSelf());

    VoGuidePopup::ResetStatics();
    EventManager::Reset();
    engine::PreferenceStore::ResetInstance();
    engine::Engine::Reset();
}

} // namespace
