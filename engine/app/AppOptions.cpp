/*
 * Turns the command line into a filled set of options, or into one message saying why it is
 * refused. A single table maps each option name to a reader function; parsing walks the arguments
 * with a cursor, looks each name up and lets the row's reader consume what follows. Readers return
 * an empty string on success and an error text otherwise, and the first error ends the parse.
 * Rules that span several options are tested only after the last argument is read, so the order
 * they were typed in does not matter to them. The help text is generated from the same table.
 */
#include "engine/app/AppOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

namespace engine {

namespace {

// Inclusive limit for each side: 16384 is accepted, 16385 refused.
constexpr int kMaxScreenSide = 16384;

// A whole decimal number and nothing else.
bool ParseInt(std::string_view text, int* out) {
    if (text.empty()) {
        return false;
    }
    // from_chars skips no spaces and takes no leading plus sign, and it reports a number too large
    // for int as an error. It stops quietly at the first character that is not a digit, so the end
    // test is what refuses "12x", where *out has already been set to 12.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first separator and leaves the rest to ParseInt: "720x1280" gives 720 and 1280,
// while "1x2x3" fails because "2x3" is not a number. *a may already be written when the second
// half fails, so callers must drop both on false.
bool ParsePair(std::string_view text, char separator, int* a, int* b) {
    const auto at = text.find(separator);
    return at != std::string_view::npos && ParseInt(text.substr(0, at), a) && ParseInt(text.substr(at + 1), b);
}

bool EndsWithPng(std::string_view path) {
    // A bare ".png" has no name before the ending and is refused; the test also keeps the
    // subtraction below from wrapping around on shorter text.
    if (path.size() <= 4) {
        return false;
    }
    std::string tail(path.substr(path.size() - 4));
    // Lower-casing a copy lets "SHOT.PNG" pass while the caller's path keeps its spelling. The
    // parameter is unsigned char because tolower is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".png";
}

// An option, never a value; "-1" is a value.
bool IsOption(std::string_view arg) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    return arg.rfind("--", 0) == 0;
}

} // namespace

// A forward-only cursor over the argument list, shared by the parse loop and the readers: whatever
// a reader takes, the loop never sees as an option. It is a member of AppOptions, not a local
// type, because the reader signature in the table's rows names it.
class AppOptions::Arguments {
public:
    // Keeps a reference, not a copy: the list must outlive the cursor and stay unchanged, since
    // Take() hands out references into it.
    explicit Arguments(const std::vector<std::string>& list) : list(list) {}

