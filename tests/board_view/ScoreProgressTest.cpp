// The score bar and its stars, the floating score text, and the star thresholds of the shipped levels.
#include "board_view/ScoreProgress.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "board_rules/BoardRandom.h"
#include "board_rules/IBoardLog.h"
#include "board_rules/Level.h"
#include "board_rules/data_source/DataLevelRecordSource.h"
#include "board_view/ScoreBox.h"
#include "data/ContextPool.h"
#include "data/JsonFileSystem.h"
#include "data/schema/DataContainer.h"
#include "data/schema/List.h"
#include "engine/core/Color32.h"
#include "tests/board_view/HudFixture.h"

namespace {

// A fixture that builds a new bar for each test and writes down the star counts it raises. A test
// sets thresholds with Init, sends a score, lets frames pass for the tween, then reads the cover,
// the star frames, the lines and the recorded counts.
class ScoreProgressTest : public hudtest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        bar = BuildScoreProgress(root->transform());
        // The list keeps order and repeats, so a star raised twice or out of turn shows in the
        // comparison, which a final star count would hide.
        bar->onChangeStarCount +=
            engine::Delegate<int>::Static("record", [this](int count) { raised.push_back(count); });
    }
    // The bar is filled by shrinking a cover: its x scale is 1 at score 0 and 0 when the bar is
    // full, so a larger value means a lower score.
    float Cover() const { return bar->scoreProgress->localScale().x; }
    float StarX(int i) const { return bar->stars[static_cast<std::size_t>(i)]->transform()->localPosition().x; }
    std::string StarFrame(int i) const { return bar->stars[static_cast<std::size_t>(i)]->spriteName(); }
    bool LineShown(int i) const { return bar->starLines[static_cast<std::size_t>(i)]->activeSelf(); }
    // Past the bar's 0.5 s tween.
    static void Settle() { Frames(40, 1.0 / 60.0); }

    ScoreProgress* bar = nullptr;
    std::vector<int> raised;
};

// The bar is 3.6 units long.
constexpr float kLength = 3.6f;

// Init must leave exactly three thresholds whatever it is given, since the marks, stars and lines
// are all indexed 0 to 2.
TEST_F(ScoreProgressTest, InitKeepsThreeThresholdsAndPlacesTheMarks) {
    struct Case {
        std::vector<int> given;
        std::vector<int> kept;
        float cover;
        std::vector<float> marks;
    };
    // A mark sits at 3.6 x threshold / third kept threshold. For 100, 200, 300 the first is 3.6 x
    // 100 / 300 = 1.2. For 100, 200 the third repeats 200, so the first moves to 1.8 and the other
    // two share the end.
    const std::vector<Case> cases{
        {{100, 200, 300}, {100, 200, 300}, 1.0f, {1.2f, 2.4f, 3.6f}},
        // Extra thresholds are ignored; missing ones repeat the last, or are 0 when there is none.
        {{100, 200, 300, 400}, {100, 200, 300}, 1.0f, {1.2f, 2.4f, 3.6f}},
        {{100, 200}, {100, 200, 200}, 1.0f, {1.8f, 3.6f, 3.6f}},
        {{50}, {50, 50, 50}, 1.0f, {3.6f, 3.6f, 3.6f}},
        // No third threshold above 0: the bar shows full and the marks sit at its end.
        {{}, {0, 0, 0}, 0.0f, {3.6f, 3.6f, 3.6f}},
        {{0, 0, 0}, {0, 0, 0}, 0.0f, {3.6f, 3.6f, 3.6f}},
        {{-10, -5}, {-10, -5, -5}, 0.0f, {3.6f, 3.6f, 3.6f}},
    };
    // One bar runs through all the cases, so each Init must also overwrite the thresholds, marks
    // and cover of the case before.
    for (const Case& c : cases) {
        bar->Init(c.given);
        EXPECT_EQ(bar->starScores, c.kept) << c.given.size();
        EXPECT_FLOAT_EQ(Cover(), c.cover) << c.given.size();
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(StarX(i), c.marks[static_cast<std::size_t>(i)], 1e-4f) << c.given.size() << " star " << i;
            EXPECT_EQ(StarFrame(i), ScoreProgress::kStarOffFrame);
            EXPECT_TRUE(LineShown(i));
        }
    }
    EXPECT_NEAR(kLength, StarX(2), 1e-4f);
    // The streamed message is evaluated only when the check fails, and then the list has an entry,
    // so front() is not called on an empty vector.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// One score change that passes two thresholds must raise 1 and then 2, not just the final count,
