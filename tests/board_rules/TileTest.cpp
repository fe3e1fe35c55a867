/*
 * Drives single tiles through Init, state changes, shuffles and Reset, then checks how a layer
 * filters a list of them. A tile ignores state calls until Init has given it a face, a ground
 * cell, a layer and a listener. It tells that listener about changes, and RecordingListener writes
 * each call down as text, so a test can compare the full order of reports at once. Tests that
 * don't look at reports pass a null listener, which the tile accepts.
 */
#include "board_rules/Tile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_rules/ITileListener.h"
#include "board_rules/TileLayer.h"

namespace {

// All three callbacks write into one vector, so the order between different kinds of report is
// kept too. A tile on ground 4,6 that becomes free adds "state [4,6] free".
class RecordingListener : public ITileListener {
public:
    void OnChangeState(Tile& tile, bool isMatchable) override {
        reports.push_back("state " + tile.Ground().ToString() + (isMatchable ? " free" : " blocked"));
    }
    void OnChangeBabyBirdState(Tile& tile) override { reports.push_back("bird " + tile.Ground().ToString()); }
    void OnShuffle(Tile& tile, int face) override {
        reports.push_back("shuffle " + tile.Ground().ToString() + " " + std::to_string(face));
    }
    std::vector<std::string> reports;
};

struct FaceCase {
    int face;
    Tile::TileType type;
    // Side of the covered square in cells: 6 means 6 x 6 = 36 cells.
    int boundScale;
};

} // namespace

TEST(TileTest, FaceGivesKindAndCoveredCells) {
    // Faces are picked on both sides of each border, such as 34 and 35 or 98 and 99. Faces outside
    // the special ranges, -1 and 100 included, are NORMAL with a side of 2; only the first three
    // baby bird faces cover more.
    const FaceCase cases[] = {
        {0, Tile::TileType::NORMAL, 2},    {1, Tile::TileType::NORMAL, 2},    {34, Tile::TileType::NORMAL, 2},
        {35, Tile::TileType::SEASON, 2},   {38, Tile::TileType::SEASON, 2},   {39, Tile::TileType::FLOWER, 2},
        {42, Tile::TileType::FLOWER, 2},   {43, Tile::TileType::NORMAL, 2},   {94, Tile::TileType::NORMAL, 2},
        {95, Tile::TileType::BABYBIRD, 6}, {96, Tile::TileType::BABYBIRD, 5}, {97, Tile::TileType::BABYBIRD, 4},
        {98, Tile::TileType::BABYBIRD, 2}, {99, Tile::TileType::GOLD, 2},     {100, Tile::TileType::NORMAL, 2},
        {-1, Tile::TileType::NORMAL, 2},
    };
    for (const FaceCase& c : cases) {
        Tile tile;
        tile.Init(c.face, Point(3, 5), 1, nullptr);
        EXPECT_EQ(tile.Type(), c.type) << "face " << c.face;
        EXPECT_EQ(tile.BoundScale(), c.boundScale) << "face " << c.face;
        EXPECT_EQ(tile.Bounds().size(), static_cast<size_t>(c.boundScale * c.boundScale)) << "face " << c.face;
        EXPECT_EQ(tile.Ground(), Point(3, 5));
    }
}

TEST(TileTest, CellsAreListedRowByRowFromTheGround) {
    Tile tile;
    EXPECT_EQ(tile.State(), Tile::TileState::NONE);
    EXPECT_EQ(tile.LayerIndex(), -1);
    EXPECT_EQ(tile.ImageIndex(), -1);
    EXPECT_EQ(tile.OriginImageIndex(), -1);
    tile.Init(12, Point(4, 6), 2, nullptr);
    // x runs first, then y, and the ground cell comes first. Code that indexes into Bounds relies
    // on this order.
    EXPECT_EQ(tile.Bounds(), (std::vector<Point>{{4, 6}, {5, 6}, {4, 7}, {5, 7}}));
    EXPECT_EQ(tile.Ground(), Point(4, 6));
    EXPECT_EQ(tile.State(), Tile::TileState::UNMATCHABLE);
    EXPECT_TRUE(tile.ContainPoint(Point(5, 7)));
    EXPECT_FALSE(tile.ContainPoint(Point(6, 7)));
    // One shared cell is enough: 5,6 belongs to the tile although 0,0 does not. In the next check
    // 3,6 and 6,6 lie just outside columns 4 and 5.
    EXPECT_TRUE(tile.ContainBounds(std::vector<Point>{{0, 0}, {5, 6}}));
    EXPECT_FALSE(tile.ContainBounds(std::vector<Point>{{3, 6}, {6, 6}}));

    Tile block;
    block.Init(95, Point(0, 0), 0, nullptr);
    EXPECT_EQ(block.Bounds().size(), 36u);
    // A row of this block is 6 cells wide, so index 6 is the first cell of the second row.
    EXPECT_EQ(block.Bounds()[6], Point(0, 1));
    EXPECT_EQ(block.Bounds().back(), Point(5, 5));
}