    std::size_t Left() const { return list.size() - at; }
    // There is a next argument, and it is not an option.
    bool NextIsValue() const { return Left() > 0 && !IsOption(list[at]); }
    // Does no bounds check. Callers first make sure something is left, through Left(),
    // NextIsValue() or the takesValue test in Parse.
    const std::string& Take() { return list[at++]; }

private:
    const std::vector<std::string>& list;
    std::size_t at = 0;
};

namespace {

using Arguments = AppOptions::Arguments;
using CheckStep = AppOptions::CheckStep;

// The flag is a template argument so that each switch gets a plain function of its own, which fits
// the table's function pointer. It takes no argument, so the cursor stays put.
template <bool AppOptions::*flag> std::string Switch(Arguments&, AppOptions& o) {
    o.*flag = true;
    return {};
}

std::string ReadFrames(Arguments& args, AppOptions& o) {
    // Taken without a check here, as in the other readers of takesValue rows: Parse has already
    // refused a missing value or one beginning with "--".
    const std::string& v = args.Take();
    if (!ParseInt(v, &o.frames) || o.frames < 1) {
        return "--frames needs a whole number of 1 or more, not '" + v + "'";
    }
    return {};
}

std::string ReadScreenshot(Arguments& args, AppOptions& o) {
    // Stored before it is tested, which is harmless: on an error Parse returns nullopt and the
    // half-filled options are dropped.
    o.screenshot = args.Take();
    if (!EndsWithPng(o.screenshot)) {
        return "--screenshot needs a file name ending in .png, not '" + o.screenshot + "'";
    }
    return {};
}

std::string ReadScreen(Arguments& args, AppOptions& o) {
    const std::string& v = args.Take();
    if (!ParsePair(v, 'x', &o.screenWidth, &o.screenHeight) || o.screenWidth < 1 || o.screenHeight < 1 ||
        o.screenWidth > kMaxScreenSide || o.screenHeight > kMaxScreenSide) {
        return "--screen needs WIDTHxHEIGHT in pixels, each 1 to " + std::to_string(kMaxScreenSide) + ", not '" + v +
               "'";
    }
    return {};
}

std::string ReadSafeArea(Arguments& args, AppOptions& o) {
    const std::string& v = args.Take();
    // Only signs are tested here. Whether the bands fit depends on the screen height, which a
    // later --screen may still change, so Parse compares them at the end.
    if (!ParsePair(v, ',', &o.safeTop, &o.safeBottom) || o.safeTop < 0 || o.safeBottom < 0) {
        return "--safe-area needs TOP,BOTTOM in pixels, each 0 or more, not '" + v + "'";
    }
    return {};
}

std::string ReadDataDir(Arguments& args, AppOptions& o) {
    o.dataDir = args.Take();
    // An empty argument, as a shell passes for "", does not begin with "--" and so gets past the
    // check in Parse.
    if (o.dataDir.empty()) {
        return "--data-dir needs a folder";
    }
    return {};
}

std::string ReadCheckTiles(Arguments&, AppOptions& o) {
    o.checkTiles = true;
    o.filedCheck = "tiles";
    return {};
}

std::string ReadCheckBoard(Arguments& args, AppOptions& o) {
    // PACK and LEVEL, then PAIRS when the next argument is not an option.
    if (args.Left() < 2) {
        return "--check-board needs PACK LEVEL [PAIRS]";
    }
    const std::string& pack = args.Take();
    const std::string& level = args.Take();
    if (!ParseInt(pack, &o.checkBoardPack) || !ParseInt(level, &o.checkBoardLevel)) {
        return "--check-board needs whole numbers for PACK and LEVEL, not '" + pack + "' '" + level + "'";
    }
    // Built from the text as typed, not from the parsed numbers: "--check-board 9 59 5" gives
    // "board 9 59", then " 5" is appended below.
    o.filedCheck = "board " + pack + " " + level;
    if (args.NextIsValue()) {
        const std::string& pairs = args.Take();
        if (!ParseInt(pairs, &o.checkBoardPairs) || o.checkBoardPairs < 0) {
            return "--check-board needs a whole number of 0 or more for PAIRS, not '" + pairs + "'";
        }
        o.filedCheck += " " + pairs;
    }
    o.checkBoard = true;
    return {};
}

std::string ReadCheckLevels(Arguments& args, AppOptions& o) {
    if (args.Left() < 1) {
        return "--check-levels needs PACK";
    }
    const std::string& pack = args.Take();
    if (!ParseInt(pack, &o.checkLevelsPack)) {
        return "--check-levels needs a whole number for PACK, not '" + pack + "'";
    }
    o.filedCheck = "levels " + pack;
    if (args.NextIsValue()) {
        const std::string& level = args.Take();
        // Negative levels are refused, which keeps the default of -1 free to mean that no LEVEL
        // was given.
        if (!ParseInt(level, &o.checkLevelsLevel) || o.checkLevelsLevel < 0) {
            return "--check-levels needs a whole number of 0 or more for LEVEL, not '" + level + "'";
        }
        o.filedCheck += " " + level;
    }
    o.checkLevels = true;
    return {};
}

// The next argument as the step's word, when there is one that is not an option.
bool Word(Arguments& args, CheckStep& step) {
    // On false nothing is consumed or stored, so the caller can report the missing word and
    // words.back() must not be read.
    if (!args.NextIsValue()) {
        return false;
    }
    step.words.push_back(args.Take());
    return true;
}

std::string ReadScene(Arguments& args, CheckStep& step) {
    // NAME, then whole numbers for the scene while the next argument is not an option.
    if (!Word(args, step)) {
        return "--check-scene needs NAME [INT...]";
    }
    // Takes a run of any length, none included: "LevelScene 0 0" leaves one word and the numbers 0
    // and 0. A word among the numbers is an error, not the start of something new.
    while (args.NextIsValue()) {
        const std::string& v = args.Take();
        int number = 0;
        if (!ParseInt(v, &number)) {
            return "--check-scene needs whole numbers after NAME, not '" + v + "'";
        }
        step.numbers.push_back(number);
    }
    return {};
}

std::string ReadEnd(Arguments& args, CheckStep& step) {
    // PACK LEVEL END, kept as written: the game finds out whether the level exists.
    const std::string usage = "--check-end needs PACK LEVEL WIN|LOSE|TIMEOVER";
    int number = 0;
    // The order in this chain matters: each words.back() is read only after the Word() before it
    // has succeeded. The parsed number is thrown away, since it only proves that PACK and LEVEL
    // are whole numbers; "1 2 WIN" is kept as three words.
    if (!Word(args, step) || !ParseInt(step.words.back(), &number) || !Word(args, step) ||
        !ParseInt(step.words.back(), &number) || !Word(args, step)) {
        return usage;
    }
    const std::string& end = step.words.back();
    if (end != "WIN" && end != "LOSE" && end != "TIMEOVER") {
        return usage + ", not '" + end + "'";
    }
    return {};
}

std::string ReadPopup(Arguments& args, CheckStep& step) {
    return Word(args, step) ? std::string() : "--check-popup needs NAME";
}

std::string ReadTap(Arguments& args, CheckStep& step) {
    return Word(args, step) ? std::string() : "--check-tap needs OBJECT-PATH";
}

std::string ReadHit(Arguments& args, CheckStep& step) {
    // X Y, pixels of the screen from its top-left corner; whether they lie on it is known once every option is read.
    for (int i = 0; i < 2; ++i) {
        int number = 0;
        if (!args.NextIsValue()) {
            return "--check-hit needs X Y";
        }
        const std::string& v = args.Take();
        // A negative number passes here, as "-1" counts as a value, and is refused by the bounds
        // test at the end of Parse.
        if (!ParseInt(v, &number)) {
            return "--check-hit needs whole numbers for X and Y, not '" + v + "'";
        }
        step.numbers.push_back(number);
    }
    return {};
}

// For steps without arguments. A stray value after one stays in the list, and Parse then refuses
// it as an unknown option.
std::string ReadNothing(Arguments&, CheckStep&) {
    return {};
}

std::string ReadPrizeBoxes(Arguments& args, CheckStep& step) {
    if (!Word(args, step) || (step.words.back() != "pack" && step.words.back() != "daily")) {
        return "--check-prize-boxes needs pack or daily";
    }
    return {};
}

// A step of the game's checks: once only unless it may repeat, its arguments read by `read`.
template <const char* option, std::string (*read)(Arguments&, CheckStep&), bool repeatable = false>
std::string ReadStep(Arguments& args, AppOptions& o) {
    const bool given = std::any_of(o.checkSteps.begin(), o.checkSteps.end(),
                                   [](const CheckStep& step) { return step.option == option; });
    if (given && !repeatable) {
        return std::string(option) + " can be given once";
    }
    // The step joins the list only after its reader succeeds, so each stored step has its full
    // arguments. Parse relies on this when it indexes the two numbers of a --check-hit step.
    CheckStep step{option, {}, {}};
    if (std::string why = read(args, step); !why.empty()) {
        return why;
    }
    o.checkSteps.push_back(std::move(step));
    return {};
}

// Named arrays because a string literal cannot be a template argument, while an array with static
// storage can. Each must match the name in its table row, which is what Parse looks up.
constexpr char kCheckScene[] = "--check-scene";
constexpr char kCheckEnd[] = "--check-end";
constexpr char kCheckPopup[] = "--check-popup";
constexpr char kCheckTap[] = "--check-tap";
constexpr char kCheckHit[] = "--check-hit";
constexpr char kCheckAds[] = "--check-ads";
constexpr char kCheckServices[] = "--check-services";
constexpr char kCheckPrizeBoxes[] = "--check-prize-boxes";

} // namespace

const std::vector<AppOptions::Option>& AppOptions::Table() {
    // Built once, on the first call. The checks must stay together at the end, because Usage()
    // prints their heading before the first "--check-" row and never returns to the plain options.
    // The check rows leave takesValue false even when they need arguments: their readers count
    // those themselves and give their own messages.
    static const std::vector<Option> table = {
        {"--headless", "", "no window: frames step by a fixed 1/30 s without waiting", false,
         &Switch<&AppOptions::headless>},
        {"--frames", "N", "run N frames (1 or more), then quit", true, &ReadFrames},
        {"--screenshot", "FILE.png", "draw offscreen (no display needed) and save the last frame as a PNG", true,
         &ReadScreenshot},
        {"--screen", "WxH",
         "the screen (the window) in pixels, 720x1280 by default; wider than 3:4, the game is shown in a centred 3:4 "
         "view of its height with black bars at the sides",
         true, &ReadScreen},
        {"--safe-area", "TOP,BOTTOM", "bands outside the safe area at the screen's top and bottom, in pixels", true,
         &ReadSafeArea},
        {"--data-dir", "DIR", "the folder for preferences and other saved files", true, &ReadDataDir},
        {"--offline", "", "the device reports no network, so the platform services never start", false,
         &Switch<&AppOptions::offline>},
        {"--debug", "", "run as a debug build (developer controls on); nothing of it is stored", false,
         &Switch<&AppOptions::debug>},
        {"--verbose", "", "print the system's log lines on stderr too (they always go to the data folder's log)", false,
         &Switch<&AppOptions::verbose>},
        {"--version", "", "print the version and exit", false, &Switch<&AppOptions::version>},
        {"--help", "", "print this list of options and checks and exit", false, &Switch<&AppOptions::help>},
        {"--check-tiles", "", "show every tile frame of the art in a grid", false, &ReadCheckTiles},
        {"--check-board", "PACK LEVEL [PAIRS]", "show that level's board (from 0) and take PAIRS free pairs by taps",
         false, &ReadCheckBoard},
        {"--check-levels", "PACK [LEVEL]", "start on that pack's level select (from 0); with LEVEL, tap its cell",
         false, &ReadCheckLevels},
        {"--check-play", "", "with --check-levels PACK LEVEL: play that level to its saved clear", false,
         &Switch<&AppOptions::checkPlay>},
        {"--check-scene", "NAME [INT...]", "change to the scene NAME (LevelScene and PlayScene take PACK LEVEL)", false,
         &ReadStep<kCheckScene, &ReadScene>},
        {"--check-end", "PACK LEVEL WIN|LOSE|TIMEOVER", "enter that level and end it: won by taps, lost, or timed out",
         false, &ReadStep<kCheckEnd, &ReadEnd>},
        {"--check-popup", "NAME", "open the popup NAME", false, &ReadStep<kCheckPopup, &ReadPopup>},
        {"--check-tap", "OBJECT-PATH", "tap the object at that path as a finger would (repeatable)", false,
         &ReadStep<kCheckTap, &ReadTap, true>},
        {"--check-hit", "X Y",
         "report what a tap at that pixel (from the top-left) reaches and what is drawn there "
         "(repeatable)",
         false, &ReadStep<kCheckHit, &ReadHit, true>},
        {"--check-ads", "", "show an interstitial, then a rewarded video, once the ads have started", false,
         &ReadStep<kCheckAds, &ReadNothing>},
        {"--check-services", "", "report the analytics and remote values, then go to the background and back", false,
         &ReadStep<kCheckServices, &ReadNothing>},
        {"--check-prize-boxes", "pack|daily", "show the clear popup's prize boxes on their own, before other steps",
         false, &ReadStep<kCheckPrizeBoxes, &ReadPrizeBoxes>},
    };
    return table;
}

std::string AppOptions::Usage(const std::string& program) {
    const std::vector<Option>& table = Table();
    // The space is added only when a syntax follows, so a switch is measured and printed without a
    // trailing blank.
    auto written = [](const Option& row) {
        return std::string(row.name) + (row.syntax[0] != '\0' ? " " : "") + row.syntax;
    };
    // A first pass finds the longest head, so that the second can pad to it. With "--check-end
    // PACK LEVEL WIN|LOSE|TIMEOVER" at 40 characters, "--headless" at 10 is followed by 40 + 2 -
    // 10 = 32 spaces.
    std::size_t width = 0;
    for (const Option& row : table) {
        width = std::max(width, written(row).size());
    }
    std::string text = "Usage: " + program + " [OPTION]...\n\nOptions:\n";
    bool checks = false;
    for (const Option& row : table) {
        // The flag lets the heading be printed once, before the first check.
        if (!checks && std::string_view(row.name).rfind("--check-", 0) == 0) {
            checks = true;
            text += "\nChecks (their lines and exit statuses are told in the README):\n";
        }
        const std::string head = written(row);
        text += "  " + head + std::string(width + 2 - head.size(), ' ') + row.summary + "\n";
    }
    return text;
}

std::string AppOptions::CheckStep::Text() const {
    // The prefix "--check-" is 8 characters long, so "--check-hit" with 10 and 20 becomes "hit 10
    // 20". Words come before numbers whatever the step.
    std::string text = option.rfind("--check-", 0) == 0 ? option.substr(8) : option;
    for (const std::string& word : words) {
        text += " " + word;
    }
    for (int number : numbers) {
        text += " " + std::to_string(number);
    }
    return text;
}

std::optional<AppOptions> AppOptions::Parse(int argc, const char* const* argv, std::string* error) {
    std::vector<std::string> args;
    // Starts at 1 to leave out the program name; with nothing after it the list is empty and the
    // defaults are returned.
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return Parse(args, error);
}

std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& list, std::string* error) {
    AppOptions o;
    // The error pointer may be null when the caller only wants to know whether the parse
    // succeeded.
    auto fail = [error](std::string why) -> std::optional<AppOptions> {
        if (error != nullptr) {
            *error = std::move(why);
        }
        return std::nullopt;
    };
    const std::vector<Option>& table = Table();
    Arguments args(list);
    // Each round takes one option name, and its reader then moves the cursor past the arguments. A
    // plain value option given twice keeps the later value: "--frames 5 --frames 9" runs 9.
    while (args.Left() > 0) {
        const std::string& arg = args.Take();
        const auto row = std::find_if(table.begin(), table.end(), [&arg](const Option& r) { return arg == r.name; });
        if (row == table.end()) {
            return fail("unknown option '" + arg + "'");
        }
        if (row->takesValue && !args.NextIsValue()) {
            return fail("option " + arg + " needs a value");
        }
        if (std::string why = row->parse(args, o); !why.empty()) {
            return fail(std::move(why));
        }
    }
    // Each flag counts as 0 or 1, so a sum above 1 means that two different filed checks were
    // given.
    const int filed = static_cast<int>(o.checkTiles) + static_cast<int>(o.checkBoard) + static_cast<int>(o.checkLevels);
    if (filed > 1) {
        return fail("only one of --check-tiles, --check-board and --check-levels can be used at a time");
    }
    if (filed == 1 && !o.checkSteps.empty()) {
        return fail("only one of --check-tiles, --check-board, --check-levels and the game's steps (--check-scene, "
                    "--check-end, --check-popup, --check-tap, --check-hit, --check-ads, --check-services, "
                    "--check-prize-boxes) can be used at a time");
    }
    // A level below 0 is the untouched default: --check-levels came without LEVEL, and there is no
    // cell to tap and play.
    if (o.checkPlay && (!o.checkLevels || o.checkLevelsLevel < 0)) {
        return fail("--check-play needs --check-levels PACK LEVEL: it plays the level that check taps");
    }
    // Appended here and not by the switch itself, because --check-play may be typed before
    // --check-levels, whose reader assigns filedCheck afresh.
    if (o.checkPlay) {
        o.filedCheck += " play";
    }
    for (const CheckStep& step : o.checkSteps) {
        // Tested after the loop because --screen may follow --check-hit. Valid pixels run from 0
        // to one less than each side: on the default 720x1280 screen, 719 1279 is the last one and
        // 720 0 is refused.
        if (step.option == kCheckHit && (step.numbers[0] < 0 || step.numbers[0] >= o.screenWidth ||
                                         step.numbers[1] < 0 || step.numbers[1] >= o.screenHeight)) {
            return fail("--check-hit " + std::to_string(step.numbers[0]) + " " + std::to_string(step.numbers[1]) +
                        " lies off the screen of " + std::to_string(o.screenWidth) + "x" +
                        std::to_string(o.screenHeight) + " pixels");
        }
    }
    // Without --safe-area both bands are 0 and leave the whole screen.
    if (o.safeTop + o.safeBottom >= o.screenHeight) {
        return fail("--safe-area " + std::to_string(o.safeTop) + "," + std::to_string(o.safeBottom) +
                    " leaves nothing of a screen " + std::to_string(o.screenHeight) + " pixels high");
    }
    return o;
}

} // namespace engine
