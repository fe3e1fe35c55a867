// Each lesson against the shipped pack-0 level it runs on, played by the rules alone: the cells a step points at
// hold the tiles the step talks about, and each target pair can be taken in the order of the steps.
#include "board_rules/BoardRandom.h"
#include "board_rules/RiZadezad.h"
#include "board_rules/TileUtil.h"
#include "board_rules/VoMission.h"
#include "board_rules/data_source/DataLevelRecordSource.h"
#include "board_view/VoTutorialManager.h"
#include "data/ContextPool.h"
#include "data/JsonFileSystem.h"
#include "data/schema/DataContainer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/storage/StoragePaths.h"
#include "tests/support/BoardFixtures.h"
#include "tests/support/RecordingMahjongListener.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Goes through the stream operator of TilePos, so a failure message names the cell instead of
// printing raw bytes.
std::string CellText(TilePos pos) {
    std::ostringstream out;
    out << pos;
    return out.str();
}

// The parameter is the lesson's index. SetUp builds a tutorial manager for its step tables, and
// the test body then plays those steps on a rules object with no view.
class TutorialLessonContentTest : public ::testing::TestWithParam<int> {
protected:
    // Leftover statics are cleared before the manager is created. The assets root and the data
    // postfix are set here because the test body builds its rules from the shipped records
    // straight afterwards.
    void SetUp() override {
        engine::Engine::Reset();
        VoTutorialManager::ResetStatics();
        engine::Log::SetEchoToStderr(false);
        engine::StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
        DataContainer::SetPostfix("MASTER");
        manager = engine::GameObject::Create("Tutorial")->AddComponent<VoTutorialManager>();
    }
    // All of this is process-wide state that would outlast the fixture, so without the resets the
    // next lesson would start with this one's data and log settings.
    void TearDown() override {
        VoTutorialManager::ResetStatics();
        engine::Engine::Reset();
        DataContainer::Reset();
        ContextPool::Reset();
        JsonFileSystem::SetFileSystem(nullptr);
        engine::StoragePaths::Reset();
        engine::Log::Reset();
    }
    // Set by SetUp and not deleted by the fixture; the game object it was added to carries it.
    VoTutorialManager* manager = nullptr;
};

TEST_P(TutorialLessonContentTest, TheShippedLevelHoldsWhatEachStepPointsAt) {
    const int lesson = GetParam();
    // An ASSERT, because the same index is used on the tables right below.
    ASSERT_LT(lesson, static_cast<int>(manager->tutorials.size()));
    const int levelIndex = manager->tutorialLevelsA[static_cast<std::size_t>(lesson)];
    const std::vector<VoTutorialManager::Step>& steps = manager->tutorials[static_cast<std::size_t>(lesson)];

    // The fixed argument keeps runs repeatable. The random source, log, listener and records are
    // declared before the rules that are given them, so they are destroyed after the rules.
    BoardRandom random(7);
    RecordingBoardLog log;
    RecordingMahjongListener listener;
    const DataLevelRecordSource records;
    RiZadezad rules(0, levelIndex, &listener, false, records, BoardServices{random, log});
    // The message operand is evaluated only on failure, so front() is not called on an empty list.
    ASSERT_TRUE(log.errors.empty()) << log.errors.front();
    ASSERT_EQ(rules.State(), RiZadezad::GameState::PLAY) << "level " << levelIndex;

    // Captures the rules by reference, so a lookup sees the board as the matches so far have left
    // it.
    auto tileAt = [&rules](TilePos pos) {
        return rules.Item(static_cast<int>(pos.x), static_cast<int>(pos.y), static_cast<int>(pos.z));
    };
    // All steps share one board: a pair taken in one step is gone in the next, which may be what
    // frees the tiles the next step points at.
    for (std::size_t s = 0; s < steps.size(); ++s) {
        const VoTutorialManager::Step& step = steps[s];
        SCOPED_TRACE("level " + std::to_string(levelIndex) + " step " + std::to_string(s));
        EXPECT_FALSE(VoTutorialManager::GetTobbinLine(lesson, static_cast<int>(s)).empty());
        EXPECT_LE(step.MaskPos.size(), 5u); // the overlay has five tile holes
        for (const TilePos& cell : step.MaskPos) {
            EXPECT_NE(tileAt(cell), nullptr) << "no tile has its ground at " << CellText(cell);
        }
        if (step.IsTargetTutorial()) {
            // Both this and the null check below must stop the test, since the code after them
            // indexes two cells and dereferences both tiles.
            ASSERT_EQ(step.MaskPos.size(), 2u);
            Tile* first = tileAt(step.MaskPos[0]);
            Tile* second = tileAt(step.MaskPos[1]);
            ASSERT_TRUE(first != nullptr && second != nullptr);
            EXPECT_TRUE(TileUtil::IsTwoTileMatchable(*first, *second))
                << CellText(step.MaskPos[0]) << " and " << CellText(step.MaskPos[1])
                << " are not a free pair once the earlier pairs are gone";
            // More than a check: this match takes the pair off the board for the steps that
            // follow.
            EXPECT_TRUE(rules.Match(first, second));
        }
    }

    // What the lessons talk about.
    switch (lesson) {
    // Runs after the loop, so the bird must still be on the board once the target pairs are taken.
    // One bird among the holes is enough.
    case 3: { // baby birds between the tiles
        EXPECT_TRUE(rules.HasMissionType(VoMission::MType::BABYBIRD));
        bool bird = false;
        for (const TilePos& cell : steps[0].MaskPos) {
            Tile* tile = tileAt(cell);
            bird = bird || (tile != nullptr && tile->Type() == Tile::TileType::BABYBIRD);
        }
        EXPECT_TRUE(bird) << "no baby bird under the holes of the first step";
        break;
    }
    case 6: // the time limit
    case 7: // the extra time booster needs a clock
        EXPECT_TRUE(rules.HasMissionType(VoMission::MType::TIME));
        break;
    case 8: // the green tiles
        EXPECT_TRUE(rules.HasMissionType(VoMission::MType::GOLD));
        // Stricter than the bird check: each hole of the first step must hold a gold tile.
        for (const TilePos& cell : steps[0].MaskPos) {
            Tile* tile = tileAt(cell);
            EXPECT_TRUE(tile != nullptr && tile->Type() == Tile::TileType::GOLD) << CellText(cell);
        }
        break;
    default:
        break;
    }
}

// Every lesson that runs (lesson 9 never does).
INSTANTIATE_TEST_SUITE_P(Lessons, TutorialLessonContentTest, ::testing::Range(0, 9),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Lesson 3 is listed as "Lesson3"; gtest wants unique names made of
                             // plain alphanumeric characters.
                             return "Lesson" + std::to_string(info.param);
                         });

} // namespace
