// The prize draw over the shipped game data, with the shared generator replayed from a seed.
#include "tests/play/PlayFixture.h"

#include "economy/RandomPrizePicker.h"
#include "engine/core/SystemRandom.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

using Prizes = RandomPrizePicker::Prizes;
// The first number of a prize pair says what it is: 99 for coins, 98 for a booster, and 10 plus
// the id for a collectable. The second number is a count for coins and collectables, but the
// booster's index for 98.
constexpr int kCoin = 99;
constexpr int kItem = 98;

// The picker's statics are reset before and after a test, and a counting seeder with a fixed seed
// is installed. Draws therefore repeat from run to run, and a test can check how many times a
// generator was seeded.
class RandomPrizePickerTest : public playtest::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        RandomPrizePicker::ResetStatics();
        engine::SystemRandom::SetSeeder([this] {
            ++seeds;
            return std::uint64_t{20240102};
        });
    }
    void TearDown() override {
        RandomPrizePicker::ResetStatics();
        PlayFixture::TearDown();
    }
    static Data::Package* Pack(int index) { return DataContainer::Data()->packages->at(index).get(); }
    static Data::Level* PackLevel(int pack, int level) { return Pack(pack)->levels->at(level).get(); }
    static Data::Level* DailyLevel(int level) {
        return DataContainer::Data()->dailyPacks->at(0)->levels->at(level).get();
    }
    // Keeps the order of the draw, because the tests check where coins, booster and collectable
    // stand as well as whether they are there.
    static std::vector<int> Keys(const Prizes& prizes) {
        std::vector<int> keys;
        for (const auto& entry : prizes)
            keys.push_back(entry.first);
        return keys;
    }

    int seeds = 0;
};

TEST_F(RandomPrizePickerTest, TheStepsOfADrawMeetTheirCutoffsExactly) {
    // A chance c includes r when int(c x 100) >= r.
    const std::pair<float, int> included[] = {{30.0f, 3000}, {10.0f, 1000}, {5.0f, 500}, {100.0f, 10000}, {0.0f, 0}};
    // Each row is tried at its cutoff and one above it. Equality counts as included, so even a
    // chance of 0 takes the draw r = 0.
    for (const auto& [chance, r] : included) {
        EXPECT_TRUE(RandomPrizePicker::IsIncluded(chance, r)) << chance << " at " << r;
        EXPECT_FALSE(RandomPrizePicker::IsIncluded(chance, r + 1)) << chance << " at " << r + 1;
    }

    // The shares add up to cutoffs at 3000, 6000, 9000 and 10000. The answer is the first
    // position, counted from 1, whose cutoff is not below r: 6001 is past 6000 and gives 3.
    const std::vector<int> counts{30, 30, 30, 10, 0, 0, 0, 0, 0, 0};
    const std::pair<int, int> positions[] = {{0, 1},    {3000, 1}, {3001, 2}, {6000, 2},
                                             {6001, 3}, {9000, 3}, {9001, 4}, {9999, 4}};
    for (const auto& [r, position] : positions)
        EXPECT_EQ(RandomPrizePicker::PickPosition(counts, r), position) << r;
    EXPECT_EQ(RandomPrizePicker::PickPosition({0, 0, 0}, 0), 1) << "a draw of 0 takes the first position";
    EXPECT_EQ(RandomPrizePicker::PickPosition({0, 0, 0}, 1), 0) << "the list ends first";
    EXPECT_EQ(RandomPrizePicker::PickPosition({30, 20, 20, 30}, 5000), 2);
    EXPECT_EQ(RandomPrizePicker::PickPosition({30, 20, 20, 30}, 5001), 3);

    const RandomPrizePicker picker;
    // An id's share is a third of the range whatever the length of the list, so the cutoffs are
    // 3333, 6666 and 9999 in list order. Here 0 is a real id in the middle of the list; in the
    // checks after the loop it is the answer when no id matches.
    const std::pair<int, int> three[] = {{0, 2}, {3333, 2}, {3334, 0}, {6666, 0}, {6667, 3}, {9999, 3}};
    for (const auto& [r, id] : three)
        EXPECT_EQ(picker.PickCollectable({2, 0, 3}, r), id) << r;
    EXPECT_EQ(picker.PickCollectable({3}, 3333), 3);
    EXPECT_EQ(picker.PickCollectable({3}, 3334), 0) << "past the last id's share: id 0, not one of the level's";
    EXPECT_EQ(picker.PickCollectable({}, 0), 0);
}