TEST(TileTest, StateMachineReportsOnlyRealChanges) {
    RecordingListener listener;
    Tile tile;
    tile.SetMatchable(true); // never initialised: nothing happens
    EXPECT_EQ(tile.State(), Tile::TileState::NONE);

    tile.Init(12, Point(4, 6), 0, &listener);
    tile.SetMatchable(false); // already blocked
    tile.SetMatchable(true);
    tile.SetMatchable(true);
    tile.SetMatchable(false);
    // Four calls give two reports, because setting the state a tile already has is silent.
    EXPECT_EQ(listener.reports, (std::vector<std::string>{"state [4,6] free", "state [4,6] blocked"}));

    tile.Match(); // blocked: stays
    EXPECT_EQ(tile.State(), Tile::TileState::UNMATCHABLE);
    // Unlike Match, this takes off a blocked tile as well. Once MATCHED, a tile no longer follows
    // SetMatchable.
    tile.ForceMatched();
    EXPECT_EQ(tile.State(), Tile::TileState::MATCHED);
    tile.SetMatchable(true);
    EXPECT_EQ(tile.State(), Tile::TileState::MATCHED);

    Tile other;
    other.Init(13, Point(0, 0), 0, &listener);
    other.SetMatchable(true);
    other.Match();
    EXPECT_EQ(other.State(), Tile::TileState::MATCHED);
    // Two reports from the first tile and one from this one becoming free; neither Match nor
    // ForceMatched adds any.
    EXPECT_EQ(listener.reports.size(), 3u);
}

TEST(TileTest, BabyBirdReportsOnlyWhenItBecomesFree) {
    RecordingListener listener;
    Tile bird;
    bird.Init(98, Point(2, 2), 1, &listener);
    bird.SetMatchable(true);
    bird.SetMatchable(false);
    EXPECT_EQ(bird.State(), Tile::TileState::UNMATCHABLE);
    // Baby birds use their own callback in place of OnChangeState. Becoming blocked again changes
    // the state but is not reported.
    EXPECT_EQ(listener.reports, (std::vector<std::string>{"bird [2,2]"}));
}

TEST(TileTest, ShuffleChangesFaceAndKindResetRestoresTheDealtFace) {
    RecordingListener listener;
    Tile tile;
    tile.Init(12, Point(4, 6), 0, &listener);
    tile.SetMatchable(true);
    // Face 36 lies in the season range 35 to 38, so the kind follows the new face while the dealt
    // face 12 is kept for Reset.
    tile.Shuffle(36);
    EXPECT_EQ(tile.ImageIndex(), 36);
    EXPECT_EQ(tile.Type(), Tile::TileType::SEASON);
    EXPECT_EQ(tile.OriginImageIndex(), 12);
    EXPECT_EQ(tile.Bounds().size(), 4u);
    EXPECT_EQ(listener.reports.back(), "shuffle [4,6] 36");

    // Counted before Reset, to show that going back from free to blocked this way tells the
    // listener nothing.
    const size_t reports = listener.reports.size();
    tile.Reset();
    EXPECT_EQ(tile.ImageIndex(), 12);
    EXPECT_EQ(tile.Type(), Tile::TileType::NORMAL);
    EXPECT_EQ(tile.State(), Tile::TileState::UNMATCHABLE);
    EXPECT_EQ(listener.reports.size(), reports);

    Tile silent; // no listener: shuffles quietly
    silent.Init(1, Point(0, 0), 0, nullptr);
    silent.Shuffle(2);
    EXPECT_EQ(silent.ImageIndex(), 2);
}

TEST(TileTest, LayerListsItsTiles) {
    Tile a, b, c;
    a.Init(1, Point(0, 0), 0, nullptr);
    b.Init(2, Point(2, 0), 0, nullptr);
    c.Init(3, Point(2, 0), 0, nullptr); // same ground as b: Item finds the first
    TileLayer layer;
    EXPECT_EQ(layer.LayerIndex(), -1);
    EXPECT_TRUE(layer.IsAllTileMatched());
    Tile old;
    old.Init(9, Point(8, 8), 0, nullptr);
    layer.Init(0, {&old});
    // A second Init replaces the list and the index. If it appended, the lookup at 8,8 below would
    // still find the old tile.
    layer.Init(3, {&a, &b, &c});
    EXPECT_EQ(layer.Tiles(), (std::vector<Tile*>{&a, &b, &c}));
    EXPECT_EQ(layer.LayerIndex(), 3);
    EXPECT_EQ(layer.Item(2, 0), &b);
    EXPECT_EQ(layer.Item(8, 8), nullptr);
    // The layer holds pointers, so it sees these changes without another Init. Now a is free, b is
    // matched and c is blocked: only a is matchable, while a and c remain.
    a.SetMatchable(true);
    b.ForceMatched();
    EXPECT_EQ(layer.GetMatchableTiles(), (std::vector<Tile*>{&a}));
    EXPECT_EQ(layer.GetRemainTiles(), (std::vector<Tile*>{&a, &c}));
    EXPECT_FALSE(layer.IsAllTileMatched());
    a.ForceMatched();
    c.ForceMatched();
    EXPECT_TRUE(layer.IsAllTileMatched());
}
