/*
 * Checks how RedrawRegions::Find turns two lists of hashed boxes into the regions to draw again.
 * Each case passes the items before and after a change on a 1000 x 1000 picture, then compares the
 * regions and the return value, which is false when the whole picture is to be drawn.
 */
#include "engine/render/RedrawRegions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace render_test {
namespace {

using engine::RedrawRegions;
using Box = RedrawRegions::Box;
using Item = RedrawRegions::Item;

// Items are the same when their hashes are: a hash here names what an item draws.
bool Find(const std::vector<Item>& before, const std::vector<Item>& after, std::vector<Box>* regions) {
    return RedrawRegions::Find(
        before, after, [&](std::size_t i, std::size_t j) { return before[i].hash == after[j].hash; }, 1000, 1000,
        regions);
}

TEST(RedrawRegionsTest, MarksWhatChangedAppearedLeftOrChangedPlaceInTheOrder) {
    // A box is its two corners, so aMoved is a shifted by 10 in x, and the two together span 0 to
    // 110.
    const Item a{1, {0, 0, 100, 100}};
    const Item b{2, {50, 50, 150, 150}};
    const Item c{3, {600, 600, 700, 700}};
    const Item aMoved{4, {10, 0, 110, 100}};
    struct Case {
        std::string what;
        std::vector<Item> before, after;
        std::vector<Box> regions;
    };
    const std::vector<Case> cases{
        {"nothing", {a, b, c}, {a, b, c}, {}},
        {"one moved: its old and new boxes as one", {a, b, c}, {aMoved, b, c}, {{0, 0, 110, 100}}},
        {"one added", {a, c}, {a, b, c}, {{50, 50, 150, 150}}},
        {"one gone", {a, b, c}, {a, c}, {{50, 50, 150, 150}}},
        {"two overlapping ones in the other order", {a, b, c}, {b, a, c}, {{0, 0, 100, 100}}},
        {"changes far apart stay apart", {a, b, c}, {aMoved, b}, {{0, 0, 110, 100}, {600, 600, 700, 700}}},
        {"boxes are cut to the picture", {}, {Item{5, {-50, 990, 20, 1100}}}, {{0, 990, 20, 1000}}},
    };
    for (const Case& c : cases) {
        std::vector<Box> regions;
        EXPECT_TRUE(Find(c.before, c.after, &regions)) << c.what;
        EXPECT_EQ(regions, c.regions) << c.what;
    }
}

TEST(RedrawRegionsTest, MuchChangedOrManySmallChangesDrawTheWholePicture) {
    // More than half the picture changed: drawn whole.
    std::vector<Box> regions;
    // Together the two boxes cover 1000 x 700, or 70 percent of the picture.
    EXPECT_FALSE(Find({Item{1, {0, 0, 1000, 400}}}, {Item{2, {0, 300, 1000, 700}}}, &regions));
    EXPECT_TRUE(regions.empty());

    // More than two dozen boxes too far apart to merge end as one box around them all.
    std::vector<Item> before;
    std::vector<Item> after;
    for (int i = 0; i < 28; ++i) {
        const int x = (i % 7) * 130;
        const int y = (i / 7) * 130;
        // The hashes 0 to 27 become 100 to 127, so every item counts as changed though its box
        // stays put. The box around all of them ends at 6 x 130 + 60 = 840 and 3 x 130 + 60 = 450,
        // under half the picture, so Find still returns true.
        before.push_back({static_cast<std::uint64_t>(i), {x, y, x + 60, y + 60}});
        after.push_back({static_cast<std::uint64_t>(100 + i), {x, y, x + 60, y + 60}});
    }
    EXPECT_TRUE(Find(before, after, &regions));
    EXPECT_EQ(regions, (std::vector<Box>{{0, 0, 840, 450}}));
}

} // namespace
} // namespace render_test
