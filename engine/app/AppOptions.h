#pragma once
// The game binary's command-line options:
//   --headless               no window: frames step by a fixed 1/30 s (the target rate) without waiting
//   --frames N               run N frames (N >= 1), then quit
//   --screenshot FILE.png    draw offscreen with SDL's software renderer (no window, no display needed) and save
//                            the last frame as a PNG
//   --screen WxH             the screen the game sees, in pixels (720x1280 by default)
//   --safe-area TOP,BOTTOM   bands at the top and bottom of the screen outside the safe area, in pixels
//   --data-dir DIR           the folder for preferences and other saved files
//   --check-tiles            a check of the art: the first scene shows every tile frame in a grid
//   --check-board PACK LEVEL [PAIRS]
//                            a check of the board: the first scene shows that level of the shipped data (pack and
//                            level indexes from 0) with PAIRS pairs taken (0 by default) and one tile selected
//   --check-levels PACK [LEVEL]
//                            a check of the main road: the game starts on the level select of that pack (index
//                            from 0) instead of its title and says how far the pack's stars reach; with LEVEL
//                            that level's cell is tapped
//   --check-play             with --check-levels PACK LEVEL only: the check then plays that level to its clear by
//                            taps and says when the clear is saved (exit status 3 when it is not)
//   --check-scene NAME [INT...]
//   --check-end PACK LEVEL WIN|LOSE|TIMEOVER
//   --check-popup NAME
//   --check-tap OBJECT-PATH  (repeatable)
//   --check-ads
//   --check-services
//   --check-prize-boxes pack|daily
//                            steps run in the game itself once its loading window has gone (app/CheckRunner.h);
//                            they go together, but not with the three checks above
//   --offline                the device reports no network connection
//   --debug                  runs the game as a debug build (its developer controls on); nothing is stored
//   --version                print the version and exit
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AppOptions {
    bool headless = false;
    int frames = 0; // 0: until the game quits
    std::string screenshot;
    int screenWidth = 720;
    int screenHeight = 1280;
    int safeTop = 0;
    int safeBottom = 0;
    std::string dataDir;
    bool checkTiles = false;
    // --check-board: whether the pack and level exist is for the caller to decide once the data is loaded.
    bool checkBoard = false;
    int checkBoardPack = 0;
    int checkBoardLevel = 0;
    int checkBoardPairs = 0;
    // --check-levels: whether the pack exists is for the caller to decide once the data is loaded.
    bool checkLevels = false;
    int checkLevelsPack = 0;
    int checkLevelsLevel = -1; // -1: no cell is tapped
    bool checkPlay = false;    // the tapped level is played to its clear
    // The one of --check-tiles, --check-board and --check-levels given, as written without "--check-" ("board 9 59
    // 5", "levels 1 0 play" with --check-play); empty when none is.
    std::string filedCheck;

    // A step of the game's own checks: its option, its words and its whole numbers, as written (--check-end keeps
    // its PACK and LEVEL among its words, in their written place).
    struct CheckStep {
        std::string option;
        std::vector<std::string> words;
        std::vector<int> numbers;
        // The step as its lines name it: the option without "--check-", then its arguments ("scene LevelScene 0 0").
        std::string Text() const;
    };
    // In the order given; whether each name exists is for the game to find out.
    std::vector<CheckStep> checkSteps;
    bool offline = false;
    bool debug = false;
    bool version = false;

    // Frames are drawn offscreen, without a window.
    bool offscreen() const { return headless || !screenshot.empty(); }

    // The arguments after the program name. nullopt, with *error saying what is wrong, for an unknown option, a
    // missing or malformed value, a safe area that leaves no screen, two checks at once (a step given twice, or any
    // step beside one of the three filed checks), or --check-play without --check-levels PACK LEVEL.
    static std::optional<AppOptions> Parse(const std::vector<std::string>& args, std::string* error);
    static std::optional<AppOptions> Parse(int argc, const char* const* argv, std::string* error);
};

} // namespace engine
