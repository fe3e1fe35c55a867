// The game's check steps: the order they run in, and a run in the real game in which a tap finds its object on the
// popup above the scene.
#include <string>
#include <vector>

#include "app/CheckRunner.h"
#include "app/GameScenes.h"
#include "engine/app/AppOptions.h"
#include "engine/core/Application.h"
#include "tests/app/AppFixture.h"

namespace {

using Args = std::vector<std::string>;

CheckRunner RunnerOf(const Args& args) {
    std::string error;
    const auto options = engine::AppOptions::Parse(args, &error);
    EXPECT_TRUE(options) << error;
    return CheckRunner(options ? *options : engine::AppOptions{});
}

class CheckRunnerTest : public AppFixture {};

TEST(CheckRunnerStepsTest, RunByTheirSlotAndTapsInTheirWrittenOrder) {
    const CheckRunner runner =
        RunnerOf({"--check-services", "--check-tap", "a/b", "--check-ads", "--check-popup", "StorePopup", "--check-tap",
                  "c", "--check-end", "1", "5", "LOSE", "--check-scene", "PlayScene", "1", "-2"});
    EXPECT_EQ(runner.StepTexts(), (std::vector<std::string>{"scene PlayScene 1 -2", "end 1 5 LOSE", "popup StorePopup",
                                                            "tap a/b", "tap c", "ads", "services"}));
    EXPECT_TRUE(runner.HasGameSteps());
    // A filed check is its one step, as written.
    const CheckRunner filed = RunnerOf({"--check-play", "--check-levels", "1", "0"});
    EXPECT_EQ(filed.StepTexts(), std::vector<std::string>{"levels 1 0 play"});
    EXPECT_FALSE(filed.HasGameSteps());
}

// The level select and the play scene open on a level of the data, the daily calendar on a level or a day of it; a
// scene step that would open on none is refused (by main, before the game starts). The shipped data has packs 0 to 9
// of 60 levels each and daily packs 0 to 11, February's (6) of 28 days.
TEST_F(CheckRunnerTest, AScenesPackAndLevelAreThoseOfTheData) {
    struct Case {
        std::string scene;
        std::vector<int> numbers;
        std::string problem;
    };
    const std::string kDailyForms = "DailyScene needs no numbers, or 0 (from the pack map), 1 PACK LEVEL (from that "
                                    "level's select) or 2 MONTH DAY (from that daily level)";
    const std::vector<Case> cases = {
        {"PlayScene", {1, 5}, ""},
        {"PlayScene", {9, 59}, ""},
        {"LevelScene", {0, 0}, ""},
        {"LevelScene", {}, ""},
        {"PlayScene", {-1, 5}, "there is no pack -1: the data has packs 0 to 9"},
        {"PlayScene", {99, 99}, "there is no pack 99: the data has packs 0 to 9"},
        {"PlayScene", {10, 0}, "there is no pack 10: the data has packs 0 to 9"},
        {"PlayScene", {1, 60}, "pack 1 has levels 0 to 59"},
        {"LevelScene", {0, -1}, "pack 0 has levels 0 to 59"},
        {"PlayScene", {}, "PlayScene needs PACK LEVEL"},
        {"PlayScene", {1, 5, 1}, "PlayScene needs PACK LEVEL"},
        {"LevelScene", {1000000}, "LevelScene needs PACK LEVEL, or no numbers for the pack it showed last"},
        // The daily calendar opens from the pack map (0), from a pack's level select (1 PACK LEVEL) or after a daily
        // level (2 MONTH DAY), each of the data.
        {"DailyScene", {}, ""},
        {"DailyScene", {0}, ""},
        {"DailyScene", {1, 9, 59}, ""},
        {"DailyScene", {2, 6, 27}, ""},
        {"DailyScene", {99}, kDailyForms},
        {"DailyScene", {0, 3}, kDailyForms},
        {"DailyScene", {1, 2}, kDailyForms},
        {"DailyScene", {2, 4, 17, 1}, kDailyForms},
        {"DailyScene", {1, 99, 99}, "there is no pack 99: the data has packs 0 to 9"},
        {"DailyScene", {1, 0, 60}, "pack 0 has levels 0 to 59"},
        {"DailyScene", {2, 12, 0}, "there is no daily pack 12: the data has daily packs 0 to 11"},
        {"DailyScene", {2, -1, 0}, "there is no daily pack -1: the data has daily packs 0 to 11"},
        {"DailyScene", {2, 6, 28}, "daily pack 6 has levels 0 to 27"},
        // The other scenes' numbers are no pack and level.
        {"PackageScene", {-1}, ""},
    };
    for (const Case& c : cases) {
        std::string written = c.scene;
        for (int number : c.numbers)
            written += " " + std::to_string(number);
        EXPECT_EQ(CheckRunner::SceneParameterProblem(c.scene, c.numbers), c.problem) << written;
    }
}

TEST_F(CheckRunnerTest, ATapReachesThePopupAboveTheScene) {
    CheckRunner runner(*engine::AppOptions::Parse(Args{"--headless", "--check-scene", "LevelScene", "0", "0",
                                                       "--check-popup", "StorePopup", "--check-tap", "btnClose"},
                                                  nullptr));
    testing::internal::CaptureStdout();
    ASSERT_TRUE(GameScenes::Start());
    runner.Start();
    const bool quit = WaitUntil([] { return engine::Application::isQuitRequested(); });
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(quit) << out;
    EXPECT_EQ(out, "check: scene LevelScene 0 0 ok\ncheck: popup StorePopup ok\ncheck: tap btnClose ok\n");
    EXPECT_TRUE(WaitUntil([] { return !VoScene::IsPopupOpen("StorePopup"); })) << "the popup's own button closed it";
    EXPECT_EQ(VoScene::CurrentScene()->name(), "LevelScene");
    EXPECT_EQ(runner.Finish(0), 0);
}

TEST_F(CheckRunnerTest, ThePackPrizeBoxCheckRunsFirstAndSettlesOnceBoxThreesPiecesHaveLanded) {
    CheckRunner runner(*engine::AppOptions::Parse(
        Args{"--headless", "--check-popup", "StorePopup", "--check-prize-boxes", "pack"}, nullptr));
    EXPECT_EQ(runner.StepTexts(), (std::vector<std::string>{"prize-boxes pack", "popup StorePopup"}));
    testing::internal::CaptureStdout();
    ASSERT_TRUE(GameScenes::Start());
    runner.Start();
    const bool quit = WaitUntil([] { return engine::Application::isQuitRequested(); });
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(quit) << out;
    // The number of pieces depends on the draw: at least one.
    const std::string head = "check: prize-boxes pack Box3 opened, ";
    const std::string tail = " pieces landed\ncheck: prize-boxes pack ok\ncheck: popup StorePopup ok\n";
    ASSERT_GT(out.size(), head.size() + tail.size()) << out;
    EXPECT_EQ(out.substr(0, head.size()), head) << out;
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail) << out;
    const std::string count = out.substr(head.size(), out.size() - head.size() - tail.size());
    EXPECT_GE(std::stoi(count), 1) << out;
    engine::GameObject* panel = engine::GameObject::Find("CheckFixture");
    ASSERT_NE(panel, nullptr);
    engine::Transform* box3 = panel->transform()->Find("PrizeBoxCheck/Box3");
    ASSERT_NE(box3, nullptr);
    EXPECT_TRUE(box3->gameObject()->activeSelf());
    EXPECT_FALSE(panel->transform()->Find("PrizeBoxCheck/Box0")->gameObject()->activeSelf());
    EXPECT_EQ(runner.Finish(0), 0);
}

} // namespace
