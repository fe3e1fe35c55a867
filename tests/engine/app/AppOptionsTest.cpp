/*
 * Checks how AppOptions::Parse turns a list of words into options, or into a refusal with one
 * exact message. On success the fields and the ordered checkSteps are compared; on failure the
 * result is empty and the error text is compared in full, so rewording a message means changing
 * these tests too. Some rules look at one option and its values, while others, such as the safe
 * area against the screen, depend on the whole command line. No engine or window is started, and
 * the tests share no state.
 */
#include "engine/app/AppOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::AppOptions;
using Args = std::vector<std::string>;

TEST(AppOptionsTest, ReadsEveryOption) {
    std::string error;
    // The values sit at the edges of what is accepted: the .PNG ending may be in capitals, and a
    // safe-area inset may be 0.
    auto o = AppOptions::Parse(Args{"--headless", "--frames", "60", "--screenshot", "out/Shot.PNG", "--screen",
                                    "1080x2340", "--safe-area", "90,0", "--data-dir", "/tmp/bt", "--check-tiles",
                                    "--offline", "--verbose"},
                               &error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 60);
    EXPECT_EQ(o->screenshot, "out/Shot.PNG");
    EXPECT_EQ(o->screenWidth, 1080);
    EXPECT_EQ(o->screenHeight, 2340);
    EXPECT_EQ(o->safeTop, 90);
    EXPECT_EQ(o->safeBottom, 0);
    EXPECT_EQ(o->dataDir, "/tmp/bt");
    EXPECT_TRUE(o->checkTiles);
    EXPECT_TRUE(o->offline);
    EXPECT_TRUE(o->verbose);
    EXPECT_FALSE(o->version);

    // An empty command line is valid and gives a 720x1280 screen. The frame count of 0 stands for
    // an option that was not given, since --frames itself refuses 0.
    auto defaults = AppOptions::Parse(Args{}, &error);
    ASSERT_TRUE(defaults);
    EXPECT_FALSE(defaults->offscreen());
    EXPECT_FALSE(defaults->checkTiles);
    EXPECT_FALSE(defaults->offline);
    EXPECT_FALSE(defaults->verbose);
    EXPECT_EQ(defaults->frames, 0);
    EXPECT_EQ(defaults->screenWidth, 720);
    EXPECT_EQ(defaults->screenHeight, 1280);
    // Asking for a screenshot is enough to make a run offscreen, even without --headless.
    EXPECT_TRUE(AppOptions::Parse(Args{"--screenshot", "a.png"}, &error)->offscreen());
}

// "--data-dir --offline" is a folder left out, not a folder named "--offline". Every row of the table that takes a
// value refuses an option in its place, as the five value options do by name; "-1" and "-" are values.
TEST(AppOptionsTest, AValueIsNeverAnOption) {
    // The names come from the parser's own table, so an option added there with takesValue set is
    // put through the loop below as well, once the expected list has been extended.
    std::vector<std::string> valueOptions;
    for (const AppOptions::Option& row : AppOptions::Table()) {
        if (row.takesValue)
            valueOptions.emplace_back(row.name);
    }
    EXPECT_EQ(valueOptions,
              (std::vector<std::string>{"--frames", "--screenshot", "--screen", "--safe-area", "--data-dir"}));
    for (const std::string& option : valueOptions) {
        // Two leading dashes are what marks an option here: an unknown name like --x and even a
        // bare -- are refused as values. The message says that the value is missing, not that the
        // next word is unknown.
        for (const std::string next : {"--offline", "--x", "--"}) {
            std::string error;
            EXPECT_FALSE(AppOptions::Parse(Args{"--headless", option, next}, &error)) << option << " " << next;
            EXPECT_EQ(error, "option " + option + " needs a value") << next;
        }
    }
    std::string error;
    // A single dash does not make an option, so -1 is a folder name. The file name -.png passes
    // because something stands before the ending, whereas .png alone is refused.
    const auto o = AppOptions::Parse(Args{"--data-dir", "-1", "--screenshot", "-.png", "--frames", "3"}, &error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->dataDir, "-1");
    EXPECT_EQ(o->screenshot, "-.png");
    EXPECT_EQ(o->frames, 3);
}

TEST(AppOptionsTest, HelpIsASwitchBesideTheOthers) {
    std::string error;
    // --help does not stop the parsing: the options on both sides of it are still read and
    // checked.
    const auto o = AppOptions::Parse(Args{"--frames", "5", "--help", "--check-scene", "LevelScene"}, &error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->help);
    EXPECT_EQ(o->frames, 5);
    EXPECT_FALSE(AppOptions::Parse(Args{}, &error)->help);
    // The usage is no excuse for a bad command line.
    EXPECT_FALSE(AppOptions::Parse(Args{"--help", "--frames", "--x"}, &error));
    EXPECT_EQ(error, "option --frames needs a value");
}