// because listeners get one call for each star.
TEST_F(ScoreProgressTest, ScorePastTwoThresholdsLightsBothInOrderDuringTheTween) {
    bar->Init({100, 200, 300});
    bar->SetScoreProgress(250);
    // A single frame starts the tween but is far from its end, so the sparkle can be seen playing
    // here and stopped after Settle.
    Frames(1, 1.0 / 60.0);
    EXPECT_TRUE(bar->progressEffect->isPlaying());
    Settle();
    EXPECT_EQ(raised, (std::vector<int>{1, 2}));
    // The cover left is the missing share of the third threshold: 1 - 250 / 300, about 0.167.
    EXPECT_NEAR(Cover(), 1.0f - 250.0f / 300.0f, 1e-4f);
    EXPECT_FALSE(bar->progressEffect->isPlaying());
    EXPECT_EQ(StarFrame(0), ScoreProgress::kStarOnFrame);
    EXPECT_EQ(StarFrame(1), ScoreProgress::kStarOnFrame);
    EXPECT_EQ(StarFrame(2), ScoreProgress::kStarOffFrame);
    EXPECT_FALSE(LineShown(0));
    EXPECT_FALSE(LineShown(1));
    EXPECT_TRUE(LineShown(2));
    EXPECT_TRUE(Played("star_progress"));

    // The stars light while the cover shrinks: halfway through a tween from 250 to 300 the third is not lit yet.
    bar->SetScoreProgress(300);
    // Three frames are 0.05 s of the tween, so the cover is still short of its end and the third
    // threshold is not reached yet.
    Frames(3, 1.0 / 60.0);
    EXPECT_EQ(raised, (std::vector<int>{1, 2}));
    Settle();
    EXPECT_EQ(raised, (std::vector<int>{1, 2, 3}));
}

// The cover stops at 0 for a score past the end: 1 - 450 / 300 would be -0.5 and flip the cover
// over.
TEST_F(ScoreProgressTest, ScoreAboveTheThirdThresholdFillsTheBarWithoutTheSparkle) {
    bar->Init({100, 200, 300});
    bar->SetScoreProgress(450);
    Frames(1, 1.0 / 60.0);
    EXPECT_FALSE(bar->progressEffect->isPlaying());
    Settle();
    EXPECT_FLOAT_EQ(Cover(), 0.0f);
    EXPECT_EQ(raised, (std::vector<int>{1, 2, 3}));
}

