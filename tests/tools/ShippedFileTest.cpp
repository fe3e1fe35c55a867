// The shipped game data file as the game decodes it: it holds exactly what the content sources say, presence of
// every list included, and the decoded tree keeps the content rules that the screens and the board rely on. Each
// failure names the pack (daily pack or outfit), the level and the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "board_rules/Tile.h"
#include "board_rules/TileUtil.h"
#include "data/ContextPool.h"
#include "data/schema/DataBuilder.h"
#include "data/schema/DataCheck.h"
#include "data/schema/List.h"
#include "engine/storage/Mesh.h"
#include "tools/data_compiler/ContentReader.h"

using namespace content;

namespace {

// Compares the built data file with its sources and then holds the decoded tree to rules about
// packs, daily prizes, outfits, levels, lessons, keys and thumbnails. The suite reads the sources
// and decodes the file once into static members; SetUp stops a test early when either step failed,
// so the bodies can dereference the tree. A test gathers its failures in a Findings and fails at
// the end with the list, so one bad level does not hide the others. Where two lists are walked
// together, the loop runs to the shorter one and a size difference is a finding of its own.
constexpr int kClear = 0;
constexpr int kTime = 1;
constexpr int kGold = 2;
constexpr int kBabyBird = 3;
// Unlike the mission numbers above, this is a face: the value in the first two digits of a gold
// tile's record.
constexpr int kGoldFace = 99;

bool IsBird(int face) {
    return face >= 95 && face <= 98;
}
// Covers the seasons and flowers too, so a face of 36 counts as both designed and season.
bool IsDesigned(int face) {
    return face >= 1 && face <= 42;
}
bool IsSeason(int face) {
    return face >= 35 && face <= 38;
}
bool IsFlower(int face) {
    return face >= 39 && face <= 42;
}

// One tile record of the file.
struct FileTile {
    int face = 0;
    bool memory = false;
    int x = 0;
    int y = 0;
    int layer = 0;
};

// Pack levels carry IIMMXXYYLL (MM 01: face down), daily levels IIXXYYLL; nullopt for any other text.
std::optional<FileTile> ParseTile(const std::string& text, bool daily) {
    // The length tells the two formats apart, so a record of ten digits is refused in a daily
    // level and one of eight in a pack level. After this test the length is even and each
    // character is a digit, which the loop below needs for text[i + 1] and the subtraction.
    if (text.size() != (daily ? 8u : 10u) ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::vector<int> fields;
    // 0001020201 gives 0, 1, 2, 2, 1: face 0, face down, x 2, y 2, layer 1.
    for (size_t i = 0; i < text.size(); i += 2) {
        fields.push_back((text[i] - '0') * 10 + (text[i + 1] - '0'));
    }
    if (daily) {
        return FileTile{fields[0], false, fields[1], fields[2], fields[3]};
    }
    // Just 01 counts as face down; any other marker reads as face up.
    return FileTile{fields[0], fields[1] == 1, fields[2], fields[3], fields[4]};
}

// An unreadable record stays in the list as a tile with face -1, so positions in the list still
// match those in the file and the caller can report the one at fault.
std::vector<FileTile> Tiles(const Data::Level& level, bool daily) {
    std::vector<FileTile> tiles;
    for (const std::string& text : Data::Items(level.tiles)) {
        tiles.push_back(ParseTile(text, daily).value_or(FileTile{-1, false, -1, -1, -1}));
    }
    return tiles;
}

// What went wrong, line by line; shown (the first lines of it) when a test fails.
class Findings {
public:
    void Add(const std::string& subject, const std::string& message) { lines.push_back(subject + ": " + message); }
    // The message is built by the caller whether or not ok holds, so its expressions must be valid
    // in both cases.
    void Check(bool ok, const std::string& subject, const std::string& message) {
        if (!ok) {
            Add(subject, message);
        }
    }
    bool Empty() const { return lines.empty(); }
    std::string Text() const {
        std::string text = std::to_string(lines.size()) + " finding(s):";
        // The first line gives the full count; the list itself stops after 25.
        for (size_t i = 0; i < lines.size() && i < 25; ++i) {
            text += "\n  " + lines[i];
        }
        return text;
    }

private:
    std::vector<std::string> lines;
};

// The Show overloads turn values into text that Same compares and prints. This one covers numbers
// and flags; a bool comes out as 1 or 0.
template <typename T> std::string Show(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
std::string Show(const std::string& value) {
    return "\"" + value + "\"";
}
// Keeps absent apart from empty: no list shows as absent, an empty one as []. A list of flags true
// and false shows as [1 0].
template <typename T> std::string Show(const std::optional<std::vector<T>>& list) {
    if (!list) {
        return "absent";
    }
    std::string text = "[";
    for (size_t i = 0; i < list->size(); ++i) {
        // The cast hands Show a plain T, whatever operator[] of a vector<bool> returns.
        text += (i ? " " : "") + Show(static_cast<T>((*list)[i]));
    }
    return text + "]";
}

// Compares the shown text and not the values, so the two sides may differ in type, such as size_t
// and int. The file's value comes first and the sources' second; swapping them would mislabel the
// finding.
template <typename A, typename B>
void Same(Findings& findings, const std::string& subject, const std::string& field, const A& file, const B& sources) {
    const std::string a = Show(file);
    const std::string b = Show(sources);
    findings.Check(a == b, subject + ", field " + field, "file " + a + ", sources " + b);
}

// The face a layout character gives a tile: placeholders 0, gold 99, the four baby-bird blocks 98 to 95, a slot
// letter the level's designed face.
int FaceOf(char symbol, const LevelSource& level) {
    // o and m share face 0; the face-down marker that sets them apart is compared by the caller.
    const std::map<char, int> fixed = {{'o', 0}, {'m', 0}, {'g', 99}, {'2', 98}, {'4', 97}, {'5', 96}, {'6', 95}};
    const auto found = fixed.find(symbol);
    if (found != fixed.end()) {
        return found->second;
    }
    const auto designed = level.faces.find(symbol);
    // A letter the level gives no face yields -1, which no two-digit record can match, so the tile
    // is reported.
    return designed == level.faces.end() ? -1 : designed->second;
}

// Compares one level field by field. The tiles are matched by index, so the file must keep the
// layout's order and not merely hold the same set. The daily flag selects the record format for
// ParseTile.
void SameLevel(Findings& findings, const std::string& subject, const Data::Level& file, const LevelSource& level,
               const ContentSource& source, bool daily) {
    Same(findings, subject, "key", file.key, level.key);
    // An author that is absent in the sources counts as equal to an empty one in the file.
    Same(findings, subject, "author", file.author, level.author.value_or(""));
    Same(findings, subject, "index", file.index, level.index);
    Same(findings, subject, "time", file.time, 0);
    // The sources keep missions as pairs, the file as two parallel lists. Both start absent and
    // become present, though perhaps empty, when the level has a missions list, so "missions none"
    // must show as [] in the file and a level without that line as absent.
    Data::List<int> types;
    Data::List<int> amounts;
    if (level.missions) {
        types.emplace();
        amounts.emplace();
        for (const MissionSpec& mission : *level.missions) {
            types->push_back(mission.type);
            amounts->push_back(mission.amount);
        }
    }
    Same(findings, subject, "missionTypes", file.missionTypes, types);
    Same(findings, subject, "missionAmounts", file.missionAmounts, amounts);
    Same(findings, subject, "starScores", file.starScores, level.stars);
    Same(findings, subject, "tileSet", file.tileSet, level.tileSet);
    Same(findings, subject, "spTileSet", file.spTileSet, level.spTileSet);

    const auto layout = source.layouts.find(level.layout);
    if (layout == source.layouts.end()) {
        findings.Add(subject + ", field layout", "no layout " + level.layout);
        return;
    }
    const std::vector<LayoutTile>& expected = layout->second.tiles;
    findings.Check(file.tiles.has_value(), subject + ", field tiles", "absent");
    Same(findings, subject, "tile count", Data::Items(file.tiles).size(), expected.size());
    const std::vector<std::string>& texts = Data::Items(file.tiles);
    for (size_t i = 0; i < texts.size() && i < expected.size(); ++i) {
        const std::optional<FileTile> tile = ParseTile(texts[i], daily);
        const LayoutTile& want = expected[i];
        // The optional is tested first because an unreadable record gives nullopt.
        const bool same = tile && tile->face == FaceOf(want.symbol, level) && tile->memory == (want.symbol == 'm') &&
                          tile->x == want.x && tile->y == want.y && tile->layer == want.layer;
        findings.Check(same, subject + ", field tiles",
                       "tile " + std::to_string(i) + " is \"" + texts[i] + "\", the layout has '" + want.symbol +
                           "' at (" + std::to_string(want.x) + "," + std::to_string(want.y) + "," +
                           std::to_string(want.layer) + ")");
    }
}

std::string PackSubject(const Data::Package& pack) {
    return "pack " + pack.id;
}
std::string LevelSubject(const std::string& owner, size_t position) {
    return owner + ", level " + std::to_string(position);
}

class ShippedFileTest : public ::testing::Test {
protected:
    // Runs once for the suite. Failures are kept as text here and asserted in SetUp, so each test
    // reports them and stops before using the tree.
    static void SetUpTestSuite() {
        Problems problems;
        source = std::make_unique<ContentSource>(ContentReader::ReadFolder(BT_CONTENT_DIR, problems));
        readProblems = problems.Lines();
        std::ifstream file(std::filesystem::path(BT_ASSETS_DIR) / "Data.Root.MASTER.bin", std::ios::binary);
        // A file that cannot be opened gives no bytes. The extra parentheses keep this line from
        // being read as a function declaration.
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        root = DataBuilder::DecodeRoot(bytes, &decodeError);
    }
    // Static members would last until the program ends, so they are released here, the tree first
    // and the pool after it.
    static void TearDownTestSuite() {
        root.reset();
        source.reset();
        ContextPool::Reset();
    }

    // A failed ASSERT in SetUp keeps the test body from running, so the bodies use root, gameData
    // and character without a null check.
    void SetUp() override {
        ASSERT_TRUE(readProblems.empty()) << readProblems.front();
        ASSERT_NE(root, nullptr) << "Data.Root.MASTER.bin: " << decodeError;
        ASSERT_NE(root->gameData, nullptr);
        ASSERT_NE(root->character, nullptr);
    }

    static const std::vector<std::unique_ptr<Data::Package>>& Packs() { return Data::Items(root->packages); }
    static const std::vector<std::unique_ptr<Data::DailyPack>>& Dailies() { return Data::Items(root->dailyPacks); }
    static const std::vector<std::unique_ptr<Data::CharacterItem>>& Outfits() {
        return Data::Items(root->characterItems);
    }

    static std::unique_ptr<ContentSource> source;
    static std::vector<std::string> readProblems;
    static std::unique_ptr<Data::Root> root;
    static std::string decodeError;
};

std::unique_ptr<ContentSource> ShippedFileTest::source;
std::vector<std::string> ShippedFileTest::readProblems;
std::unique_ptr<Data::Root> ShippedFileTest::root;
std::string ShippedFileTest::decodeError;

TEST_F(ShippedFileTest, DecodedFileHoldsTheSources) {
    Findings findings;
    Same(findings, "game data", "key", root->gameData->key, source->gameDataKey);
    Same(findings, "character", "key", root->character->key, source->characterKey);

    Same(findings, "root", "packages", Packs().size(), source->packs.size());
    // Bounded by both lists, so a missing pack gives the size finding above and the rest is still
    // compared.
    for (size_t p = 0; p < Packs().size() && p < source->packs.size(); ++p) {
        const Data::Package& pack = *Packs()[p];
        const PackSource& want = source->packs[p];
        const std::string subject = "pack " + want.id;
        Same(findings, subject, "id", pack.id, want.id);
        Same(findings, subject, "key", pack.key, want.key);
        Same(findings, subject, "display", pack.display, want.display);
        Same(findings, subject, "needStarCount", pack.needStarCount, want.needStarCount);
        Same(findings, subject, "maxBoardSize", pack.maxBoardSize, want.maxBoardSize.value_or(0));
        Same(findings, subject, "isPublished", pack.isPublished, want.published);
        Same(findings, subject, "isPremiumPack", pack.isPremiumPack, want.premium);
        const auto& levels = Data::Items(pack.levels);
        const auto& collections = Data::Items(pack.collections);
        Same(findings, subject, "levels", levels.size(), want.levels.size());
        // The file holds one collection entry per level, beside the levels and not inside them, so
        // its count is compared with that of the levels.
        Same(findings, subject, "collections", collections.size(), want.levels.size());
        for (size_t l = 0; l < levels.size() && l < want.levels.size(); ++l) {
            SameLevel(findings, LevelSubject(subject, l), *levels[l], want.levels[l], *source, false);
        }
        for (size_t l = 0; l < collections.size() && l < want.levels.size(); ++l) {
            Same(findings, LevelSubject(subject, l), "collection", collections[l].collection,
                 want.levels[l].collection);
            Same(findings, LevelSubject(subject, l), "collection key", collections[l].key, std::string());
        }
    }

    Same(findings, "root", "dailyPacks", Dailies().size(), source->dailies.size());
    for (size_t d = 0; d < Dailies().size() && d < source->dailies.size(); ++d) {
        const Data::DailyPack& daily = *Dailies()[d];
        const DailySource& want = source->dailies[d];
        const std::string subject = "daily " + want.month;
        Same(findings, subject, "key", daily.key, want.key);
        // Both start as present lists: a pack without rewards is expected to have empty lists, not
        // absent ones, unlike the missions of a level.
        Data::List<std::string> types{std::vector<std::string>{}};
        Data::List<int> amounts{std::vector<int>{}};
        for (const Reward& reward : want.rewards) {
            types->push_back(reward.type);
            amounts->push_back(reward.amount);
        }
        Same(findings, subject, "rewardTypes", daily.rewardTypes, types);
        Same(findings, subject, "rewardAmounts", daily.rewardAmounts, amounts);
        const auto& levels = Data::Items(daily.levels);
        Same(findings, subject, "levels", levels.size(), want.levels.size());
        for (size_t l = 0; l < levels.size() && l < want.levels.size(); ++l) {
            SameLevel(findings, LevelSubject(subject, l), *levels[l], want.levels[l], *source, true);
        }
    }

    Same(findings, "root", "characterItems", Outfits().size(), source->outfits.size());
    for (size_t i = 0; i < Outfits().size() && i < source->outfits.size(); ++i) {
        const Data::CharacterItem& item = *Outfits()[i];
        const OutfitSource& want = source->outfits[i];
        const std::string subject = "outfit " + want.name;
        Same(findings, subject, "key", item.key, want.key);
        Same(findings, subject, "name", item.name, want.name);
        Same(findings, subject, "category", item.category, want.category);
        Same(findings, subject, "number", item.number, want.number);
        Same(findings, subject, "price", item.price, want.price);
        Same(findings, subject, "type", item.type, want.type);
    }
    EXPECT_TRUE(findings.Empty()) << findings.Text();
    // The game's own start-up check accepts the file as well.
    const std::vector<std::string> startup = DataCheck::Problems(*root);
    // front() is evaluated only when the expectation fails, which means there is at least one
    // entry.
    EXPECT_TRUE(startup.empty()) << startup.front();
}

TEST_F(ShippedFileTest, PacksThemesIdsAndCollections) {
    const std::vector<std::string> themes = {"Green",    "Fruity", "Blossom", "Beach", "Firefly",
                                             "Tropical", "Maple",  "Winter",  "Lotus", "Magical"};
    // themes[p] is indexed below with the position of a pack, so the counts must agree first.
    ASSERT_EQ(Packs().size(), themes.size());
    Findings findings;
    std::set<std::string> ids;
    std::set<std::string> clearNames;
    for (size_t p = 0; p < Packs().size(); ++p) {
        const Data::Package& pack = *Packs()[p];
        const std::string subject = PackSubject(pack);
        // The theme lives in the sources; the decoded pack is tied to them by its id.
        findings.Check(p < source->packs.size() && source->packs[p].theme == themes[p] &&
                           source->packs[p].id == pack.id,
                       subject + ", field theme", "pack " + std::to_string(p) + " is not " + themes[p]);
        findings.Check(pack.isPublished, subject + ", field isPublished", "not published");
        // A letter at the end keeps id + level number unambiguous: ids a and a1 would give
        // Cleara12 for level 12 of the one and level 2 of the other. The cast is needed because
        // isalpha is undefined for negative char values.
        findings.Check(!pack.id.empty() && std::isalpha(static_cast<unsigned char>(pack.id.back())),
                       subject + ", field id", "does not end in a letter");
        findings.Check(ids.insert(pack.id).second, subject + ", field id", "used twice");
        const auto& levels = Data::Items(pack.levels);
        const auto& collections = Data::Items(pack.collections);
        findings.Check(levels.size() == 60, subject + ", field levels", std::to_string(levels.size()) + " levels");
        findings.Check(collections.size() == levels.size(), subject + ", field collections",
                       std::to_string(collections.size()) + " entries");
        std::set<int> collected;
        for (size_t l = 0; l < levels.size(); ++l) {
            const std::string level = LevelSubject(subject, l);
            findings.Check(levels[l]->index == static_cast<int>(l), level + ", field index",
                           std::to_string(levels[l]->index));
            findings.Check(clearNames.insert("Clear" + pack.id + std::to_string(levels[l]->index)).second,
                           level + ", field id", "\"Clear\" + id + level collides");
            if (l >= collections.size()) {
                continue;
            }
            const Data::List<int>& pieces = collections[l].collection;
            // One to three pieces with ids from 0 to 3; 0 is allowed here but is not among the
            // pieces the pack must give, checked after the loop. The order of the conditions
            // matters, as pieces may be absent.
            const bool fits = pieces && !pieces->empty() && pieces->size() <= 3 &&
                              std::all_of(pieces->begin(), pieces->end(), [](int id) { return id >= 0 && id <= 3; });
            findings.Check(fits, level + ", field collection", Show(pieces));
            collected.insert(Data::Items(pieces).begin(), Data::Items(pieces).end());
        }
        // Across its levels a pack has to give pieces 1, 2 and 3 at least once; repeats are fine
        // because the set drops them.
        for (int id : {1, 2, 3}) {
            findings.Check(collected.count(id) == 1, subject + ", field collection",
                           "no level gives piece " + std::to_string(id));
        }
    }
    EXPECT_TRUE(findings.Empty()) << findings.Text();
}

TEST_F(ShippedFileTest, DailyPacksAndTheirPrizes) {
    struct Month {
        std::string name;
        int days;
    };
    // The order the daily packs must have, starting with August; February has 28 levels, with none
    // for a leap day.
    const std::vector<Month> months = {{"August", 31},   {"September", 30}, {"October", 31},  {"November", 30},
                                       {"December", 31}, {"January", 31},   {"February", 28}, {"March", 31},
                                       {"April", 30},    {"May", 31},       {"June", 30},     {"July", 31}};
    ASSERT_EQ(Dailies().size(), months.size());
    std::map<int, std::string> dailyOutfits; // category x 100 + number -> name
    for (const auto& item : Outfits()) {
        if (item->type == 2) {
            // The number a cloth reward uses as its amount: 203 means category 2, number 3. This
            // works while numbers stay below 100, which the outfit test checks.
            dailyOutfits[item->category * 100 + item->number] = item->name;
        }
    }
    Findings findings;
    std::map<int, int> prized; // outfit -> months that give it
    for (size_t d = 0; d < Dailies().size(); ++d) {
        const Data::DailyPack& daily = *Dailies()[d];
        const std::string subject = "daily " + months[d].name;
        findings.Check(d < source->dailies.size() && source->dailies[d].month == months[d].name &&
                           source->dailies[d].key == daily.key,
                       subject + ", field key", "daily pack " + std::to_string(d) + " is not " + months[d].name);
        const auto& levels = Data::Items(daily.levels);
        findings.Check(static_cast<int>(levels.size()) == months[d].days, subject + ", field levels",
                       std::to_string(levels.size()) + " levels");
        for (size_t l = 0; l < levels.size(); ++l) {
            findings.Check(levels[l]->index == static_cast<int>(l), LevelSubject(subject, l) + ", field index",
                           std::to_string(levels[l]->index));
        }
        const auto& types = Data::Items(daily.rewardTypes);
        const auto& amounts = Data::Items(daily.rewardAmounts);
        findings.Check(types.size() == 3 && amounts.size() == 3, subject + ", field rewardTypes",
                       std::to_string(types.size()) + " prizes, " + std::to_string(amounts.size()) + " amounts");
        findings.Check(std::count(types.begin(), types.end(), "cloth") <= 1, subject + ", field rewardTypes",
                       "more than one cloth");
        for (size_t r = 0; r < types.size() && r < amounts.size(); ++r) {
            // For a cloth the amount names an outfit and is no quantity; for other kinds it is a
            // quantity and has to be above zero.
            if (types[r] == "cloth") {
                findings.Check(dailyOutfits.count(amounts[r]) == 1, subject + ", field rewardAmounts",
                               "cloth " + std::to_string(amounts[r]) + " is no daily-prize outfit");
                ++prized[amounts[r]];
            } else {
                findings.Check(amounts[r] > 0, subject + ", field rewardAmounts", types[r] + " of nothing");
            }
        }
    }
    // Operator [] adds a 0 for an outfit no month gave, so a forgotten prize is found as well as
    // one given twice.
    for (const auto& [number, name] : dailyOutfits) {
        findings.Check(prized[number] == 1, "outfit " + name + ", field type",
                       "the prize of " + std::to_string(prized[number]) + " months");
    }
    EXPECT_TRUE(findings.Empty()) << findings.Text();
}

TEST_F(ShippedFileTest, OutfitsOfTheCloset) {
    // The names the closet draws and places, by category: head, face, body, body accessory, set.
    const std::vector<std::set<std::string>> closet = {
        {"cap", "schoolribbon", "witchhat", "afro", "applehat", "swimminghat", "hibiscus", "fedora", "ribbon",
         "beachhat", "santahat", "mushroom", "flowerband"},
        {"cheekstar", "heartglasses", "mustache", "sunglasses", "blusher", "rudolph", "glasses", "snorkelmask"},
        {"sweater", "seekout", "wintercoat", "witch", "tshirt", "schooluniform", "hawaiian", "tailcoat", "aloha",
         "swimmingsuit", "fairywing"},
        {"ball", "flowerbag", "pack", "tube", "beachbag", "acorn", "cristalball"},
        {"ghostcostume", "turkey"},
    };
    const std::set<std::string> analytics = {"cap", "mustache", "tshirt", "ball", "ghostcostume"};
    std::map<std::string, std::string> themeOf; // outfit key -> the theme whose pack rewards it
    for (const OutfitSource& outfit : source->outfits) {
        themeOf[outfit.key] = outfit.theme;
    }

    Findings findings;
    // One set of names for each closet category, filled from the file and compared as a whole
    // later, so both a missing and an extra name show up.
    std::vector<std::set<std::string>> names(closet.size());
    std::set<std::string> allNames;
    std::set<int> numbers;
    std::map<std::string, int> rewardsOfTheme;
    for (const auto& item : Outfits()) {
        const std::string subject = "outfit " + item->name;
        // Guards the index below; an outfit with an unknown category is reported and then left out
        // of the name sets.
        const bool known = item->category >= 0 && item->category < static_cast<int>(closet.size());
        findings.Check(known, subject + ", field category", std::to_string(item->category));
        if (known) {
            names[static_cast<size_t>(item->category)].insert(item->name);
        }
        findings.Check(allNames.insert(item->name).second, subject + ", field name", "used twice");
        // With two digits at most, category x 100 + number is unique: number 100 in category 0
        // would be the same as number 0 in category 1.
        findings.Check(item->number >= 0 && item->number <= 99, subject + ", field number",
                       std::to_string(item->number));
        findings.Check(numbers.insert(item->category * 100 + item->number).second, subject + ", field number",
                       "used twice in its category");
        findings.Check(item->type >= 0 && item->type <= 2, subject + ", field type", std::to_string(item->type));
        // Holds in both directions: a buyable outfit needs a price above zero, and one that is not
        // buyable must not have such a price.
        findings.Check(item->IsBuyable() == (item->price > 0), subject + ", field price",
                       std::to_string(item->price) + " for type " + std::to_string(item->type));
        if (item->category == 0 && item->number == 1) {
            findings.Check(item->IsBuyable() && item->price == 1, subject + ", field price", "head 1 sells for 1");
        }
        if (analytics.count(item->name) == 1) {
            findings.Check(item->IsBuyable(), subject + ", field type", "the purchase analytics name it");
        }
        if (item->IsCollection()) {
            ++rewardsOfTheme[themeOf[item->key]];
        }
    }
    for (size_t c = 0; c < closet.size(); ++c) {
        findings.Check(names[c] == closet[c], "outfits, category " + std::to_string(c) + ", field name",
                       "not the closet's names");
    }
    findings.Check(!Outfits().empty() && Outfits().front()->category == 0, "outfits, field category",
                   "the list starts with the head accessories");
    // Reading rewardsOfTheme[theme] adds a 0 for a pack without an outfit, so it is found here. It
    // also means the map holds each pack's theme once this loop is done, and the size comparison
    // after it then finds a theme that belongs to no pack. The two must stay in this order.
    for (size_t p = 0; p < source->packs.size(); ++p) {
        const std::string& theme = source->packs[p].theme;
        findings.Check(rewardsOfTheme[theme] == 1, "pack " + source->packs[p].id + ", field theme",
                       std::to_string(rewardsOfTheme[theme]) + " collection outfits for " + theme);
    }
    findings.Check(rewardsOfTheme.size() == source->packs.size(), "outfits, field type",
                   "a collection outfit rewards no pack");
    EXPECT_TRUE(findings.Empty()) << findings.Text();
}

TEST_F(ShippedFileTest, LevelsFitTheScreenAndTheirGoalsCanBeReached) {
    Findings findings;
    // Occurrences of each special tile and mission over the whole content: each one must be used.
    std::map<std::string, int> used;
    // Checks one level and returns its number of tiles, which the pack loop uses for the largest
    // level. It adds to used as it goes, so the totals are complete after both the pack and the
    // daily loop.
    auto checkLevel = [&](const std::string& subject, const Data::Level& level, bool daily) {
        const std::vector<FileTile> tiles = Tiles(level, daily);
        // Coordinates have two digits, 0 to 99, so 100 and -1 lie outside and the first readable
        // tile replaces them. For an empty level they stay, the span comes out negative and
        // passes, and it is the tile count check that reports the level.
        int minX = 100, maxX = -1, minY = 100, maxY = -1, gold = 0, birds = 0;
        for (size_t i = 0; i < tiles.size(); ++i) {
            const FileTile& tile = tiles[i];
            findings.Check(tile.face >= 0, subject + ", field tiles", "unreadable tile " + std::to_string(i));
            minX = std::min(minX, tile.x);
            maxX = std::max(maxX, tile.x);
            minY = std::min(minY, tile.y);
            maxY = std::max(maxY, tile.y);
            gold += tile.face == kGoldFace ? 1 : 0;
            birds += IsBird(tile.face) ? 1 : 0;
            used["memory tiles"] += tile.memory ? 1 : 0;
            used["seasons"] += IsSeason(tile.face) ? 1 : 0;
            used["flowers"] += IsFlower(tile.face) ? 1 : 0;
        }
        used["gold tiles"] += gold;
        used["baby-bird blocks"] += birds;
        findings.Check(!tiles.empty() && tiles.size() <= 144, subject + ", field tiles",
                       std::to_string(tiles.size()) + " tiles");
        // Both ends count: tiles from x 2 to x 14 span 14 - 2 + 1 = 13, the widest that passes.
        findings.Check(maxX - minX + 1 <= 13 && maxY - minY + 1 <= 14, subject + ", field tiles",
                       "spans " + std::to_string(maxX - minX + 1) + " x " + std::to_string(maxY - minY + 1) +
                           " ground cells");
        findings.Check(gold % 2 == 0, subject + ", field tiles", std::to_string(gold) + " gold tiles");

        const Data::List<int>& types = level.missionTypes;
        const Data::List<int>& amounts = level.missionAmounts;
        // Missions are two parallel lists, so they must be both present or both absent, and
        // equally long.
        findings.Check(types.has_value() == amounts.has_value() &&
                           Data::Items(types).size() == Data::Items(amounts).size(),
                       subject + ", field missionAmounts", Show(types) + " with " + Show(amounts));
        int times = 0;
        std::map<int, int> amountOf;
        for (size_t m = 0; m < Data::Items(types).size(); ++m) {
            const int type = (*types)[m];
            // A mission without an amount gets 0, which the next check refuses.
            const int amount = m < Data::Items(amounts).size() ? (*amounts)[m] : 0;
            findings.Check(type >= kClear && type <= kBabyBird && amount > 0, subject + ", field missionTypes",
                           "mission " + std::to_string(type) + " of " + std::to_string(amount));
            // The first two missions may be of any kind; from the third on it has to be TIME.
            findings.Check(m < 2 || type == kTime, subject + ", field missionTypes",
                           "mission " + std::to_string(m) + " is not TIME");
            times += type == kTime ? 1 : 0;
            amountOf[type] = amount;
        }
        used["TIME missions"] += times;
        findings.Check(times <= 1, subject + ", field missionTypes", std::to_string(times) + " TIME missions");
        // A goal tile asks for its mission, and the mission asks for no more than the board holds.
        for (const auto& [type, name, count] : {std::tuple(kGold, "GOLD", gold), {kBabyBird, "BABYBIRD", birds}}) {
            // A board with 4 gold tiles needs a GOLD mission of at most 4: GOLD 2 passes, GOLD 6
            // and no mission do not, and neither does a GOLD mission on a board without gold
            // tiles.
            const auto mission = amountOf.find(type);
            const int amount = mission == amountOf.end() ? 0 : mission->second;
            findings.Check((count > 0) == (mission != amountOf.end()) && amount <= count,
                           subject + ", field missionTypes",
                           std::to_string(count) + " goal tiles, " + name + " " + std::to_string(amount));
        }

        const std::vector<int>& stars = Data::Items(level.starScores);
        // The size is tested first because the indexes rely on it. Equal neighbours fail as well:
        // 10 20 20 is refused.
        findings.Check(stars.size() == 3 && stars[0] > 0 && stars[0] < stars[1] && stars[1] < stars[2],
                       subject + ", field starScores", Show(level.starScores));
        return static_cast<int>(tiles.size());
    };

    std::vector<int> largest;
    for (const auto& pack : Packs()) {
        const auto& levels = Data::Items(pack->levels);
        largest.push_back(0);
        for (size_t l = 0; l < levels.size(); ++l) {
            largest.back() =
                std::max(largest.back(), checkLevel(LevelSubject(PackSubject(*pack), l), *levels[l], false));
        }
    }
    for (const auto& daily : Dailies()) {
        const auto& levels = Data::Items(daily->levels);
        for (size_t l = 0; l < levels.size(); ++l) {
            // Daily records carry no face-down marker: one of pack length reads as unreadable.
            checkLevel(LevelSubject("daily " + daily->key, l), *levels[l], true);
        }
    }
    // The largest level may stay the same from pack to pack but not shrink.
    for (size_t p = 1; p < largest.size(); ++p) {
        findings.Check(largest[p] >= largest[p - 1], PackSubject(*Packs()[p]) + ", field levels",
                       "largest level " + std::to_string(largest[p]) + " after " + std::to_string(largest[p - 1]));
    }
    // Starts at the second last pack; the condition avoids a wrap-around of the unsigned
    // subtraction with fewer than two packs. These last packs must reach the 144 tiles that
    // checkLevel allows at most.
    for (size_t p = largest.size() >= 2 ? largest.size() - 2 : 0; p < largest.size(); ++p) {
        findings.Check(largest[p] == 144, PackSubject(*Packs()[p]) + ", field levels",
                       "largest level " + std::to_string(largest[p]) + " tiles");
    }
    // A kind that did not occur has the count 0, and the names must be spelled as in checkLevel to
    // find their counts.
    for (const char* kind : {"memory tiles", "seasons", "flowers", "gold tiles", "baby-bird blocks", "TIME missions"}) {
        findings.Check(used[kind] > 0, "levels", std::string("no ") + kind);
    }
    EXPECT_TRUE(findings.Empty()) << findings.Text();
}

TEST_F(ShippedFileTest, LessonsOfTheFirstPackShowWhatTheyPointAt) {
    struct Cell {
        int x, y, layer;
    };
    // Two cells that a lesson points at together, with the kind of face both must show.
    struct Pair {
        Cell a, b;
        bool (*kind)(int);
        std::vector<Cell> takenFirst; // the lesson's earlier pair, gone when this one is shown
        bool looksDifferent = false;  // the lesson says the two look different: two faces that pair
    };
    // The level counts from 0. A lesson without pairs still goes through the checks on each
    // record: no placeholder and no face-down tile.
    struct Lesson {
        int level;
        std::vector<Pair> pairs;
        std::vector<Cell> birdAmong; // one of these holds a baby bird
        std::vector<Cell> gold;      // gold tiles
        int mission = -1;            // a mission the lesson needs
    };
    // Lesson 1's 'Bamboo' tiles are flowers (the bamboo among them), which pair with any flower.
    const Cell first0a{7, 20, 0}, first0b{13, 20, 0}, flower1a{9, 13, 1}, flower1b{13, 13, 1};
    // In level 0 the second pair, at (6,16,1) and (14,16,1), is checked after the first one, at
    // (7,20,0) and (13,20,0), has been taken, as takenFirst says. Levels 3, 6 and 9 list nothing,
    // yet must have fixed faces throughout.
    const std::vector<Lesson> lessons = {
        {0, {{first0a, first0b, IsDesigned, {}}, {{6, 16, 1}, {14, 16, 1}, IsDesigned, {first0a, first0b}}}, {}, {}},
        {1,
         {{flower1a, flower1b, IsFlower, {}, true}, {{6, 13, 0}, {16, 13, 0}, IsSeason, {flower1a, flower1b}, true}},
         {},
         {}},
        {3, {}, {}, {}},
        {4,
         {{{8, 13, 1}, {12, 13, 1}, IsDesigned, {}}},
         {{6, 13, 0}, {10, 16, 0}, {14, 13, 0}, {10, 10, 0}, {10, 13, 1}},
         {},
         kBabyBird},
        {6, {}, {}, {}},
        {9, {}, {}, {}},
        {11, {}, {}, {}, kTime},
        {12, {}, {}, {}, kTime},
        {17, {}, {}, {{10, 15, 0}, {10, 13, 0}}, kGold},
    };
    const auto& levels = Data::Items(Packs().front()->levels);
    Findings findings;
    for (const Lesson& lesson : lessons) {
        ASSERT_LT(static_cast<size_t>(lesson.level), levels.size());
        const Data::Level& level = *levels[static_cast<size_t>(lesson.level)];
        const std::string subject = LevelSubject(PackSubject(*Packs().front()), static_cast<size_t>(lesson.level));
        const std::vector<FileTile> records = Tiles(level, false);
        // owned keeps the tiles alive while board holds the plain pointers the TileUtil functions
        // take; the tiles do not move when the vector grows, so the pointers stay valid.
        std::vector<std::unique_ptr<::Tile>> owned;
        std::vector<::Tile*> board;
        for (const FileTile& record : records) {
            // A lesson points at known faces, so its tiles need faces fixed in the file, where 0
            // is the placeholder.
            findings.Check(record.face != 0, subject + ", field tiles", "a placeholder");
            findings.Check(!record.memory, subject + ", field tiles", "a face-down tile");
            owned.push_back(std::make_unique<::Tile>());
            owned.back()->Init(record.face, Point(record.x, record.y), record.layer, nullptr);
            board.push_back(owned.back().get());
        }
        // Gives the tile whose ground position is exactly the cell. A tile found for that position
        // but with a different ground counts as none, and the callers must expect a null pointer.
        auto at = [&](const Cell& cell) -> ::Tile* {
            ::Tile* tile = TileUtil::GetTileWithPos(board, cell.layer, Point(cell.x, cell.y));
            return tile != nullptr && tile->Ground() == Point(cell.x, cell.y) ? tile : nullptr;
        };
        auto cellText = [](const Cell& c) {
            return "(" + std::to_string(c.x) + "," + std::to_string(c.y) + "," + std::to_string(c.layer) + ")";
        };
        for (const Pair& pair : lesson.pairs) {
            ::Tile* a = at(pair.a);
            ::Tile* b = at(pair.b);
            const std::string where = cellText(pair.a) + "/" + cellText(pair.b);
            // Both tiles are dereferenced below, so the pair ends here with a finding.
            if (a == nullptr || b == nullptr) {
                findings.Add(subject + ", field tiles", "no tile at " + where);
                continue;
            }
            // With looksDifferent set, equal faces fail although they are partners: flowers 39 and
            // 40 pass, 39 and 39 do not.
            findings.Check(pair.kind(a->ImageIndex()) && pair.kind(b->ImageIndex()) && TileUtil::IsPartner(*a, *b) &&
                               (!pair.looksDifferent || a->ImageIndex() != b->ImageIndex()),
                           subject + ", field tiles",
                           where + " shows " + std::to_string(a->ImageIndex()) + " and " +
                               std::to_string(b->ImageIndex()));
            // The earlier pair has to be marked as matched before the two are tested, because
            // IsTileMatchable is given the whole board. The mark stays on the board for the pairs
            // that follow. A cell with no tile is passed over.
            for (const Cell& cell : pair.takenFirst) {
                if (::Tile* gone = at(cell)) {
                    gone->ForceMatched();
                }
            }
            findings.Check(TileUtil::IsTileMatchable(board, *a) && TileUtil::IsTileMatchable(board, *b),
                           subject + ", field tiles", where + " is not free when its step is shown");
        }
        if (!lesson.birdAmong.empty()) {
            findings.Check(std::any_of(lesson.birdAmong.begin(), lesson.birdAmong.end(),
                                       [&](const Cell& cell) { return at(cell) && IsBird(at(cell)->ImageIndex()); }),
                           subject + ", field tiles", "no baby bird among the lesson's cells");
        }
        for (const Cell& cell : lesson.gold) {
            findings.Check(at(cell) && at(cell)->ImageIndex() == kGoldFace, subject + ", field tiles",
                           "no gold tile at " + cellText(cell));
        }
        // A value of -1 means the lesson asks for no mission; otherwise it must occur exactly
        // once.
        if (lesson.mission >= 0) {
            const auto& types = Data::Items(level.missionTypes);
            findings.Check(std::count(types.begin(), types.end(), lesson.mission) == 1,
                           subject + ", field missionTypes", "no mission " + std::to_string(lesson.mission));
        }
    }
    EXPECT_TRUE(findings.Empty()) << findings.Text();
}

// Gathers the keys of the whole tree with the name of their owner, then checks them in one pass,
// so a key shared by, say, a level and an outfit is found too.
TEST_F(ShippedFileTest, HolderKeysAreUnique) {
    std::vector<std::pair<std::string, std::string>> keys = {{"game data", root->gameData->key},
                                                             {"character", root->character->key}};
    for (const auto& pack : Packs()) {
        keys.emplace_back(PackSubject(*pack), pack->key);
        const auto& levels = Data::Items(pack->levels);
        for (size_t l = 0; l < levels.size(); ++l) {
            keys.emplace_back(LevelSubject(PackSubject(*pack), l), levels[l]->key);
        }
    }
    for (const auto& daily : Dailies()) {
        keys.emplace_back("daily " + daily->key, daily->key);
        const auto& levels = Data::Items(daily->levels);
        for (size_t l = 0; l < levels.size(); ++l) {
            keys.emplace_back(LevelSubject("daily " + daily->key, l), levels[l]->key);
        }
    }
    for (const auto& item : Outfits()) {
        keys.emplace_back("outfit " + item->name, item->key);
    }
    Findings findings;
    std::set<std::string> seen;
    // rfind with position 0 looks at the start alone, so the check below asks for the REC_ prefix.
    for (const auto& [subject, key] : keys) {
        // The wallet's own key lives in the same preference store.
        findings.Check(key.rfind("REC_", 0) == 0 && key != "wallet_info", subject + ", field key", Show(key));
        findings.Check(seen.insert(key).second, subject + ", field key", Show(key) + " used twice");
    }
    EXPECT_TRUE(findings.Empty()) << findings.Text();
}

TEST_F(ShippedFileTest, OneReadableThumbnailPerPackLevel) {
    const std::filesystem::path folder = std::filesystem::path(BT_ASSETS_DIR) / "thumb" / "MASTER";
    Findings findings;
    size_t expected = 0;
    for (size_t p = 0; p < Packs().size(); ++p) {
        const auto& levels = Data::Items(Packs()[p]->levels);
        // expected is counted in the loop header, so it also grows when the body skips ahead with
        // continue.
        for (size_t l = 0; l < levels.size(); ++l, ++expected) {
            const std::string name = "lv_thumb_" + std::to_string(p) + "_" + std::to_string(l);
            std::ifstream file(folder / (name + ".mesh"), std::ios::binary);
            const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                                  std::istreambuf_iterator<char>());
            std::string error;
            const std::optional<engine::Mesh> mesh = engine::Mesh::FromBytes(bytes, &error);
            const std::string subject = LevelSubject(PackSubject(*Packs()[p]), l) + ", field thumbnail";
            if (!mesh) {
                // The stream is still good after the read, as the iterators work on its buffer, so
                // it tells a file that did not open from one that did not decode.
                findings.Add(subject, name + ": " + (file ? error : "missing"));
                continue;
            }
            // A quad (two triangles) per tile.
            const size_t tiles = Data::Items(levels[l]->tiles).size();
            // Four corners and six triangle indexes per tile: 144 tiles give 576 and 864.
            findings.Check(mesh->positions.size() == 4 * tiles && mesh->triangles.size() == 6 * tiles, subject,
                           std::to_string(mesh->positions.size()) + " corners for " + std::to_string(tiles) + " tiles");
        }
    }
    // The loop above looks for expected names; counting the files in the folder also finds a
    // thumbnail that belongs to no level.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files += entry.path().filename().string().rfind("lv_thumb_", 0) == 0 ? 1 : 0;
    }
    findings.Check(files == expected, "thumbnails",
                   std::to_string(files) + " files for " + std::to_string(expected) + " pack levels");
    EXPECT_TRUE(findings.Empty()) << findings.Text();
}

} // namespace
