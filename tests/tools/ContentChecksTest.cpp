// The structural checks of the content. The shipped sources pass; each case below breaks one rule in a copy of
// them and expects the message that names the pack (daily pack or outfit), the level and the field.
#include <gtest/gtest.h>

#include <functional>

#include "tools/data_compiler/ContentChecks.h"
#include "tools/data_compiler/ContentReader.h"

using namespace content;

namespace {

// Reads the content folder once, on the first call, and hands out the same constant source
// afterwards. Tests that change something take a copy.
const ContentSource& Shipped() {
    static const ContentSource source = [] {
        Problems problems;
        ContentSource read = ContentReader::ReadFolder(BT_CONTENT_DIR, problems);
        // EXPECT and not ASSERT, because ASSERT returns void and this lambda returns a value. The
        // streamed text is evaluated only on failure, so front() is not called while the list of
        // problems is empty.
        EXPECT_TRUE(problems.Empty()) << problems.Lines().front();
        return read;
    }();
    return source;
}

// Picks by position in the lists, not by the index field, and without a range check: Level(s, 1,
// 3) is the fourth level of the second pack. The reference holds only until the lists of packs or
// levels are resized.
LevelSource& Level(ContentSource& source, int pack, int level) {
    return source.packs[static_cast<size_t>(pack)].levels[static_cast<size_t>(level)];
}

// The first pack level of pack 0 that has a mission of the type, outside the lessons.
LevelSource& LevelWithMission(ContentSource& source, int type) {
    for (LevelSource& level : source.packs[0].levels) {
        // Indexes 0 to 17 are skipped as lessons, which have rules of their own. Which level is
        // found depends on the content, so the messages expected of the cases that use this start
        // at the field and name no level.
        if (level.index > 17 && level.missions) {
            for (const MissionSpec& mission : *level.missions) {
                if (mission.type == type) {
                    return level;
                }
            }
        }
    }
    throw std::logic_error("no such level in the shipped content");
}

// A copy of the level's layout that only this level uses, to change freely.
Layout& OwnLayout(ContentSource& source, LevelSource& level) {
    // Levels refer to layouts by name and may share one, so a change in place could break other
    // levels too. The copy is taken under the old name before the level is pointed to the new one:
    // lesson_00 stays as it is and the level moves to lesson_00_changed.
    Layout copy = source.layouts.at(level.layout);
    copy.name = level.layout + "_changed";
    level.layout = copy.name;
    // Returns the entry stored in the source, not the local copy, so that later edits reach the
    // checker. A second level with the same layout would get the same new name and overwrite this
    // entry, so use it for one level per layout in a case.
    return source.layouts[copy.name] = copy;
}

LayoutTile& FirstWith(Layout& layout, char symbol) {
    for (LayoutTile& tile : layout.tiles) {
        if (tile.symbol == symbol) {
            return tile;
        }
    }
    throw std::logic_error("no such tile");
}

OutfitSource& Outfit(ContentSource& source, const std::string& name) {
    for (OutfitSource& outfit : source.outfits) {
        if (outfit.name == name) {
            return outfit;
        }
    }
    throw std::logic_error("no such outfit");
}

// The ground the broken cases stand on: as the untouched source gives no problem, a message found
// in one of them comes from its change.
TEST(ContentChecksTest, ShippedContentPasses) {
    Problems problems;
    ContentChecks::Check(Shipped(), ContentRules{}, problems);
    EXPECT_TRUE(problems.Empty()) << problems.Count() << " problems, first: " << problems.Lines().front();
}

// One broken rule. The name ends the test's name, so GoogleTest needs it unique and free of spaces
// and punctuation; change edits a copy of the source made for this case; message is text the
// checker must then report, in some cases only a part of it, where the rest depends on the shipped
// content.
struct BreakCase {
    const char* name;
    std::function<void(ContentSource&)> change;
    const char* message;
};

class BrokenContentTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(BrokenContentTest, IsRejectedWithItsMessage) {
    ContentSource source = Shipped();
    GetParam().change(source);
    Problems problems;
    ContentChecks::Check(source, ContentRules{}, problems);
    ASSERT_FALSE(problems.Empty());
    // One change may cause several problems, so the test asks only that the expected message is
    // among them, and shows the whole list when it is not.
    std::string all;
    for (const std::string& line : problems.Lines()) {
        all += line + "\n";
    }
    EXPECT_TRUE(problems.Contains(GetParam().message)) << all;
}

// Mission types as the content stores them, by number; the messages call them CLEAR, TIME, GOLD
// and BABYBIRD.
constexpr int kClear = 0, kTime = 1, kGold = 2, kBird = 3;

// The cases are grouped by subject: keys, packs, levels, the first pack's lessons, daily packs and
// outfits. The last argument turns each case's name into the end of the test's name, so one rule
// can be run alone with a filter such as *StarsDescend.
INSTANTIATE_TEST_SUITE_P(
    Rules, BrokenContentTest,
    ::testing::Values(
        // Keys
        BreakCase{"KeyUsedTwice", [](ContentSource& s) { Level(s, 1, 3).key = Level(s, 0, 0).key; },
                  "pack fruity, level 3, field key: \"REC_LEVEL_green_00\" is already the key of pack green, level 0"},
        BreakCase{"KeyOfAnotherStore", [](ContentSource& s) { Outfit(s, "cap").key = "wallet_info"; },
                  "outfit cap, field key: \"wallet_info\" must start with \"REC_\""},
        // Packs
        BreakCase{"IdEndsInDigit", [](ContentSource& s) { s.packs[2].id = "blossom2"; },
                  "pack blossom2, field id: \"blossom2\" must be letters and digits ending in a letter"},
        BreakCase{"ThemesOutOfOrder", [](ContentSource& s) { std::swap(s.packs[1].theme, s.packs[2].theme); },
                  "pack fruity, field theme: pack 1 must have the theme Fruity"},
        BreakCase{"UnpublishedPack", [](ContentSource& s) { s.packs[4].published = false; },
                  "pack firefly, field published"},
        BreakCase{"LevelMissing", [](ContentSource& s) { s.packs[2].levels.pop_back(); },
                  "pack blossom, field levels: expected 60 levels, found 59"},
        BreakCase{"IndexOffPosition", [](ContentSource& s) { Level(s, 3, 5).index = 6; },
                  "pack beach, level 6, field index: level 5 of the pack must have the index 5"},
        BreakCase{"CollectableOutOfRange", [](ContentSource& s) { Level(s, 0, 2).collection = {{4}}; },
                  "pack green, level 2, field collection: \"4\" must be 1 to 3 different collectables from 0 to 3"},
        BreakCase{"CollectableMissingFromPack",
                  [](ContentSource& s) {
                      // Every level of the pack has to change, since a single level with
                      // collectable 3 satisfies the rule. The pair 1 and 2 is itself allowed,
                      // being two different ones from 0 to 3.
                      for (LevelSource& level : s.packs[5].levels) {
                          level.collection = {{1, 2}};
                      }
                  },
                  "pack tropical, field collection: collectable 3 is in no level of the pack"},
        // Levels
        BreakCase{"StarsDescend",
                  [](ContentSource& s) {
                      // All three are above 0; the step from 300 down to 200 is what breaks the
                      // order.
                      Level(s, 0, 2).stars = {{300, 200, 900}};
                  },
                  "pack green, level 2, field stars: \"300 200 900\" must be three ascending thresholds above 0"},
        BreakCase{"StarsMissing", [](ContentSource& s) { Level(s, 6, 7).stars.reset(); },
                  "pack maple, level 7, field stars: missing"},
        BreakCase{"UnknownLayout", [](ContentSource& s) { Level(s, 0, 5).layout = "nowhere"; },
                  "pack green, level 5, field layout: no layout named \"nowhere\""},
        BreakCase{"TwoTimeMissions",
                  [](ContentSource& s) {
                      Level(s, 0, 2).missions = {{{kTime, 60}, {kTime, 90}}};
                  },
                  "pack green, level 2, field missions: at most one TIME mission"},
        BreakCase{"ThirdMissionNotTime",
                  [](ContentSource& s) {
                      LevelSource& level = LevelWithMission(s, kGold);
                      // Positions count from 0: CLEAR is 0, TIME 1 and GOLD 2, so the third place
                      // goes to a mission other than TIME. The level is one with a GOLD mission
                      // already, so its layout has gold tiles to go with it.
                      level.missions = {{{kClear, 4}, {kTime, 90}, {kGold, 2}}};
                  },
                  "field missions: GOLD is mission 2; the play screen shows two missions besides the clock"},
        BreakCase{"GoldWithoutMission", [](ContentSource& s) { LevelWithMission(s, kGold).missions.reset(); },
                  "field missions: the level has gold tiles but no GOLD mission"},
        BreakCase{"ClearAsksTooMuch",
                  [](ContentSource& s) {
                      // The expected message stops before the number of tiles the layout offers,
                      // so the case does not depend on that count.
                      Level(s, 0, 2).missions = {{{kClear, 500}}};
                  },
                  "pack green, level 2, field missions: CLEAR 500 asks for more than the"},
        BreakCase{"OddGold",
                  [](ContentSource& s) { FirstWith(OwnLayout(s, LevelWithMission(s, kGold)), 'g').symbol = 'o'; },
                  "field tiles: gold tiles leave in pairs; the level has 1"},
        BreakCase{"TooWide", [](ContentSource& s) { OwnLayout(s, Level(s, 2, 8)).tiles.back().x = 40; },
                  "ground cells; the screen fits 13 x 14"},
        BreakCase{"TilesOverlap",
                  [](ContentSource& s) {
                      Layout& layout = OwnLayout(s, Level(s, 0, 2));
                      // A copy, not a reference, because push_back may move the tiles. Shifted by
                      // one cell on the same layer, it shares a column with the first tile, as a
                      // tile is two cells wide.
                      LayoutTile extra = layout.tiles.front();
                      extra.x += 1;
                      layout.tiles.push_back(extra);
                      layout.tiles.push_back(LayoutTile{'o', 30, 0, 9}); // keeps the count even
                  },
                  "overlap on their layer"},
        BreakCase{"BirdFreeAtStart",
                  [](ContentSource& s) {
                      LevelSource& level = LevelWithMission(s, kBird);
                      Layout& layout = OwnLayout(s, level);
                      // The bird at (0,0,0) has nothing above it and no neighbour on its left, so
                      // it is free before the first move. The other four tiles make two pairs.
                      layout.tiles = {{'2', 0, 0, 0}, {'o', 2, 0, 0}, {'o', 4, 0, 0}, {'o', 0, 4, 0}, {'o', 2, 4, 0}};
                  },
                  "field tiles: baby bird (0,0,0) is free at the start"},
        BreakCase{"OneFreeTile",
                  [](ContentSource& s) {
                      // The tile on layer 1 covers the one below it completely, which leaves a
                      // single free tile where a first pair needs two.
                      OwnLayout(s, Level(s, 0, 2)).tiles = {{'o', 0, 0, 0}, {'o', 0, 0, 1}};
                  },
                  "pack green, level 2, field tiles: only 1 tile is free at the start; the deal needs two"},
        BreakCase{"MoreDesignedThanPlaceholders",
                  [](ContentSource& s) {
                      LevelSource& level = Level(s, 0, 2);
                      Layout& layout = OwnLayout(s, level);
                      // The first two tiles stay placeholders and the other 18 of the layout's 20
                      // become designed, which are the counts in the message. Slot A is given a
                      // face below so that the designed tiles are not reported for lacking one.
                      for (size_t i = 2; i < layout.tiles.size(); ++i) {
                          layout.tiles[i].symbol = 'A';
                      }
                      level.faces = {{'A', 5}};
                  },
                  "field tiles: 18 designed faces and 2 placeholders"},
        BreakCase{"DesignedTileOverAnother",
                  [](ContentSource& s) {
                      LevelSource& level = Level(s, 4, 1);
                      Layout& layout = OwnLayout(s, level);
                      for (LayoutTile& tile : layout.tiles) {
                          // A tile on layer 1 rests on the tiles of layer 0, so a designed one
                          // there touches the tile below it. One is enough, hence the break.
                          if (tile.layer == 1) {
                              tile.symbol = 'A';
                              break;
                          }
                      }
                      level.faces = {{'A', 5}};
                  },
                  "touches another tile (above, below or beside)"},
        BreakCase{"SlotWithoutFace", [](ContentSource& s) { Level(s, 0, 0).faces.erase('A'); },
                  "pack green, level 0, field faces: layout lesson_00 has slot A, which the level gives no face"},
        BreakCase{"DesignedFacesUnpaired",
                  [](ContentSource& s) { FirstWith(OwnLayout(s, Level(s, 0, 0)), 'A').symbol = 'B'; },
                  "pack green, level 0, field faces: a fully designed level needs its faces in pairs; face 12 is on "
                  "3 tiles"},
        BreakCase{"GoldAsDesignedFace", [](ContentSource& s) { Level(s, 0, 0).faces['A'] = 99; },
                  "field faces: slot A has face 99; a designed face is 1 to 42"},
        BreakCase{"PoolRepeatsFace",
                  [](ContentSource& s) {
                      Level(s, 0, 2).tileSet = {{1, 2, 2}};
                  },
                  "pack green, level 2, field tileSet: \"1 2 2\" must be different normal faces from 1 to 34"},
        BreakCase{"SwitchesWithoutPool",
                  [](ContentSource& s) {
                      Level(s, 5, 5).tileSet.reset();
                      // Both switches are present, so the list is complete in itself and the
                      // missing tileSet is what gets reported; the next case takes away the other
                      // half.
                      Level(s, 5, 5).spTileSet = {{true, true}};
                  },
                  "pack tropical, level 5, field spTileSet: is read only together with a tileSet"},
        BreakCase{"PoolWithoutSwitches", [](ContentSource& s) { Level(s, 0, 2).spTileSet.reset(); },
                  "field spTileSet: a level with a tileSet needs two switches"},
        // Lessons of the first pack
        BreakCase{"LessonSeasonsNotSeasons", [](ContentSource& s) { Level(s, 0, 1).faces['A'] = 20; },
                  "pack green, level 1, field faces: the lesson's season pair at (6,13,0) and (16,13,0) shows faces "
                  "20 and 37"},
        // Lesson 1's line says its first pair looks different: one flower twice, or two bamboo faces (which pair
        // only by identical face), would show the learner a claim the game breaks.
        BreakCase{"LessonFlowersOneFace", [](ContentSource& s) { Level(s, 0, 1).faces['L'] = 41; },
                  "pack green, level 1, field faces: the lesson's flower pair at (9,13,1) and (13,13,1) shows faces "
                  "41 and 41; it needs two different faces that the game pairs"},
        BreakCase{"LessonFlowersAreBamboos",
                  [](ContentSource& s) {
                      // Slots E and L are the two cells of the flower pair in that order, so the
                      // message reads 4 and 5. Both must change: the case that sets L alone shows
                      // that E has face 41.
                      Level(s, 0, 1).faces['E'] = 4;
                      Level(s, 0, 1).faces['L'] = 5;
                  },
                  "the lesson's flower pair at (9,13,1) and (13,13,1) shows faces 4 and 5; it needs two different "
                  "faces that the game pairs"},
        BreakCase{"LessonSeasonsOneFace", [](ContentSource& s) { Level(s, 0, 1).faces['A'] = 37; },
                  "the lesson's season pair at (6,13,0) and (16,13,0) shows faces 37 and 37"},
        BreakCase{"LessonFirstPairTwoFaces",
                  [](ContentSource& s) {
                      for (LayoutTile& tile : OwnLayout(s, Level(s, 0, 0)).tiles) {
                          // Slot B has face 12 in this lesson, so the pair shows 19 and 12. The
                          // layer is not compared: a tile at (13,20) changes whichever layer it
                          // lies on.
                          if (tile.x == 13 && tile.y == 20) {
                              tile.symbol = 'B';
                          }
                      }
                  },
                  "the lesson's first pair at (7,20,0) and (13,20,0) shows faces 19 and 12; it needs one face twice"},
        // The thresholds lesson 0 had: a clean play without combos (8 pairs, 80) earned one star.
        BreakCase{"LessonStarsOutOfReach",
                  [](ContentSource& s) {
                      // Ascending and above 0, so the general rule for stars holds and the
                      // lesson's own bound is what breaks: 8 pairs at 10 points give 80, below
                      // 120.
                      Level(s, 0, 0).stars = {{80, 100, 120}};
                  },
                  "pack green, level 0, field stars: a clean play of the lesson scores at least 80; the third star "
                  "at 120 is out of its reach"},
        BreakCase{"GoldLessonStarsOutOfReach",
                  [](ContentSource& s) {
                      // A reference into the level, so that the next line changes the source.
                      // Raising the last threshold keeps the order ascending, and the expected
                      // message stops before the score, which depends on the shipped layout.
                      std::vector<int>& stars = *Level(s, 0, 17).stars;
                      stars[2] += 10;
                  },
                  "pack green, level 17, field stars: a clean play of the lesson scores at least"},
        BreakCase{"LessonCellEmpty",
                  [](ContentSource& s) {
                      for (LayoutTile& tile : OwnLayout(s, Level(s, 0, 0)).tiles) {
                          if (tile.x == 13 && tile.y == 20) {
                              // Moved and not removed, so the number of tiles stays the same while
                              // the cell the lesson points at is left empty.
                              tile.x = 15;
                          }
                      }
                  },
                  "pack green, level 0, field tiles: the lesson points at (13,20,0), where no tile lies"},
        BreakCase{"LessonPairBlocked",
                  [](ContentSource& s) {
                      // Lies on layer 1 right over (7,20,0), so the first tile of the pair is
                      // covered. It also makes the count of tiles odd, which does not matter here,
                      // as other problems may stand beside the expected one.
                      OwnLayout(s, Level(s, 0, 0)).tiles.push_back({'A', 7, 20, 1});
                  },
                  "the lesson's first pair at (7,20,0) and (13,20,0) is not free"},
        BreakCase{"LessonWithPlaceholder",
                  [](ContentSource& s) { OwnLayout(s, Level(s, 0, 3)).tiles.front().symbol = 'o'; },
                  "pack green, level 3, field tiles: a lesson level is fully designed"},
        BreakCase{"ClockLessonWithoutTime", [](ContentSource& s) { Level(s, 0, 11).missions.reset(); },
                  "pack green, level 11, field missions: the lesson about the clock needs a TIME mission"},
        BreakCase{"BirdLessonWithoutMission",
                  [](ContentSource& s) {
                      // The tiles keep their baby birds and the mission alone is exchanged, so
                      // this tests the mission half of the rule.
                      Level(s, 0, 4).missions = {{{kClear, 4}}};
                  },
                  "the baby-bird lesson needs a baby bird among its cells and a BABYBIRD mission"},
        BreakCase{"GoldLessonWithoutGold",
                  [](ContentSource& s) {
                      for (LayoutTile& tile : OwnLayout(s, Level(s, 0, 17)).tiles) {
                          if (tile.symbol == 'g') {
                              tile.symbol = 'A';
                          }
                      }
                      // Tiles and mission go together; a GOLD mission left behind would ask for
                      // gold the layout no longer has.
                      Level(s, 0, 17).missions.reset();
                  },
                  "the gold lesson needs gold tiles at (10,15,0) and (10,13,0) and a GOLD mission"},
        // Daily packs
        BreakCase{"MonthsOutOfOrder", [](ContentSource& s) { std::swap(s.dailies[0].month, s.dailies[1].month); },
                  "daily September, field month: daily pack 0 belongs to August"},
        BreakCase{"FebruaryShort", [](ContentSource& s) { s.dailies[6].levels.pop_back(); },
                  "daily February, field levels: expected one level per day, 28, found 27"},
        BreakCase{"MemoryInDaily",
                  [](ContentSource& s) { OwnLayout(s, s.dailies[3].levels[4]).tiles.front().symbol = 'm'; },
                  "daily November, level 4, field tiles: memory tile"},
        BreakCase{"TwoOutfitPrizes",
                  [](ContentSource& s) {
                      // The amount of a cloth prize is an outfit's number, so a valid one is
                      // borrowed from another month. The list starts with August, so index 2 is
                      // October and 3 is November; October then has two outfits.
                      s.dailies[2].rewards[0] = {"cloth", s.dailies[3].rewards[2].amount};
                  },
                  "daily October, field reward: at most one prize of a month is an outfit"},
        BreakCase{"ClothNotADailyOutfit", [](ContentSource& s) { s.dailies[5].rewards[2].amount = 1; },
                  "daily January, field reward: cloth 1 names no daily-prize outfit"},
        BreakCase{"DailyOutfitNeverWon",
                  [](ContentSource& s) {
                      // August's third prize is its outfit. With coins in its place no month gives
                      // that outfit away, and the message is filed under the outfit, not under the
                      // daily pack.
                      s.dailies[0].rewards[2] = {"coin", 100};
                  },
                  "outfit swimmingsuit, field type: a daily-prize outfit must be the prize of one month"},
        BreakCase{"TwoPrizes", [](ContentSource& s) { s.dailies[8].rewards.pop_back(); },
                  "daily April, field reward: a daily pack has three prizes, found 2"},
        BreakCase{"UnknownPrize", [](ContentSource& s) { s.dailies[8].rewards[0].type = "gem"; },
                  "daily April, field reward: unknown prize kind \"gem\""},
        // Outfits
        BreakCase{"NumberUsedTwice", [](ContentSource& s) { Outfit(s, "afro").number = 1; },
                  "outfit afro, field number: 1 is already used in category head"},
        BreakCase{"RewardWithPrice", [](ContentSource& s) { Outfit(s, "acorn").price = 100; },
                  "outfit acorn, field price: only an outfit on sale has a price"},
        BreakCase{"ThemeWithoutReward", [](ContentSource& s) { Outfit(s, "mushroom").theme = "Fruity"; },
                  "outfits: no collection reward for theme Green (pack 0)"},
        BreakCase{"ReportedOutfitNotSold",
                  [](ContentSource& s) {
                      // The two outfits change roles, so that Lotus still has a collection reward.
                      // Type 0 is on sale with a price and type 1 a reward with a theme; mustache
                      // must therefore lose its price and flowerband its theme.
                      Outfit(s, "mustache").type = 1;
                      Outfit(s, "mustache").price = 0;
                      Outfit(s, "mustache").theme = "Lotus";
                      Outfit(s, "flowerband").type = 0;
                      Outfit(s, "flowerband").price = 10;
                      Outfit(s, "flowerband").theme.clear();
                  },
                  "outfit mustache, field type: must be on sale (its purchase is reported)"},
        BreakCase{"FirstHeadNotSold",
                  [](ContentSource& s) {
                      // cap gives up number 1 so that fedora can take it without a duplicate in
                      // the category. The head outfit number 1 then exists but is not on sale, and
                      // its price goes to 0 because only outfits on sale have one.
                      Outfit(s, "cap").number = 20;
                      Outfit(s, "fedora").number = 1;
                      Outfit(s, "fedora").type = 2;
                      Outfit(s, "fedora").price = 0;
                  },
                  "outfits: head outfit number 1 must exist and be on sale"},
        BreakCase{"NameNotInCloset", [](ContentSource& s) { Outfit(s, "afro").name = "mohawk"; },
                  "outfit mohawk, field name: the closet has no head outfit of this name"}),
    [](const ::testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

} // namespace
