#include "engine/app/AppOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

namespace engine {

namespace {

constexpr int kMaxScreenSide = 16384;

// A whole decimal number and nothing else.
bool ParseInt(std::string_view text, int* out) {
    if (text.empty()) {
        return false;
    }
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParsePair(std::string_view text, char separator, int* a, int* b) {
    const auto at = text.find(separator);
    return at != std::string_view::npos && ParseInt(text.substr(0, at), a) && ParseInt(text.substr(at + 1), b);
}

bool EndsWithPng(std::string_view path) {
    if (path.size() <= 4) {
        return false;
    }
    std::string tail(path.substr(path.size() - 4));
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".png";
}

bool IsOption(std::string_view arg) {
    return arg.rfind("--", 0) == 0;
}

} // namespace

std::string AppOptions::CheckStep::Text() const {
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
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return Parse(args, error);
}

std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& args, std::string* error) {
    AppOptions o;
    bool safeAreaGiven = false;
    auto fail = [error](std::string why) -> std::optional<AppOptions> {
        if (error != nullptr) {
            *error = std::move(why);
        }
        return std::nullopt;
    };
    // The next argument as the step's word, when there is one that is not an option.
    auto word = [&args](std::size_t* i, CheckStep* step) {
        if (*i + 1 >= args.size() || IsOption(args[*i + 1])) {
            return false;
        }
        step->words.push_back(args[++*i]);
        return true;
    };
    auto given = [&o](const std::string& option) {
        return std::any_of(o.checkSteps.begin(), o.checkSteps.end(),
                           [&option](const CheckStep& step) { return step.option == option; });
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool takesValue = arg == "--frames" || arg == "--screenshot" || arg == "--screen" ||
                                arg == "--safe-area" || arg == "--data-dir";
        if (takesValue && i + 1 >= args.size()) {
            return fail("option " + arg + " needs a value");
        }
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--debug") {
            o.debug = true;
        } else if (arg == "--check-tiles") {
            o.checkTiles = true;
            o.filedCheck = "tiles";
        } else if (arg == "--check-board") {
            // PACK and LEVEL, then PAIRS when the next argument is not an option.
            if (i + 2 >= args.size()) {
                return fail("--check-board needs PACK LEVEL [PAIRS]");
            }
            const std::string& pack = args[++i];
            const std::string& level = args[++i];
            if (!ParseInt(pack, &o.checkBoardPack) || !ParseInt(level, &o.checkBoardLevel)) {
                return fail("--check-board needs whole numbers for PACK and LEVEL, not '" + pack + "' '" + level + "'");
            }
            o.filedCheck = "board " + pack + " " + level;
            if (i + 1 < args.size() && !IsOption(args[i + 1])) {
                const std::string& pairs = args[++i];
                if (!ParseInt(pairs, &o.checkBoardPairs) || o.checkBoardPairs < 0) {
                    return fail("--check-board needs a whole number of 0 or more for PAIRS, not '" + pairs + "'");
                }
                o.filedCheck += " " + pairs;
            }
            o.checkBoard = true;
        } else if (arg == "--check-levels") {
            if (i + 1 >= args.size()) {
                return fail("--check-levels needs PACK");
            }
            const std::string& pack = args[++i];
            if (!ParseInt(pack, &o.checkLevelsPack)) {
                return fail("--check-levels needs a whole number for PACK, not '" + pack + "'");
            }
            o.filedCheck = "levels " + pack;
            if (i + 1 < args.size() && !IsOption(args[i + 1])) {
                const std::string& level = args[++i];
                if (!ParseInt(level, &o.checkLevelsLevel) || o.checkLevelsLevel < 0) {
                    return fail("--check-levels needs a whole number of 0 or more for LEVEL, not '" + level + "'");
                }
                o.filedCheck += " " + level;
            }
            o.checkLevels = true;
        } else if (arg == "--check-play") {
            o.checkPlay = true;
        } else if (arg == "--check-scene" || arg == "--check-end" || arg == "--check-popup" || arg == "--check-tap" ||
                   arg == "--check-ads" || arg == "--check-services" || arg == "--check-prize-boxes") {
            if (arg != "--check-tap" && given(arg)) {
                return fail(arg + " can be given once");
            }
            CheckStep step{arg, {}, {}};
            if (arg == "--check-scene") {
                // NAME, then whole numbers for the scene while the next argument is not an option.
                if (!word(&i, &step)) {
                    return fail("--check-scene needs NAME [INT...]");
                }
                while (i + 1 < args.size() && !IsOption(args[i + 1])) {
                    const std::string& v = args[++i];
                    int number = 0;
                    if (!ParseInt(v, &number)) {
                        return fail("--check-scene needs whole numbers after NAME, not '" + v + "'");
                    }
                    step.numbers.push_back(number);
                }
            } else if (arg == "--check-end") {
                // PACK LEVEL END, kept as written: the game finds out whether the level exists.
                const char* usage = "--check-end needs PACK LEVEL WIN|LOSE|TIMEOVER";
                int number = 0;
                if (!word(&i, &step) || !ParseInt(step.words.back(), &number) || !word(&i, &step) ||
                    !ParseInt(step.words.back(), &number) || !word(&i, &step)) {
                    return fail(usage);
                }
                const std::string& end = step.words.back();
                if (end != "WIN" && end != "LOSE" && end != "TIMEOVER") {
                    return fail(std::string(usage) + ", not '" + end + "'");
                }
            } else if (arg == "--check-popup" && !word(&i, &step)) {
                return fail("--check-popup needs NAME");
            } else if (arg == "--check-tap" && !word(&i, &step)) {
                return fail("--check-tap needs OBJECT-PATH");
            } else if (arg == "--check-prize-boxes" &&
                       (!word(&i, &step) || (step.words.back() != "pack" && step.words.back() != "daily"))) {
                return fail("--check-prize-boxes needs pack or daily");
            }
            o.checkSteps.push_back(std::move(step));
        } else if (arg == "--offline") {
            o.offline = true;
        } else if (arg == "--frames") {
            const std::string& v = args[++i];
            if (!ParseInt(v, &o.frames) || o.frames < 1) {
                return fail("--frames needs a whole number of 1 or more, not '" + v + "'");
            }
        } else if (arg == "--screenshot") {
            o.screenshot = args[++i];
            if (!EndsWithPng(o.screenshot)) {
                return fail("--screenshot needs a file name ending in .png, not '" + o.screenshot + "'");
            }
        } else if (arg == "--screen") {
            const std::string& v = args[++i];
            if (!ParsePair(v, 'x', &o.screenWidth, &o.screenHeight) || o.screenWidth < 1 || o.screenHeight < 1 ||
                o.screenWidth > kMaxScreenSide || o.screenHeight > kMaxScreenSide) {
                return fail("--screen needs WIDTHxHEIGHT in pixels, each 1 to " + std::to_string(kMaxScreenSide) +
                            ", not '" + v + "'");
            }
        } else if (arg == "--safe-area") {
            const std::string& v = args[++i];
            if (!ParsePair(v, ',', &o.safeTop, &o.safeBottom) || o.safeTop < 0 || o.safeBottom < 0) {
                return fail("--safe-area needs TOP,BOTTOM in pixels, each 0 or more, not '" + v + "'");
            }
            safeAreaGiven = true;
        } else if (arg == "--data-dir") {
            o.dataDir = args[++i];
            if (o.dataDir.empty()) {
                return fail("--data-dir needs a folder");
            }
        } else {
            return fail("unknown option '" + arg + "'");
        }
    }
    const int filed = static_cast<int>(o.checkTiles) + static_cast<int>(o.checkBoard) + static_cast<int>(o.checkLevels);
    if (filed > 1) {
        return fail("only one of --check-tiles, --check-board and --check-levels can be used at a time");
    }
    if (filed == 1 && !o.checkSteps.empty()) {
        return fail("only one of --check-tiles, --check-board, --check-levels and the game's steps (--check-scene, "
                    "--check-end, --check-popup, --check-tap, --check-ads, --check-services, --check-prize-boxes) can "
                    "be used at a time");
    }
    if (o.checkPlay && (!o.checkLevels || o.checkLevelsLevel < 0)) {
        return fail("--check-play needs --check-levels PACK LEVEL: it plays the level that check taps");
    }
    if (o.checkPlay) {
        o.filedCheck += " play";
    }
    if (safeAreaGiven && o.safeTop + o.safeBottom >= o.screenHeight) {
        return fail("--safe-area " + std::to_string(o.safeTop) + "," + std::to_string(o.safeBottom) +
                    " leaves nothing of a screen " + std::to_string(o.screenHeight) + " pixels high");
    }
    return o;
}

} // namespace engine