TEST_F(RandomPrizePickerTest, EachDrawChoosesItsChanceSetFromTheSavedClearCount) {
    struct Case {
        const char* what;
        bool daily;
        int clearCount;
        float coin, item, collection;
        std::vector<int> coinChances, countChances;
    };
    // The rows run in order without a reset between them, and the last returns to the first set to
    // show that nothing of the sets in between sticks. A count of 1 is the first clear, so the
    // count already includes the clear being rewarded.
    const Case cases[] = {
        {"first pack clear", false, 1, 100, 10, 100, {30, 30, 30, 10, 0, 0, 0, 0, 0, 0}, {60, 30, 10}},
        {"repeat pack clear", false, 2, 30, 5, 100, {60, 30, 10, 0, 0}, {10, 60, 30}},
        {"first daily clear", true, 1, 100, 10, 0, {10, 20, 40, 20, 10, 0, 0, 0, 0, 0}, {0, 0, 0}},
        {"repeat daily clear", true, 7, 100, 5, 0, {60, 30, 10, 0, 0}, {0, 0, 0}},
        {"back to the first pack set", false, 1, 100, 10, 100, {30, 30, 30, 10, 0, 0, 0, 0, 0, 0}, {60, 30, 10}},
    };
    for (const Case& c : cases) {
        Data::Level* level = c.daily ? DailyLevel(0) : PackLevel(0, 0);
        level->record().clearCount = c.clearCount;
        // A daily draw is made without a pack; the level and the flag are enough for it.
        RandomPrizePicker::PickPrizes(c.daily ? nullptr : Pack(0), level, c.daily);
        const RandomPrizePicker* picker = RandomPrizePicker::Instance();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->coinChance, c.coin) << c.what;
        EXPECT_EQ(picker->itemChance, c.item) << c.what;
        EXPECT_EQ(picker->collectionChance, c.collection) << c.what;
        EXPECT_EQ(picker->coinChances, c.coinChances) << c.what;
        EXPECT_EQ(picker->collectableCountChances, c.countChances) << c.what;
        EXPECT_EQ(picker->itemChances, (std::vector<int>{30, 20, 20, 30})) << c.what;
    }
    EXPECT_EQ(seeds, 1) << "one generator for every number of the run";
}

