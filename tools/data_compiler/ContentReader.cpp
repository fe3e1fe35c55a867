/*
 * Turns the readable content sources into one ContentSource, starting from a root file that names
 * the pack, daily and outfit files and ending with the layouts folder. Text is first cut into
 * numbered keyword lines; a BlockReader for each header or level then parses the fields, stores
 * them and remembers which were given. Mistakes go to the shared Problems list while reading goes
 * on, so a single run can report many. The result may therefore be partly filled, with defaults
 * where a line failed, and means something only together with the problems. What is judged here is
 * the form of the text and the presence of required fields, not whether references or sizes fit
 * together.
 */
#include "tools/data_compiler/ContentReader.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

namespace content {

namespace {

// "faces A=12 B=35" gives the word "faces", the tokens "A=12" and "B=35", and the rest "A=12
// B=35". The rest is kept beside the tokens because free text such as a display name must keep its
// inner blanks.
struct Line {
    int number = 0;
    std::string word;                // the first word
    std::vector<std::string> tokens; // the words after it
    std::string rest;                // the text after the first word, trimmed
};

// Strips blanks and tabs from both ends and leaves those inside. Text of nothing else gives an
// empty string; without that early return, substr would be called with npos and throw.
std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Splits at whitespace. A run of blanks counts as one separator, so no word is empty, and empty
// text gives an empty list.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream stream(text);
    std::string word;
    while (stream >> word) {
        words.push_back(word);
    }
    return words;
}

// Non-blank lines that are not comments ("#" as the first character after blanks), trimmed.
std::vector<std::pair<int, std::string>> ContentLines(const std::string& text) {
    std::vector<std::pair<int, std::string>> lines;
    std::istringstream stream(text);
    std::string raw;
    int number = 0;
    while (std::getline(stream, raw)) {
        // Skipped lines are counted too, so the number is the 1-based line an editor shows.
        ++number;
        // The files are read in binary mode, so Windows line ends still carry their '\r' here.
        // Trim does not remove it, and it would stick to the last cell of a layout row or to free
        // text.
        if (!raw.empty() && raw.back() == '\r') {
            raw.pop_back();
        }
        const std::string line = Trim(raw);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        lines.emplace_back(number, line);
    }
    return lines;
}

// Splits each content line at its first blank. A line of a single word has no blank: find_first_of
// gives npos, the word becomes the whole line, and rest and tokens stay empty. The word itself is
// never empty, since blank lines were dropped before.
std::vector<Line> KeywordLines(const std::string& text) {
    std::vector<Line> lines;
    for (const auto& [number, line] : ContentLines(text)) {
        Line parsed;
        parsed.number = number;
        const size_t space = line.find_first_of(" \t");
        parsed.word = line.substr(0, space);
        parsed.rest = space == std::string::npos ? std::string() : Trim(line.substr(space));
        parsed.tokens = Words(parsed.rest);
        lines.push_back(std::move(parsed));
    }
    return lines;
}

// The whole token must be a decimal number that fits an int: "-3" passes, while "", "+5", "12x"
// and an overflowing number fail. The value counts only when true is returned, because "12x" still
// writes 12 before the test on the end pointer fails.
bool ParseInt(const std::string& token, int& value) {
    const char* end = token.data() + token.size();
    const auto [ptr, ec] = std::from_chars(token.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// Accepts exactly "yes" and "no", in lower case. Other words return false and leave the value as
// it was.
bool ParseFlag(const std::string& token, bool& value) {
    if (token == "yes") {
        value = true;
        return true;
    }
    if (token == "no") {
        value = false;
        return true;
    }
    return false;
}

// Reads the fields of one block and reports the problems of its lines.
class BlockReader {
public:
    // Keeps a reference to the problem list, which must outlive the reader. The subject opens each
    // message of the block, for example "pack p1, level 3".
    BlockReader(std::string fileName, std::string subject, Problems& problemList)
        : file(std::move(fileName)), subjectText(std::move(subject)), problems(problemList) {}

    SourceRef Where(const Line& line) const { return SourceRef{file, line.number}; }

    // Builds the subject of a message from the block and the field: "pack p1" with "key" gives
    // "pack p1, field key". The root file's block has an empty subject, which gives "field
    // gameData", and an empty field leaves the block's subject alone.
    void Problem(const Line& line, const std::string& field, const std::string& message) {
        std::string subject = subjectText;
        if (!field.empty()) {
            subject += (subject.empty() ? "field " : ", field ") + field;
        }
        problems.Add(Where(line), subject, message);
    }

    // False (with a problem) when the field was given before in this block.
    bool First(const Line& line) {
        // The word is recorded before its value is looked at, so a second line for a field is
        // reported even when the first one had a bad value.
        if (!seen.insert(line.word).second) {
            Problem(line, line.word, "given twice");
            return false;
        }
        return true;
    }

    // Takes the rest of the line as one value, inner blanks included. Like the other readers
    // below, it calls First before parsing, so a repeated field cannot replace the earlier value.
    bool Text(const Line& line, std::string& target) {
        if (!First(line)) {
            return false;
        }
        if (line.rest.empty()) {
            Problem(line, line.word, "needs a value");
            return false;
        }
        target = line.rest;
        return true;
    }

    // For keys, names and other values that may hold no blanks. The target changes only when the
    // result is true, so a failed line leaves it empty for RequireText to find.
    bool Word(const Line& line, std::string& target) {
        if (!First(line)) {
            return false;
        }
        if (line.tokens.size() != 1) {
            Problem(line, line.word, "needs exactly one word, got \"" + line.rest + "\"");
            return false;
        }
        target = line.tokens.front();
        return true;
    }

    // Exactly one token is demanded, so "12 13" is refused instead of dropping the second number.
    bool Int(const Line& line, int& target) {
        if (!First(line)) {
            return false;
        }
        if (line.tokens.size() != 1 || !ParseInt(line.tokens.front(), target)) {
            Problem(line, line.word, "needs one whole number, got \"" + line.rest + "\"");
            return false;
        }
        return true;
    }

    bool Flag(const Line& line, bool& target) {
        if (!First(line)) {
            return false;
        }
        if (line.tokens.size() != 1 || !ParseFlag(line.tokens.front(), target)) {
            Problem(line, line.word, "needs yes or no, got \"" + line.rest + "\"");
            return false;
        }
        return true;
    }

    // Collects into a local list and hands it over only when all tokens are good. After a bad
    // token or an empty line the target stays unset, so no shortened list can pass for the real
    // one.
    bool Ints(const Line& line, std::optional<std::vector<int>>& target) {
        if (!First(line)) {
            return false;
        }
        std::vector<int> values;
        for (const std::string& token : line.tokens) {
            int value = 0;
            if (!ParseInt(token, value)) {
                Problem(line, line.word, "\"" + token + "\" is not a whole number");
                return false;
            }
            values.push_back(value);
        }
        if (values.empty()) {
            Problem(line, line.word, "needs at least one number");
            return false;
        }
        target = std::move(values);
        return true;
    }

    // Follows the same all-or-nothing rule as Ints, with yes and no as the values.
    bool Flags(const Line& line, std::optional<std::vector<bool>>& target) {
        if (!First(line)) {
            return false;
        }
        std::vector<bool> values;
        for (const std::string& token : line.tokens) {
            bool value = false;
            if (!ParseFlag(token, value)) {
                Problem(line, line.word, "\"" + token + "\" is not yes or no");
                return false;
            }
            values.push_back(value);
        }
        if (values.empty()) {
            Problem(line, line.word, "needs at least one yes or no");
            return false;
        }
        target = std::move(values);
        return true;
    }

    const std::string file;
    const std::string subjectText;
    // This reference and the const members above make the class unassignable, which is why
    // ReadBlocks builds each new level reader with emplace.
    Problems& problems;
    // The field words met so far in this block. ReadPack also looks in here afterwards, to tell a
    // field that was left out from one that was given.
    std::set<std::string> seen;
};

// Reads pairs: "CLEAR 40 TIME 120" becomes type 0 with amount 40 and type 1 with amount 120. The
// range of an amount is not tested here.
void ReadMissions(BlockReader& block, const Line& line, LevelSource& level) {
    if (!block.First(line)) {
        return;
    }
    if (line.tokens.size() == 1 && line.tokens.front() == "none") {
        // An empty list that is present differs from an unset one: it says the level has no
        // missions, while unset stands for the single CLEAR mission.
        level.missions = std::vector<MissionSpec>{};
        return;
    }
    if (line.tokens.empty() || line.tokens.size() % 2 != 0) {
        block.Problem(line, "missions", "needs pairs of type and amount (e.g. \"CLEAR 40 TIME 120\") or none");
        return;
    }
    std::vector<MissionSpec> missions;
    for (size_t i = 0; i < line.tokens.size(); i += 2) {
        const auto& types = vocabulary::kMissionTypes;
        const auto type = std::find(types.begin(), types.end(), line.tokens[i]);
        MissionSpec mission;
        if (type == types.end()) {
            block.Problem(line, "missions", "unknown mission type \"" + line.tokens[i] + "\"");
            return;
        }
        // The type number is the word's position in kMissionTypes, so "GOLD" gives 2. Reordering
        // that list would change the numbers stored for existing content.
        mission.type = static_cast<int>(type - types.begin());
        if (!ParseInt(line.tokens[i + 1], mission.amount)) {
            block.Problem(line, "missions", "\"" + line.tokens[i + 1] + "\" is not a whole number");
            return;
        }
        missions.push_back(mission);
    }
    // Reached only when all pairs were good; an earlier return leaves the missions unset.
    level.missions = std::move(missions);
}

// Handles each entry by itself: a bad one is reported and skipped while the good ones around it
// are still stored, so one line can report several problems.
void ReadFaces(BlockReader& block, const Line& line, LevelSource& level) {
    if (!block.First(line)) {
        return;
    }
    if (line.tokens.empty()) {
        block.Problem(line, "faces", "needs letter=face entries (e.g. \"A=12 B=35\")");
        return;
    }
    for (const std::string& token : line.tokens) {
        int face = 0;
        // The size test comes first because the tests after it read token[1] and the text from
        // position 2. "A=12" gives slot 'A' and face 12; "A=" is too short, and "a=12" fails on
        // the lower-case letter.
        if (token.size() < 3 || token[1] != '=' || token[0] < 'A' || token[0] > 'Z' ||
            !ParseInt(token.substr(2), face)) {
            block.Problem(line, "faces", "\"" + token + "\" is not letter=face");
            continue;
        }
        // emplace does not overwrite, so the first face given for a letter stays.
        if (!level.faces.emplace(token[0], face).second) {
            block.Problem(line, "faces", std::string("letter ") + token[0] + " given twice");
        }
    }
}

// A level field line; false when the word is not a level field.
bool ReadLevelField(BlockReader& block, const Line& line, LevelSource& level, bool daily) {
    // True means the word was recognised, not that its value was good; a bad value has already
    // been reported by the block. The caller reports only words that return false.
    const std::string& word = line.word;
    if (word == "key") {
        block.Word(line, level.key);
    } else if (word == "layout") {
        block.Word(line, level.layout);
    } else if (word == "faces") {
        ReadFaces(block, line, level);
    } else if (word == "missions") {
        ReadMissions(block, line, level);
    } else if (word == "stars") {
        block.Ints(line, level.stars);
    } else if (word == "tileSet") {
        block.Ints(line, level.tileSet);
    } else if (word == "spTileSet") {
        block.Flags(line, level.spTileSet);
    } else if (word == "collection" && !daily) {
        // In a daily pack this branch is passed over, so "collection" ends in the last else and is
        // reported as an unknown field.
        block.Ints(line, level.collection);
    } else if (word == "author") {
        // Goes through a local string so that a failed line leaves the level's author unset, and
        // the file's default author can still fill it.
        std::string author;
        if (block.Text(line, author)) {
            level.author = author;
        }
    } else {
        return false;
    }
    return true;
}

std::string LevelSubject(const std::string& owner, int index) {
    return owner + ", level " + std::to_string(index);
}

// Splits a pack or daily file into its header lines and its level blocks, and reads the level blocks.
template <typename HeaderFn>
std::vector<LevelSource> ReadBlocks(const std::string& file, const std::string& text, Problems& problems, bool daily,
                                    const std::string& owner, HeaderFn&& header) {
    std::vector<LevelSource> levels;
    // Empty until the first "level" line, and so also the switch between header and levels. A
    // level block has no end mark: it runs to the next "level" line or the end of the text, and
    // header fields cannot follow it.
    std::optional<BlockReader> levelBlock;
    std::optional<std::string> defaultAuthor;
    const std::vector<Line> lines = KeywordLines(text);
    for (const Line& line : lines) {
        if (line.word == "level") {
            LevelSource level;
            level.where = SourceRef{file, line.number};
            // A level with a bad index is reported but still added, so that the field lines below
            // it are read into it and not into the level before.
            if (line.tokens.size() != 1 || !ParseInt(line.tokens.front(), level.index)) {
                problems.Add(level.where, owner, "\"level\" needs the level's index, got \"" + line.rest + "\"");
            }
            levels.push_back(std::move(level));
            // The level must be in the list first, because its index is read back from there. The
            // new reader starts with no fields seen, so each level may give the same fields again.
            levelBlock.emplace(file, LevelSubject(owner, levels.back().index), problems);
            continue;
        }
        if (!levelBlock) {
            // An author above the first level is the default for the levels of the file. It is
            // taken here, so the header callback never meets the word.
            if (line.word == "author") {
                BlockReader authorBlock(file, owner, problems);
                std::string author;
                if (authorBlock.Text(line, author)) {
                    defaultAuthor = author;
                }
                continue;
            }
            header(line);
            continue;
        }
        if (!ReadLevelField(*levelBlock, line, levels.back(), daily)) {
            levelBlock->Problem(line, "", "unknown level field \"" + line.word + "\"");
        }
    }
    // Runs after all lines are read. A level's own author wins, and with neither given the author
    // stays unset.
    for (LevelSource& level : levels) {
        if (!level.author && defaultAuthor) {
            level.author = defaultAuthor;
        }
    }
    return levels;
}

// Reports an empty value as missing. A field whose line was malformed is still empty, so it is
// reported twice: once at its own line and once here, at the place passed in.
void RequireText(Problems& problems, const SourceRef& where, const std::string& subject, const std::string& field,
                 const std::string& value) {
    if (value.empty()) {
        problems.Add(where, subject + (subject.empty() ? "field " : ", field ") + field, "missing");
    }
}

// Gives nullopt when the file cannot be opened, which callers report; an empty file gives an empty
// string instead. Binary mode leaves line ends as they are for ContentLines to handle.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

} // namespace

// Works in two passes: the first gathers the rows of each layer, the second turns them into tiles.
// They cannot be merged, because y counts from the bottom and a row's height is known only once
// the layer is complete. After a problem the tiles that could be read are still returned.
Layout ContentReader::ReadLayout(const std::string& name, const std::string& file, const std::string& text,
                                 Problems& problems) {
    Layout layout;
    layout.name = name;
    layout.where = SourceRef{file, 1};
    const std::string subject = "layout " + name;
    int originX = 0;
    int originY = 0;
    bool originSeen = false;
    // Rows of each layer in file order (top row first), with their line numbers.
    std::vector<std::vector<std::pair<int, std::string>>> layers;
    for (const auto& [number, line] : ContentLines(text)) {
        const std::vector<std::string> words = Words(line);
        if (words.front() == "origin") {
            if (originSeen || !layers.empty()) {
                problems.Add({file, number}, subject, "\"origin\" must come once, before the first layer");
            } else if (words.size() != 3 || !ParseInt(words[1], originX) || !ParseInt(words[2], originY)) {
                problems.Add({file, number}, subject, "\"origin\" needs two whole numbers, x and y");
            }
            originSeen = true;
            continue;
        }
        if (words.front() == "layer") {
            int index = -1;
            // Layers must be numbered 0, 1, 2 and so on in file order: the count of layers opened
            // so far is the index expected next.
            if (words.size() != 2 || !ParseInt(words[1], index) || index != static_cast<int>(layers.size())) {
                problems.Add({file, number}, subject,
                             "expected \"layer " + std::to_string(layers.size()) + "\", got \"" + line + "\"");
            }
            // The layer is opened even when its heading was wrong, so the rows below it are not
            // added to the layer before.
            layers.emplace_back();
            continue;
        }
        // Blanks around a row were trimmed, so indenting it shifts nothing, but a blank inside
        // splits it into several words. Empty cells have to be written as '.', also at the left
        // edge, or the columns would move.
        if (words.size() != 1 || layers.empty()) {
            problems.Add({file, number}, subject, "a row of cells must follow a \"layer\" line and hold no blanks");
            continue;
        }
        layers.back().emplace_back(number, line);
    }
    if (layers.empty()) {
        problems.Add(layout.where, subject, "holds no layer");
        return layout;
    }
    // Layer 0 sets the row count for the whole layout. Since y counts from the last row, a layer
    // with another count would not line up with the ones below it.
    const size_t rows = layers.front().size();
    for (size_t layer = 0; layer < layers.size(); ++layer) {
        const auto& rowList = layers[layer];
        if (rowList.size() != rows) {
            // A layer without rows has no line of its own to point at, so the layout's first line
            // is named.
            const int number = rowList.empty() ? layout.where.line : rowList.front().first;
            problems.Add({file, number}, subject,
                         "layer " + std::to_string(layer) + " has " + std::to_string(rowList.size()) +
                             " rows; every layer needs the " + std::to_string(rows) + " rows of layer 0");
            // The layer is left out whole: the loop below runs to the row count of layer 0 and
            // would index past the end of a shorter list.
            continue;
        }
        // The last row of a layer is y = origin y; rows above it count upwards.
        for (size_t fromBottom = 0; fromBottom < rows; ++fromBottom) {
            // With three rows, fromBottom 0 picks index 2, the last row in the file, and
            // fromBottom 2 picks index 0. This gives the bottom-up tile order that Layout states.
            const auto& [number, row] = rowList[rows - 1 - fromBottom];
            // Rows may differ in length; cells past the end of a short row are simply empty.
            for (size_t column = 0; column < row.size(); ++column) {
                const char symbol = row[column];
                if (symbol == '.') {
                    continue;
                }
                const bool known = symbol == 'o' || symbol == 'm' || symbol == 'g' || symbol == '2' || symbol == '4' ||
                                   symbol == '5' || symbol == '6' || (symbol >= 'A' && symbol <= 'Z');
                if (!known) {
                    problems.Add({file, number}, subject,
                                 std::string("unknown cell character '") + symbol + "' in column " +
                                     std::to_string(column + 1));
                    continue;
                }
                // With "origin -6 2", the fourth character of the second row from the bottom
                // becomes x = -6 + 3 = -3 and y = 2 + 1 = 3. The origin applies to all layers
                // alike.
                layout.tiles.push_back(LayoutTile{symbol, originX + static_cast<int>(column),
                                                  originY + static_cast<int>(fromBottom), static_cast<int>(layer)});
            }
        }
    }
    return layout;
}

// Goes over the text twice, first for the id alone and then for all the fields, since a problem
// above the id line must already name the pack.
PackSource ContentReader::ReadPack(const std::string& file, const std::string& text, Problems& problems) {
    PackSource pack;
    pack.where = SourceRef{file, 1};
    // The pack's id names it in every problem; find it first.
    for (const Line& line : KeywordLines(text)) {
        if (line.word == "id" && line.tokens.size() == 1) {
            pack.id = line.tokens.front();
            break;
        }
        // The header ends at the first level, so an "id" further down does not name the pack.
        // Without a usable id the file name stands in.
        if (line.word == "level") {
            break;
        }
    }
    const std::string owner = "pack " + (pack.id.empty() ? file : pack.id);
    // One reader serves all header lines, so a field given twice is noticed even with other lines
    // between. The callback below uses it by reference while ReadBlocks runs.
    BlockReader header(file, owner, problems);
    pack.levels = ReadBlocks(file, text, problems, false, owner, [&](const Line& line) {
        const std::string& word = line.word;
        std::string ignored;
        if (word == "id") {
            // The id was stored by the first pass. The line still goes through Word so that a
            // repeated id or one of several words is reported.
            header.Word(line, ignored);
        } else if (word == "key") {
            header.Word(line, pack.key);
        } else if (word == "theme") {
            header.Word(line, pack.theme);
        } else if (word == "display") {
            header.Text(line, pack.display);
        } else if (word == "needStarCount") {
            header.Int(line, pack.needStarCount);
        } else if (word == "maxBoardSize") {
            int value = 0;
            // maxBoardSize is optional, so it is set only from a good number; after a bad one it
            // stays unset instead of becoming 0.
            if (header.Int(line, value)) {
                pack.maxBoardSize = value;
            }
        } else if (word == "published") {
            header.Flag(line, pack.published);
        } else if (word == "premium") {
            header.Flag(line, pack.premium);
        } else {
            header.Problem(line, "", "unknown pack field \"" + word + "\"");
        }
    });
    RequireText(problems, pack.where, owner, "id", pack.id);
    RequireText(problems, pack.where, owner, "key", pack.key);
    RequireText(problems, pack.where, owner, "theme", pack.theme);
    RequireText(problems, pack.where, owner, "display", pack.display);
    // An unset flag and "published no" are both false, so the value cannot show whether the line
    // was there; the seen words can. The premium flag and needStarCount may be left out and then
    // keep false and 0.
    if (!header.seen.contains("published")) {
        problems.Add(pack.where, owner + ", field published", "missing");
    }
    return pack;
}

// Works as ReadPack does, with the month as the name in problems. Passing true to ReadBlocks is
// what turns "collection" lines in its levels into problems.
DailySource ContentReader::ReadDaily(const std::string& file, const std::string& text, Problems& problems) {
    DailySource daily;
    daily.where = SourceRef{file, 1};
    for (const Line& line : KeywordLines(text)) {
        if (line.word == "month" && line.tokens.size() == 1) {
            daily.month = line.tokens.front();
            break;
        }
        if (line.word == "level") {
            break;
        }
    }
    const std::string owner = "daily " + (daily.month.empty() ? file : daily.month);
    BlockReader header(file, owner, problems);
    daily.levels = ReadBlocks(file, text, problems, true, owner, [&](const Line& line) {
        const std::string& word = line.word;
        std::string ignored;
        if (word == "month") {
            header.Word(line, ignored);
        } else if (word == "key") {
            header.Word(line, daily.key);
        } else if (word == "reward") {
            // Rewards do not go through First, so the line may be repeated: each good one adds an
            // entry in file order, "coin 50" giving the kind "coin" and the amount 50. The kind is
            // not compared with kRewardTypes here.
            Reward reward;
            if (line.tokens.size() != 2 || !ParseInt(line.tokens[1], reward.amount)) {
                header.Problem(line, "reward", "needs a kind and a whole amount, got \"" + line.rest + "\"");
                return;
            }
            reward.type = line.tokens[0];
            daily.rewards.push_back(reward);
        } else {
            header.Problem(line, "", "unknown daily pack field \"" + word + "\"");
        }
    });
    RequireText(problems, daily.where, owner, "month", daily.month);
    RequireText(problems, daily.where, owner, "key", daily.key);
    return daily;
}

// Reads one outfit per line, without blocks. A line with any problem is left out whole, so the
// outfits returned have a valid category and type.
std::vector<OutfitSource> ContentReader::ReadOutfits(const std::string& file, const std::string& text,
                                                     Problems& problems) {
    std::vector<OutfitSource> outfits;
    for (const Line& line : KeywordLines(text)) {
        const SourceRef where{file, line.number};
        if (line.word != "outfit") {
            problems.Add(where, "", "unknown outfit line \"" + line.word + "\"");
            continue;
        }
        // outfit <key> <name> <category> <number> <price> <type> [<theme>]
        const auto& t = line.tokens;
        // Built before the words are counted, so that a line that is too short can still be named;
        // "?" stands for a name that is not there.
        const std::string subject = "outfit " + (t.size() >= 2 ? t[1] : std::string("?"));
        if (t.size() != 6 && t.size() != 7) {
            problems.Add(where, subject,
                         "needs key, name, category, number, price, type and, for a collection "
                         "reward, its theme");
            continue;
        }
        OutfitSource outfit;
        outfit.where = where;
        outfit.key = t[0];
        outfit.name = t[1];
        const auto category = std::find(vocabulary::kCategories.begin(), vocabulary::kCategories.end(), t[2]);
        const auto type = std::find(vocabulary::kOutfitTypes.begin(), vocabulary::kOutfitTypes.end(), t[5]);
        // The four fields are all tested before the line is given up, so one line can report
        // several problems at once.
        bool good = true;
        if (category == vocabulary::kCategories.end()) {
            problems.Add(where, subject + ", field category", "unknown category \"" + t[2] + "\"");
            good = false;
        }
        if (!ParseInt(t[3], outfit.number)) {
            problems.Add(where, subject + ", field number", "\"" + t[3] + "\" is not a whole number");
            good = false;
        }
        if (!ParseInt(t[4], outfit.price)) {
            problems.Add(where, subject + ", field price", "\"" + t[4] + "\" is not a whole number");
            good = false;
        }
        if (type == vocabulary::kOutfitTypes.end()) {
            problems.Add(where, subject + ", field type", "unknown type \"" + t[5] + "\"");
            good = false;
        }
        if (!good) {
            continue;
        }
        // As with missions, the number is the position in the vocabulary list: "bodyacc" gives 3
        // and "daily" gives 2. This waits until the words are known to be found, since a missing
        // one would give the list's size.
        outfit.category = static_cast<int>(category - vocabulary::kCategories.begin());
        outfit.type = static_cast<int>(type - vocabulary::kOutfitTypes.begin());
        // A seventh word is stored as the theme whatever the outfit's type; without it the theme
        // stays empty.
        if (t.size() == 7) {
            outfit.theme = t[6];
        }
        outfits.push_back(std::move(outfit));
    }
    return outfits;
}

// Reads the root file first, then the files it names in the order of its lines, and the layouts
// last. Packs and dailies keep that order, so moving a root line changes a pack's position.
ContentSource ContentReader::ReadFolder(const std::filesystem::path& folder, Problems& problems) {
    ContentSource source;
    const std::filesystem::path rootPath = folder / "root.txt";
    source.where = SourceRef{rootPath.string(), 0};
    const std::optional<std::string> rootText = ReadWholeFile(rootPath);
    if (!rootText) {
        problems.Add(source.where, "", "cannot read the root file");
        return source;
    }
    // Only gameData and character pass through this reader and may come once. Pack and daily lines
    // are handled outside it, because they are meant to repeat.
    BlockReader root(rootPath.string(), "", problems);
    for (const Line& line : KeywordLines(*rootText)) {
        const SourceRef where{rootPath.string(), line.number};
        if (line.word == "gameData") {
            root.Word(line, source.gameDataKey);
            continue;
        }
        if (line.word == "character") {
            root.Word(line, source.characterKey);
            continue;
        }
        if (line.word != "pack" && line.word != "daily" && line.word != "outfits") {
            problems.Add(where, "", "unknown root line \"" + line.word + "\"");
            continue;
        }
        if (line.tokens.size() != 1) {
            problems.Add(where, "", "\"" + line.word + "\" needs one file name");
            continue;
        }
        const std::filesystem::path path = folder / line.tokens.front();
        const std::optional<std::string> text = ReadWholeFile(path);
        if (!text) {
            // The problem names the root line that asked for the file, and reading goes on with
            // the next line.
            problems.Add(where, "", "cannot read \"" + path.string() + "\"");
            continue;
        }
        if (line.word == "pack") {
            source.packs.push_back(ReadPack(path.string(), *text, problems));
        } else if (line.word == "daily") {
            source.dailies.push_back(ReadDaily(path.string(), *text, problems));
        } else {
            if (!source.outfits.empty()) {
                problems.Add(where, "", "\"outfits\" given twice");
            }
            std::vector<OutfitSource> outfits = ReadOutfits(path.string(), *text, problems);
            // Appends, so outfits from an earlier "outfits" line are kept in front.
            source.outfits.insert(source.outfits.end(), outfits.begin(), outfits.end());
        }
    }
    RequireText(problems, source.where, "", "gameData", source.gameDataKey);
    RequireText(problems, source.where, "", "character", source.characterKey);

    const std::filesystem::path layoutFolder = folder / "layouts";
    std::error_code error;
    std::vector<std::filesystem::path> layoutFiles;
    // With an error code passed in, a folder that cannot be opened gives a loop of no rounds
    // instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(layoutFolder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".txt") {
            layoutFiles.push_back(entry.path());
        }
    }
    // The order in which a directory is listed is not specified; sorting makes the problems come
    // out in the same order on each run.
    std::sort(layoutFiles.begin(), layoutFiles.end());
    for (const std::filesystem::path& path : layoutFiles) {
        const std::optional<std::string> text = ReadWholeFile(path);
        if (!text) {
            problems.Add({path.string(), 0}, "", "cannot read the layout");
            continue;
        }
        // The file name without ".txt" is the layout's name and its key in the map; renaming the
        // file renames the layout.
        const std::string name = path.stem().string();
        source.layouts.emplace(name, ReadLayout(name, path.string(), *text, problems));
    }
    return source;
}

} // namespace content