TEST(AppOptionsTest, BoardCheckTakesPackLevelAndOptionalPairs) {
    struct Case {
        Args args;
        int pack, level, pairs, frames;
    };
    // PAIRS is taken when a value follows LEVEL, and stays 0 when the next word is another option
    // or the line ends. In the second row --frames comes right after level 2, so pairs is 0 and
    // frames is still read as 30.
    const std::vector<Case> cases = {
        {{"--check-board", "9", "59", "5", "--frames", "120"}, 9, 59, 5, 120},
        {{"--check-board", "0", "2", "--frames", "30"}, 0, 2, 0, 30},
        {{"--frames", "30", "--check-board", "3", "7"}, 3, 7, 0, 30},
        // Whether a pack or level exists is known only once the data is loaded.
        {{"--check-board", "-1", "99", "0", "--frames", "1"}, -1, 99, 0, 1},
    };
    for (const Case& c : cases) {
        std::string error;
        auto o = AppOptions::Parse(c.args, &error);
        ASSERT_TRUE(o) << error;
        EXPECT_TRUE(o->checkBoard);
        EXPECT_EQ(o->checkBoardPack, c.pack);
        EXPECT_EQ(o->checkBoardLevel, c.level);
        EXPECT_EQ(o->checkBoardPairs, c.pairs);
        EXPECT_EQ(o->frames, c.frames);
    }
    // The error pointer may be null, as in this call, which parses without an error.
    EXPECT_FALSE(AppOptions::Parse(Args{}, nullptr)->checkBoard);
}

TEST(AppOptionsTest, LevelsCheckTakesAPack) {
    std::string error;
    auto o = AppOptions::Parse(Args{"--headless", "--check-levels", "3", "--frames", "10"}, &error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->checkLevels);
    EXPECT_EQ(o->checkLevelsPack, 3);
    EXPECT_EQ(o->frames, 10);
    // The value -1 means that no LEVEL was given; 0 could not serve for that, because it is a
    // valid level. This is also why a negative LEVEL is refused on the command line.
    EXPECT_EQ(o->checkLevelsLevel, -1) << "no cell is tapped";
    // The second number is optional and is taken as LEVEL, after which --headless is read as an
    // option again.
    o = AppOptions::Parse(Args{"--check-levels", "0", "4", "--headless"}, &error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->checkLevelsLevel, 4);
    EXPECT_TRUE(o->headless);
    EXPECT_FALSE(o->checkPlay);
    EXPECT_FALSE(AppOptions::Parse(Args{}, nullptr)->checkLevels);

    // The level that is tapped is played; the option may come first.
    struct Played {
        Args args;
        int pack, level;
    };
    // Both orders must work, so the rule that --check-play needs a level can be judged only when
    // the whole line has been read. Level 0 in the first row must count as given.
    for (const Played& c : {Played{{"--check-levels", "0", "0", "--check-play"}, 0, 0},
                            Played{{"--check-play", "--check-levels", "2", "7"}, 2, 7}}) {
        o = AppOptions::Parse(c.args, &error);
        ASSERT_TRUE(o) << error;
        EXPECT_TRUE(o->checkPlay);
        EXPECT_TRUE(o->checkLevels);
        EXPECT_EQ(o->checkLevelsPack, c.pack);
        EXPECT_EQ(o->checkLevelsLevel, c.level);
    }
    EXPECT_FALSE(AppOptions::Parse(Args{}, nullptr)->checkPlay);
}

