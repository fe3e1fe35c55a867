// Each lesson of pack 0 played to its win in the game started as main starts it, by a learner who makes no wrong tap
// but plays slowly: the lesson's steps answered as they come, and after each pair of its own a pause in which the
// combo runs dry, so every pair scores at the lowest combo. Such a play still earns all three stars.
#include <iterator>
#include <string>

#include "board_rules/VoMission.h"
#include "board_view/VoTutorialManager.h"
#include "tests/app/RoadFixture.h"

namespace {

// The level indexes of pack 0 that run a lesson, by lesson number.
constexpr int kLessonLevels[] = {0, 1, 3, 4, 6, 9, 11, 12, 17};
// A pair refills 11.25 s of the x1 combo's 30 s window; after 12 s the bar is empty again and the next pair scores
// at x1. A level with a clock cannot wait that long between its pairs: there the pause only slows the player.
constexpr float kDryPause = 12.0f;
constexpr float kTimedPause = 4.0f;

class LessonStarsTest : public RoadFixture, public ::testing::WithParamInterface<int> {};

TEST_P(LessonStarsTest, ACleanSlowPlayEarnsThreeStars) {
    const int lesson = GetParam();
    const int level = kLessonLevels[lesson];
    StartAtLevelSelect(0, level, 18);
    OpenAndPlay(0, level);
    using Lesson = VoTutorialManager::TutorialState;
    ASSERT_TRUE(VoTutorialManager::State() == Lesson::READY || VoTutorialManager::State() == Lesson::ONGOING)
        << "level " << level << " runs no lesson (state " << static_cast<int>(VoTutorialManager::State()) << ")";
    const bool timed = Play()->mahjong->HasMissionType(VoMission::MType::TIME);
    PlayToWin(timed ? kTimedPause : kDryPause);
    // The clear recorded; the feedback question that some clears open first is closed as a player closes it.
    ASSERT_TRUE(WaitUntil([level] {
        const engine::GameObject* top = VoScene::CurrentPopup();
        if (top != nullptr && top->name() == "FeedbackPopup" && !VoScene::IsPopupShowing() &&
            !VoScene::IsPopupClosing())
            TapPopup("FeedbackPopup", "panel/btnClose");
        return DataLevel(0, level).record().clearCount == 1;
    }));
    EXPECT_TRUE(DataContainer::Data()->gameData->record().tutorialCleared[static_cast<std::size_t>(lesson)])
        << "the lesson was not played through to its end";
    EXPECT_EQ(DataLevel(0, level).record().earnedStar, 3)
        << "level " << level << " scored " << Play()->mahjong->Score();
}

INSTANTIATE_TEST_SUITE_P(PackZero, LessonStarsTest, ::testing::Range(0, static_cast<int>(std::size(kLessonLevels))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(kLessonLevels[info.param]);
                         });

} // namespace
