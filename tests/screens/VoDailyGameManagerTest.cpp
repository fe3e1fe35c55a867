// The daily calendar's months and the guide popup's completion flag.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PreferenceStore.h"
#include "screens/VoDailyGameManager.h"
#include "screens/VoGuidePopup.h"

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
    for (const auto& [stored, completed] : {std::pair{0, false}, std::pair{2, false}, std::pair{1, true}}) {
        engine::PreferenceStore::Instance().SetInt("BTD_GUIDE", stored);
        VoGuidePopup::Init(guide);
        EXPECT_EQ(VoGuidePopup::Instance(), guide);
        EXPECT_EQ(VoGuidePopup::IsGuideCompleted(), completed) << stored;
    }
    VoGuidePopup::ResetStatics();
    engine::PreferenceStore::ResetInstance();
    engine::Engine::Reset();
}
