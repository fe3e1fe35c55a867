#pragma once
// The game binary's command-line options. One table (AppOptions::Table) names every option with what follows it,
// a one-line summary and its parse; the parser reads through it and --help prints it, so the two never drift apart.
// The checks among them (--check-...) are told in full in app/CheckRunner.h and the README:
//   --check-tiles, --check-board PACK LEVEL [PAIRS] and --check-levels PACK [LEVEL] (with --check-play) each run
//   alone; the game's steps (--check-scene, --check-end, --check-popup, --check-tap, --check-hit, --check-ads,
//   --check-services, --check-prize-boxes) run in the game itself once its loading window has gone, together.
// An option that takes a value never takes an argument beginning with "--" as it ("--data-dir --offline" is refused
// rather than making a folder named "--offline"); "-1" is a value.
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
    bool verbose = false; // the log's info lines on stderr as well as in the log file
    bool version = false;
    bool help = false; // print Usage() and exit

    // Frames are drawn offscreen, without a window.
    bool offscreen() const { return headless || !screenshot.empty(); }

    // The arguments still to read, as an option's parse takes them.
    class Arguments;
    // One row of the command line: the option, what follows it as the usage writes it ("PACK LEVEL [PAIRS]", empty
    // for a switch), a one-line summary for --help, whether it takes exactly one value, and its parse. A value is
    // refused before the parse runs when it is missing or begins with "--". The parse reads its arguments into the
    // options and answers why they are wrong, or nothing.
    struct Option {
        const char* name;
        const char* syntax;
        const char* summary;
        bool takesValue;
        std::string (*parse)(Arguments& args, AppOptions& options);
    };
    // Every option, switches and values first, then the checks; the order --help lists them in.
    static const std::vector<Option>& Table();
    // The text --help prints: a usage line, then one line per row of Table(), "  NAME SYNTAX  SUMMARY" with the
    // summaries in one column.
    static std::string Usage(const std::string& program);

    // The arguments after the program name. nullopt, with *error saying what is wrong, for an unknown option, a
    // missing or malformed value, a safe area that leaves no screen, a --check-hit point off the screen, two checks
    // at once (a step given twice, or any step beside one of the three filed checks), or --check-play without
    // --check-levels PACK LEVEL.
    static std::optional<AppOptions> Parse(const std::vector<std::string>& args, std::string* error);
    static std::optional<AppOptions> Parse(int argc, const char* const* argv, std::string* error);
};

} // namespace engine
