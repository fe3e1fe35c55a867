/*
 * Checks the rules that a decoded data tree must meet beyond being well-formed. A builder writes a
 * complete valid tree, with switches for the parts a test wants to break, then encodes it, decodes
 * it through DataBuilder and returns the problems DataCheck finds. The valid tree must give none,
 * and each broken one exactly one, which names the place.
 */
#include "data/schema/DataCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "data/ContextPool.h"
#include "data/schema/DataBuilder.h"
#include "tests/support/ProtoWriter.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A valid tree, with each part open to a change: the pack level, the pack and the daily packs.
struct Tree {
    // Runs after the default index and tiles are written. A single value set here replaces the
    // default, since the last one counts, while a tile record is added to the list.
    std::function<void(ProtoWriter&)> level = [](ProtoWriter&) {};
    bool collections = true;
    int dailyPacks = 12;
    int firstMonthDays = 31;
    bool gameData = true;

    std::vector<std::string> Problems() const {
        ProtoWriter pack;
        ProtoWriter lv;
        lv.Int(1, 0).String(22, "0100040600").String(22, "0101060600");
        level(lv);
        pack.Message(20, lv);
        // One entry for the one level; the two numbers have to match.
        if (collections)
            pack.Message(30, ProtoWriter().Packed(1, {1}));
        ProtoWriter root;
        if (gameData)
            root.Message(1, ProtoWriter().String(99, "g"));
        root.Message(2, pack).Message(3, ProtoWriter().String(99, "c"));
        for (int d = 0; d < dailyPacks; ++d) {
            ProtoWriter daily;
            daily.String(2, "coin").String(2, "hint").String(2, "bomb").Packed(3, {1, 2, 3});
            // Only the first month can be given another length. The rest come from kDaysOfMonth,
            // so dailyPacks must stay within that table.
            const int days = d == 0 ? firstMonthDays : DataCheck::kDaysOfMonth[d];
            // Daily tile records have eight digits, while those of a pack level have ten.
            for (int day = 0; day < days; ++day)
                daily.Message(20, ProtoWriter().String(22, "01040600").String(22, "01060600"));
            root.Message(5, daily);
        }
        const auto bytes = root.Data();
        auto decoded = DataBuilder::DecodeRoot(bytes);
        EXPECT_TRUE(decoded);
        auto problems = DataCheck::Problems(*decoded);
        // The tree goes before the pool is reset, so its holders leave a pool that still lists
        // them. The problems are plain strings and outlive both.
        decoded.reset();
        ContextPool::Reset();
        return problems;
    }
};

TEST(DataCheckTest, AValidTreeHasNoProblems) { EXPECT_TRUE(Tree().Problems().empty()); }

TEST(DataCheckTest, EachBrokenAssumptionIsNamedByPackLevelAndField) {
    struct Case {
        const char* name;
        Tree tree;
        const char* problem;
    };
    // Builds a valid tree in which just the level is altered.
    const auto level = [](std::function<void(ProtoWriter&)> change) {
        Tree t;
        t.level = std::move(change);
        return t;
    };
    Tree noGameData;
    noGameData.gameData = false;
    Tree noCollections;
    noCollections.collections = false;
    Tree elevenMonths;
    elevenMonths.dailyPacks = 11;
    Tree shortMonth;
    shortMonth.firstMonthDays = 30;
    // Each change breaks one rule and satisfies the others: the unknown mission type 7 still gets
    // an amount, for example. The eight-digit record is reported as tiles[2] because two valid
    // ones precede it, and index 3 is wrong because the level is at position 0.
    const Case cases[] = {
        {"game data", noGameData, "gameData is missing"},
        {"collections", noCollections, "pack 0: collections has 0 entries for 1 levels"},
        {"index", level([](ProtoWriter& l) { l.Int(1, 3); }), "pack 0 level 0: index is 3"},
        {"tile record", level([](ProtoWriter& l) { l.String(22, "01000406"); }), "pack 0 level 0: tiles[2]"},
        {"tile digits", level([](ProtoWriter& l) { l.String(22, "01x0040600"); }), "is not a tile record"},
        {"stars", level([](ProtoWriter& l) { l.Packed(5, {10, 20}); }), "starScores has 2 entries, not 3"},
        {"amounts", level([](ProtoWriter& l) { l.Packed(3, {0, 2}).Packed(4, {10}); }), "missionAmounts has fewer"},
        {"mission type", level([](ProtoWriter& l) { l.Packed(3, {7}).Packed(4, {1}); }), "7 is not a mission type"},
        {"third mission", level([](ProtoWriter& l) { l.Packed(3, {0, 2, 3}).Packed(4, {1, 2, 3}); }),
         "only a TIME mission may come third"},
        {"two timers", level([](ProtoWriter& l) { l.Packed(3, {1, 1}).Packed(4, {60, 60}); }),
         "more than one TIME mission"},
        {"switches", level([](ProtoWriter& l) { l.Packed(6, {1, 2}).Packed(7, {1}); }), "two spTileSet switches"},
        {"months", elevenMonths, "dailyPacks has 11 packs, not 12"},
        {"days", shortMonth, "daily pack 0: 30 levels for a month of 31 days"},
    };
    for (const Case& c : cases) {
        const auto problems = c.tree.Problems();
        // ElementsAre with a single matcher also fails on a second problem, so a change that trips
        // two rules is noticed.
        EXPECT_THAT(problems, ElementsAre(HasSubstr(c.problem))) << c.name;
    }
}

TEST(DataCheckTest, ATimeMissionMayComeThird) {
    Tree t;
    // Type 1 is the TIME mission. It stands third here with an amount of 90, where type 3 in the
    // same place is refused above.
    t.level = [](ProtoWriter& l) { l.Packed(3, {2, 3, 1}).Packed(4, {2, 1, 90}); };
    EXPECT_TRUE(t.Problems().empty());
}

} // namespace