TEST(AppOptionsTest, GameStepsKeepTheirOrderWordsAndNumbers) {
    std::string error;
    // Different kinds of step are mixed on purpose: checkSteps has to follow the command line, not
    // group steps by kind. A tap may be repeated, while popup, ads, services, prize-boxes and end
    // are refused a second time. The level of -5 shows that --check-end accepts negative numbers.
    const auto o = AppOptions::Parse(Args{"--check-tap", "dailyBtn", "--check-scene", "LevelScene", "0", "3",
                                          "--headless", "--check-tap", "panel/btnClose", "--check-popup", "StorePopup",
                                          "--check-ads", "--check-services", "--check-prize-boxes", "daily",
                                          "--check-end", "1", "-5", "TIMEOVER"},
                                     &error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    std::vector<std::string> texts;
    // Text() gives the option without its --check- prefix, followed by its words and numbers, so
    // one string per step covers kind, values and order.
    for (const AppOptions::CheckStep& step : o->checkSteps)
        texts.push_back(step.Text());
    EXPECT_EQ(texts, (std::vector<std::string>{"tap dailyBtn", "scene LevelScene 0 3", "tap panel/btnClose",
                                               "popup StorePopup", "ads", "services", "prize-boxes daily",
                                               "end 1 -5 TIMEOVER"}));
    EXPECT_EQ(o->checkSteps[1].numbers, (std::vector<int>{0, 3}));
    // Hits repeat, each with its point; the screen's far corner is on it.
    const auto hits = AppOptions::Parse(Args{"--check-hit", "0", "1279", "--check-hit", "719", "0"}, &error);
    ASSERT_TRUE(hits) << error;
    ASSERT_EQ(hits->checkSteps.size(), 2u);
    EXPECT_EQ(hits->checkSteps[0].Text(), "hit 0 1279");
    EXPECT_EQ(hits->checkSteps[1].numbers, (std::vector<int>{719, 0}));
    // A scene without numbers takes none, and the option after it is read as an option.
    const auto bare = AppOptions::Parse(Args{"--check-scene", "DailyScene", "--frames", "9"}, &error);
    ASSERT_TRUE(bare) << error;
    EXPECT_TRUE(bare->checkSteps[0].numbers.empty());
    EXPECT_EQ(bare->frames, 9);
}

// Each row is one bad command line with the full message it must give. Where a row breaks a rule
// that spans several options, its message also fixes which rule is reported: --check-play next to
// --check-tiles or --check-board is told that it lacks a level, not that two checks clash.
TEST(AppOptionsTest, RefusesBadOptionsWithAClearReason) {
    // The expected text doubles as the label of a failing row, so it has to be the complete
    // message and not a fragment.
    struct Case {
        Args args;
        std::string error;
    };
    // Limits are tried from just outside. Insets of 300 and 300 on a screen 600 high leave 0
    // pixels and are refused, and that height comes from a --screen written after --safe-area, so
    // the check waits for the end of the line. Likewise y = 720 is off a screen 720 high, whose
    // last row is 719. The frame count 99999999999 does not fit a 32-bit int and must be refused,
    // not wrapped. --check-board takes the next two words as PACK and LEVEL whatever they are, so
    // a following --frames is quoted as a bad number.
    const std::vector<Case> cases = {
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"--frames"}, "option --frames needs a value"},
        {{"--frames", "0"}, "--frames needs a whole number of 1 or more, not '0'"},
        {{"--frames", "12x"}, "--frames needs a whole number of 1 or more, not '12x'"},
        {{"--frames", "-3"}, "--frames needs a whole number of 1 or more, not '-3'"},
        {{"--frames", "99999999999"}, "--frames needs a whole number of 1 or more, not '99999999999'"},
        {{"--screenshot", "shot.jpg"}, "--screenshot needs a file name ending in .png, not 'shot.jpg'"},
        {{"--screenshot", ".png"}, "--screenshot needs a file name ending in .png, not '.png'"},
        {{"--screen", "720"}, "--screen needs WIDTHxHEIGHT in pixels, each 1 to 16384, not '720'"},
        {{"--screen", "0x1280"}, "--screen needs WIDTHxHEIGHT in pixels, each 1 to 16384, not '0x1280'"},
        {{"--screen", "720x99999"}, "--screen needs WIDTHxHEIGHT in pixels, each 1 to 16384, not '720x99999'"},
        {{"--screen", " 720x1280"}, "--screen needs WIDTHxHEIGHT in pixels, each 1 to 16384, not ' 720x1280'"},
        {{"--safe-area", "10"}, "--safe-area needs TOP,BOTTOM in pixels, each 0 or more, not '10'"},
        {{"--safe-area", "10,-1"}, "--safe-area needs TOP,BOTTOM in pixels, each 0 or more, not '10,-1'"},
        {{"--safe-area", "700,600"}, "--safe-area 700,600 leaves nothing of a screen 1280 pixels high"},
        {{"--safe-area", "300,300", "--screen", "720x600"},
         "--safe-area 300,300 leaves nothing of a screen 600 pixels high"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--data-dir", "--offline"}, "option --data-dir needs a value"},
        {{"--safe-area", "-1,0"}, "--safe-area needs TOP,BOTTOM in pixels, each 0 or more, not '-1,0'"},
        {{"--help", "--version", "--fullscreen"}, "unknown option '--fullscreen'"},
        {{"--check-board"}, "--check-board needs PACK LEVEL [PAIRS]"},
        {{"--check-board", "9"}, "--check-board needs PACK LEVEL [PAIRS]"},
        {{"--check-board", "9", "--frames", "5"},
         "--check-board needs whole numbers for PACK and LEVEL, not '9' '--frames'"},
        {{"--check-board", "x", "1"}, "--check-board needs whole numbers for PACK and LEVEL, not 'x' '1'"},
        {{"--check-board", "9", "59", "-5"}, "--check-board needs a whole number of 0 or more for PAIRS, not '-5'"},
        {{"--check-board", "9", "59", "5x"}, "--check-board needs a whole number of 0 or more for PAIRS, not '5x'"},
        {{"--check-tiles", "--check-board", "0", "0"},
         "only one of --check-tiles, --check-board and --check-levels can be used at a time"},
        {{"--check-levels", "0", "--check-board", "0", "0"},
         "only one of --check-tiles, --check-board and --check-levels can be used at a time"},
        {{"--check-levels"}, "--check-levels needs PACK"},
        {{"--check-levels", "0", "-2"}, "--check-levels needs a whole number of 0 or more for LEVEL, not '-2'"},
        {{"--check-levels", "--headless"}, "--check-levels needs a whole number for PACK, not '--headless'"},
        // A play check plays the level that the level check taps, so it needs one.
        {{"--check-play"}, "--check-play needs --check-levels PACK LEVEL: it plays the level that check taps"},
        {{"--check-levels", "0", "--check-play"},
         "--check-play needs --check-levels PACK LEVEL: it plays the level that check taps"},
        {{"--check-play", "--check-board", "0", "0"},
         "--check-play needs --check-levels PACK LEVEL: it plays the level that check taps"},
        {{"--check-play", "--check-tiles"},
         "--check-play needs --check-levels PACK LEVEL: it plays the level that check taps"},
        {{"--check-scene"}, "--check-scene needs NAME [INT...]"},
        {{"--check-scene", "LevelScene", "0", "x"}, "--check-scene needs whole numbers after NAME, not 'x'"},
        {{"--check-end", "1", "5"}, "--check-end needs PACK LEVEL WIN|LOSE|TIMEOVER"},
        {{"--check-end", "1", "x", "WIN"}, "--check-end needs PACK LEVEL WIN|LOSE|TIMEOVER"},
        {{"--check-end", "1", "5", "--frames", "9"}, "--check-end needs PACK LEVEL WIN|LOSE|TIMEOVER"},
        {{"--check-end", "1", "5", "win"}, "--check-end needs PACK LEVEL WIN|LOSE|TIMEOVER, not 'win'"},
        {{"--check-end", "1", "5", "WIN", "--check-end", "1", "6", "LOSE"}, "--check-end can be given once"},
        {{"--check-popup"}, "--check-popup needs NAME"},
        {{"--check-tap"}, "--check-tap needs OBJECT-PATH"},
        {{"--check-hit", "360"}, "--check-hit needs X Y"},
        {{"--check-hit", "360", "--frames", "9"}, "--check-hit needs X Y"},
        {{"--check-hit", "360", "6.5"}, "--check-hit needs whole numbers for X and Y, not '6.5'"},
        // The point lies on the screen the run is given, wherever --screen is written.
        {{"--check-hit", "720", "0"}, "--check-hit 720 0 lies off the screen of 720x1280 pixels"},
        {{"--check-hit", "0", "-1"}, "--check-hit 0 -1 lies off the screen of 720x1280 pixels"},
        {{"--check-hit", "1000", "720", "--screen", "1280x720"},
         "--check-hit 1000 720 lies off the screen of 1280x720 pixels"},
        {{"--check-ads", "--check-ads"}, "--check-ads can be given once"},
        {{"--check-services", "--check-services"}, "--check-services can be given once"},
        {{"--check-popup", "A", "--check-popup", "B"}, "--check-popup can be given once"},
        {{"--check-prize-boxes"}, "--check-prize-boxes needs pack or daily"},
        {{"--check-prize-boxes", "Daily"}, "--check-prize-boxes needs pack or daily"},
        {{"--check-prize-boxes", "--headless"}, "--check-prize-boxes needs pack or daily"},
        {{"--check-prize-boxes", "pack", "--check-prize-boxes", "daily"}, "--check-prize-boxes can be given once"},
        {{"--check-board", "0", "0", "--check-popup", "StorePopup"},
         "only one of --check-tiles, --check-board, --check-levels and the game's steps (--check-scene, "
         "--check-end, --check-popup, --check-tap, --check-hit, --check-ads, --check-services, --check-prize-boxes) "
         "can be used at a time"},
        {{"--check-tiles", "--check-prize-boxes", "pack"},
         "only one of --check-tiles, --check-board, --check-levels and the game's steps (--check-scene, "
         "--check-end, --check-popup, --check-tap, --check-hit, --check-ads, --check-services, --check-prize-boxes) "
         "can be used at a time"},
    };
    // The two messages about clashing checks differ by what is on the line: with tiles, board and
    // levels alone the short one is used, and as soon as a game step is among them the long one
    // lists the step options too.
    for (const Case& c : cases) {
        std::string error;
        // A fresh error string for each row keeps the text of one refusal from passing for that of
        // the next. The expected message is printed if the line is wrongly accepted, because then
        // there is no error to show which row it was.
        EXPECT_FALSE(AppOptions::Parse(c.args, &error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