TEST_F(ScoreProgressTest, StarLitOnceStaysLitUntilTheNextBoard) {
    bar->Init({100, 200, 300});
    bar->SetScoreProgress(150);
    Settle();
    // A new score while the last tween runs completes it first; neither lights the first star again.
    bar->SetScoreProgress(160);
    // A score lower than the one before is accepted, and it takes no star away: 120 is still past
    // 100, and the first star stays lit.
    bar->SetScoreProgress(120);
    Settle();
    // 190 lies between the first and second thresholds, so this call may neither raise the first
    // star again nor light the second.
    bar->SetEarnedStars(190);
    EXPECT_EQ(raised, (std::vector<int>{1}));
    EXPECT_EQ(bar->achievedStars, (std::array<bool, 3>{true, false, false}));

    // Init is what clears the lit flags. The recorded list is not cleared, so the same star lit on
    // the new board gives a second 1.
    bar->Init({100, 200, 300});
    EXPECT_EQ(bar->achievedStars, (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(StarFrame(0), ScoreProgress::kStarOffFrame);
    // Exactly the threshold counts as reached, so 100 lights the first star.
    bar->SetScoreProgress(100);
    Settle();
    EXPECT_EQ(raised, (std::vector<int>{1, 1}));
}

TEST_F(ScoreProgressTest, BarWithoutThresholdsShowsFullAndLightsEveryStar) {
    // A level whose thresholds are missing: no division by zero, the bar full, the stars all reached.
    bar->Init({});
    bar->SetScoreProgress(0);
    Settle();
    EXPECT_FLOAT_EQ(Cover(), 0.0f);
    EXPECT_EQ(raised, (std::vector<int>{1, 2, 3}));
    // One threshold repeated: reaching it lights all three, in order.
    raised.clear();
    // The one threshold is kept as 80, 80, 80, so a score of 40 covers half the bar and lights
    // nothing, while 80 reaches all three at once.
    bar->Init({80});
    bar->SetScoreProgress(40);
    Settle();
    EXPECT_NEAR(Cover(), 0.5f, 1e-4f);
    EXPECT_TRUE(raised.empty());
    bar->SetScoreProgress(80);
    Settle();
    EXPECT_EQ(raised, (std::vector<int>{1, 2, 3}));
}

// Follows one box through its whole round: taken from the pool, hidden until its delay ends, risen
// and faded, given back, and taken again with its opacity restored.
TEST_F(ScoreProgressTest, ScoreBoxRisesFadesAndReturnsOpaqueWhenTakenAgain) {
    auto* box = VoKWPool::GetItem<ScoreBox>(ScoreBox::kPoolName, root->transform());
    ASSERT_NE(box, nullptr);
    box->Init(30, {1.0f, 2.0f, 0.5f});
    EXPECT_EQ(box->scoreText->text(), "+30");
    // The z passed as 0.5 comes out as -0.5, while x and y are kept.
    EXPECT_EQ(box->transform()->localPosition(), (engine::Vector3{1.0f, 2.0f, -0.5f}));
    EXPECT_FALSE(box->gameObject()->activeSelf());

    box->Play();
    // After 3 frames (0.05 s) the box is still waiting, and after 8 (about 0.13 s) it shows, so
    // its delay ends between the two.
    Frames(3, 1.0 / 60.0);
    EXPECT_FALSE(box->gameObject()->activeSelf());
    Frames(5, 1.0 / 60.0);
    EXPECT_TRUE(box->gameObject()->activeSelf());
    EXPECT_EQ(engine::Color32(box->scoreText->color()).a, 255);
    // Risen by 0.6 s; fading from 0.4 s.
    Frames(30, 1.0 / 60.0);
    EXPECT_NEAR(box->transform()->localPosition().y, 2.3f, 1e-4f);
    EXPECT_LT(box->scoreText->color().a, 1.0f);
    EXPECT_EQ(box->State, RECYCLE_STATE::OCCUPIED);
    Frames(26, 1.0 / 60.0);
    EXPECT_NE(box->State, RECYCLE_STATE::OCCUPIED);
    // The fade changes only the alpha; the colour stays, and the next Init has to bring back just
    // the opacity.
    EXPECT_EQ(engine::Color32(box->scoreText->color()), (engine::Color32{255, 206, 0, 0}));
    Frames(1, 1.0 / 60.0);

    auto* again = VoKWPool::GetItem<ScoreBox>(ScoreBox::kPoolName, root->transform());
    // It must be the very same object, or the opacity check below would pass on a fresh box that
    // had never faded.
    ASSERT_EQ(again, box);
    // A text is shown as given, whereas the number passed earlier got its plus sign from Init.
    again->Init("+25", {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(again->scoreText->text(), "+25");
    EXPECT_EQ(engine::Color32(again->scoreText->color()), (engine::Color32{255, 206, 0, 255}));
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// The shipped thresholds follow the scoring: a pair scores 10 x the combo multiplier, two gold tiles 500, a freed
// bird 100, and a level with gold or birds, won once its goals are reached, scores 25 for each tile left.
class ShippedStarThresholds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
        DataContainer::SetPostfix("MASTER");
    }
    // The assets root and the loaded data are static, so they are dropped here to keep the shipped
    // data from reaching later suites.
    static void TearDownTestSuite() {
        DataContainer::Reset();
        ContextPool::Reset();
        JsonFileSystem::SetFileSystem(nullptr);
        engine::StoragePaths::Reset();
    }
};

class QuietBoardLog : public IBoardLog {
public:
    void Info(std::string_view) override {}
    // The text is copied into a string because a string_view does not own its characters and may
    // not outlive the call.
    void Error(std::string_view text) override { errors.emplace_back(text); }
    std::vector<std::string> errors;
};

TEST_F(ShippedStarThresholds, EveryLevelAsksForAClearForTheFirstStarAndAComboForTheThird) {
    const std::set<int> lessonLevels = {0, 1, 3, 4, 6, 9, 11, 12, 17};
    const Data::Root* data = DataContainer::Data();
    ASSERT_NE(data, nullptr) << "no data file in " << BT_ASSETS_DIR;
    const DataLevelRecordSource records;
    int checked = 0;
    for (const bool daily : {false, true}) {
        const std::size_t packs = daily ? Data::Items(data->dailyPacks).size() : Data::Items(data->packages).size();
        for (std::size_t pack = 0; pack < packs; ++pack) {
            const std::size_t levels = daily ? Data::Items(Data::Items(data->dailyPacks)[pack]->levels).size()
                                             : Data::Items(Data::Items(data->packages)[pack]->levels).size();
            for (std::size_t index = 0; index < levels; ++index) {
                // Each level gets its own generator with the same seed, so its result does not
                // depend on which levels were built before it.
                BoardRandom random(7);
                QuietBoardLog log;
                Level level(static_cast<int>(pack), static_cast<int>(index), nullptr, daily, records,
                            BoardServices{random, log});
                const std::string name =
                    std::string(daily ? "daily " : "pack ") + std::to_string(pack) + " level " + std::to_string(index);
                ASSERT_TRUE(log.errors.empty()) << name << ": " << log.errors.front();
                int normal = 0, gold = 0, birds = 0;
                for (const Tile* tile : level.TileData()) {
                    gold += tile->Type() == Tile::TileType::GOLD;
                    birds += tile->Type() == Tile::TileType::BABYBIRD;
                    normal += tile->Type() != Tile::TileType::GOLD && tile->Type() != Tile::TileType::BABYBIRD;
                }
                const int pairs = normal / 2;
                // The best run: x1 for three pairs, then one step a pair up to x10.
                int bestRun = 0;
                // The first three pairs count 1 each, then the fourth 2, the fifth 3, up to 10
                // from the twelfth on. Five pairs give 1 + 1 + 1 + 2 + 3 = 8, twelve give 57.
                for (int i = 0; i < pairs; ++i)
                    bestRun += i < 3 ? 1 : std::min(10, i - 1);
                const int fixed = 500 * (gold / 2) + 100 * birds;
                const int plainClear = fixed + 10 * pairs;
                const bool endsAtGoals = gold > 0 || birds > 0;
                // Tiles are either matched or left over, so the two ways are compared, not added.
                // Six pairs give 10 x 12 = 120 when matched but 50 x 6 = 300 when left, as each
                // pair is two tiles at 25.
                const int best = fixed + std::max(10 * bestRun, endsAtGoals ? 50 * pairs : 0);

                const std::vector<int>& stars = level.StarScores();
                // The lessons of pack 0 give three stars to a learner's clear at any pace.
                const bool lesson = !daily && pack == 0 && lessonLevels.contains(static_cast<int>(index));
                // An assertion, because the lines below index the list up to 2.
                ASSERT_EQ(stars.size(), 3u) << name;
                EXPECT_GT(stars[0], 0) << name;
                EXPECT_LT(stars[0], stars[1]) << name;
                EXPECT_LT(stars[1], stars[2]) << name;
                EXPECT_LE(stars[0], plainClear) << name << ": the first star needs more than a clear at x1";
                if (lesson) {
                    EXPECT_EQ(stars[2], plainClear) << name << ": a lesson's third star comes with any clear";
                } else {
                    EXPECT_GT(stars[2], plainClear) << name << ": a clear at x1 earns the third star";
                }
                EXPECT_LE(stars[2], best) << name << ": the third star is out of reach";
                ++checked;
            }
        }
    }
    // Ten packs of 60 levels and 365 daily ones make 965. Without this count, empty lists would
    // let the test pass with nothing checked.
    EXPECT_EQ(checked, 10 * 60 + 365);
}

} // namespace