TEST_F(RandomPrizePickerTest, ManyBoxesFollowTheOddsInTheirOrderWithOneGenerator) {
    constexpr int kBoxes = 20000;
    // Three sigma of a share p over n trials.
    const auto near = [](int hits, int n, double p) {
        // For 20000 boxes at 0.10 one sigma is sqrt(1800), about 42.4, so 1873 to 2127 hits pass.
        // With the fixed seed the counts are the same on every run, so the check does not fail by
        // chance.
        return std::abs(hits - n * p) <= 3.0 * std::sqrt(n * p * (1.0 - p));
    };
    Data::Level* level = PackLevel(0, 0);
    level->record().clearCount = 1;
    const std::vector<int> ids = *Pack(0)->collections->at(0).collection;
    int boosters = 0, hints = 0, pieces1 = 0;
    std::map<int, int> coinCounts;
    for (int i = 0; i < kBoxes; ++i) {
        const Prizes prizes = RandomPrizePicker::PickPrizes(Pack(0), level, false);
        const std::vector<int> keys = Keys(prizes);
        // Coins and collectables both have a chance of 100 on a first clear, so a box holds two
        // entries, or three with a booster between them.
        ASSERT_GE(keys.size(), 2u);
        ASSERT_EQ(keys.front(), kCoin) << "coins always, first";
        ++coinCounts[prizes.front().second];
        if (keys.size() == 3) {
            ASSERT_EQ(keys[1], kItem) << "the booster second";
            ++boosters;
            // The second number of the booster entry is its index, and 0 is the hint, which has 30
            // of the 100 shares.
            hints += prizes[1].second == 0 ? 1 : 0;
            ASSERT_GE(prizes[1].second, 0);
            ASSERT_LE(prizes[1].second, 3);
        }
        const auto [key, count] = prizes.back();
        ASSERT_TRUE(key == 10 || std::find(ids.begin(), ids.end(), key - 10) != ids.end()) << key;
        ASSERT_GE(count, 1);
        ASSERT_LE(count, 3);
        pieces1 += count == 1 ? 1 : 0;
    }
    // A chance of 10 includes r from 0 to 1000, which is 1001 of 10000 draws, hence 0.1001. The
    // 0.0501 for the daily boosters below comes from a chance of 5 in the same way.
    EXPECT_TRUE(near(boosters, kBoxes, 0.1001)) << boosters;
    EXPECT_TRUE(near(hints, boosters, 0.30)) << hints << " of " << boosters;
    EXPECT_TRUE(near(pieces1, kBoxes, 0.60)) << pieces1;
    EXPECT_TRUE(near(coinCounts[4], kBoxes, 0.10)) << coinCounts[4];
    EXPECT_EQ(coinCounts.size(), 4u) << "1 to 4 coin pieces";
    EXPECT_EQ(seeds, 1);

    // Repeat daily clears: coins always, 1 to 3, a booster 5 %, never a collectable.
    Data::Level* daily = DailyLevel(0);
    daily->record().clearCount = 2;
    boosters = 0;
    for (int i = 0; i < kBoxes; ++i) {
        const Prizes prizes = RandomPrizePicker::PickPrizes(nullptr, daily, true);
        ASSERT_FALSE(prizes.empty());
        ASSERT_EQ(prizes.front().first, kCoin);
        ASSERT_LE(prizes.front().second, 3);
        ASSERT_LE(prizes.size(), 2u);
        boosters += prizes.size() == 2 ? 1 : 0;
    }
    EXPECT_TRUE(near(boosters, kBoxes, 0.0501)) << boosters;
}

TEST_F(RandomPrizePickerTest, ARepeatPackClearCanHoldCollectablesOnlyAndALevelWithoutItsEntryFallsBackToIdZero) {
    Data::Level* level = PackLevel(0, 1);
    level->record().clearCount = 3;
    bool collectablesOnly = false;
    for (int i = 0; i < 200 && !collectablesOnly; ++i) {
        const Prizes prizes = RandomPrizePicker::PickPrizes(Pack(0), level, false);
        // With coins at 30 and a booster at 5, about two boxes in three hold neither, so 200 tries
        // are ample. Keys 10 to 13 stand for the ids 0 to 3.
        collectablesOnly = prizes.size() == 1 && prizes.front().first >= 10 && prizes.front().first <= 13;
    }
    EXPECT_TRUE(collectablesOnly);

    // A pack without collection entries: every draw takes the fallback id 0.
    Pack(1)->collections.reset();
    // Both pack sets have a collection chance of 100, so the last entry is a collectable, and its
    // key is 10 plus the fallback id.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(RandomPrizePicker::PickPrizes(Pack(1), PackLevel(1, 0), false).back().first, 10);
    EXPECT_TRUE(RandomPrizePicker::PickPrizes(Pack(0), nullptr, false).empty());
    // The single problem belongs to the null level, so the fifty fallback draws reported none. The
    // size is asserted first because front() needs an element.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems.front().find("RandomPrizePicker: no level to draw for"), std::string::npos);
}

TEST_F(RandomPrizePickerTest, BoosterNamesAreTheWalletIds) {
    // The index is the second number of a booster prize. The rows go one step beyond both ends of
    // the valid range, where the name is empty.
    const std::pair<int, const char*> names[] = {{-1, ""},    {0, "hint"},  {1, "shuffle"},
                                                 {2, "bomb"}, {3, "timer"}, {4, ""}};
    for (const auto& [index, name] : names)
        EXPECT_EQ(RandomPrizePicker::GetItemNameByIndex(index), name) << index;
}

} // namespace
