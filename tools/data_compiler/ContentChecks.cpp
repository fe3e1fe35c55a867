/*
 * Checks the whole content source against the game's rules and adds a problem for each breach,
 * going on after a failure wherever later checks still make sense. Check runs one Checker, which
 * goes through keys, outfits, packs and daily packs. Pack and daily levels share CheckLevel, which
 * turns a level and its layout into tile records and asks a FreeBoard built from them which tiles
 * overlap, touch or are free. The first pack's lesson levels get further checks of the exact
 * cells, faces and scores they rely on. Checks that need a layout, a tile or a cell are skipped
 * once its absence has been reported.
 */
#include "tools/data_compiler/ContentChecks.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "board_rules/TileUtil.h"
#include "tools/data_compiler/LevelTiles.h"

namespace content {

namespace {

// These are the values of MissionSpec::type. The same number picks the mission's name out of
// vocabulary::kMissionTypes, so the two must stay in the same order.
constexpr int kClear = 0;
constexpr int kTime = 1;
constexpr int kGold = 2;
constexpr int kBabyBird = 3;

// The names the closet draws, by category (head, face, body, body accessory, set).
const std::vector<std::vector<std::string>> kClosetNames = {
    {"cap", "schoolribbon", "witchhat", "afro", "applehat", "swimminghat", "hibiscus", "fedora", "ribbon", "beachhat",
     "santahat", "mushroom", "flowerband"},
    {"cheekstar", "heartglasses", "mustache", "sunglasses", "blusher", "rudolph", "glasses", "snorkelmask"},
    {"sweater", "seekout", "wintercoat", "witch", "tshirt", "schooluniform", "hawaiian", "tailcoat", "aloha",
     "swimmingsuit", "fairywing"},
    {"ball", "flowerbag", "pack", "tube", "beachbag", "acorn", "cristalball"},
    {"ghostcostume", "turkey"},
};
// Outfits that the purchase analytics name: they must be on sale.
const std::vector<std::string> kAnalyticsOutfits = {"cap", "mustache", "tshirt", "ball", "ghostcostume"};

// Used to quote a list in a message: 10, 20 and 30 become "10 20 30", and an empty list becomes an
// empty text.
std::string Join(const std::vector<int>& values) {
    std::string text;
    for (int value : values) {
        if (!text.empty()) {
            text += ' ';
        }
        text += std::to_string(value);
    }
    return text;
}

std::string CellText(int x, int y, int layer) {
    return "(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(layer) + ")";
}

std::string CellText(const TileRecord& tile) {
    return CellText(tile.x, tile.y, tile.layer);
}

// The face ranges adjoin without overlapping: normal faces 1 to 34, seasons 35 to 38, flowers 39
// to 42. A face of 0 is a placeholder, which none of these tests accepts.
bool IsNormalFace(int face) {
    return face >= 1 && face <= 34;
}
bool IsSeason(int face) {
    return face >= 35 && face <= 38;
}
bool IsFlower(int face) {
    return face >= 39 && face <= 42;
}
bool IsBird(int face) {
    return face >= 95 && face <= 98;
}
// Covers normal faces, seasons and flowers together. Gold and baby birds stay outside, since the
// layout sets them and not the level's face table. A change to one of the three ranges has to be
// carried over here.
bool IsDesigned(int face) {
    return face >= 1 && face <= 42;
}

// A board of the level's tiles with the free-tile rule, and removal of tiles to ask what is free afterwards.
class FreeBoard {
public:
    // The tiles are owned by one vector and used through raw pointers in the other, because
    // TileUtil takes plain pointers. Callers use one index for both their records and this board,
    // so MakeBoard has to keep the order of the records.
    explicit FreeBoard(const std::vector<TileRecord>& records) : owned(LevelTiles::MakeBoard(records)) {
        for (const auto& tile : owned) {
            tiles.push_back(tile.get());
        }
    }

    // A tile taken off with Remove is not free, whatever lies around it. For the others the game's
    // own rule decides, so the checks and the game can't disagree about what is free.
    bool IsFree(size_t index) const {
        return tiles[index]->State() != Tile::TileState::MATCHED && TileUtil::IsTileMatchable(tiles, *tiles[index]);
    }
    // The tile is only marked as matched and stays in the vector, so the indexes of the other
    // tiles remain valid.
    void Remove(size_t index) { tiles[index]->ForceMatched(); }
    // The game's pair rule on two tiles' faces (same face for normal tiles, same kind for the others).
    bool Pairs(size_t a, size_t b) const { return TileUtil::IsPartner(*tiles[a], *tiles[b]); }
    size_t Count() const { return tiles.size(); }
    bool Below(size_t index) const { return TileUtil::HasBelowTiles(tiles, *tiles[index]); }
    // A same-layer tile touches the left or the right side.
    bool Beside(size_t index) const {
        // Looks at the columns just outside the tile, on each row the tile takes up. A tile at
        // ground cell (10,13) with a BoundScale of 2 looks at columns 9 and 12 on rows 13 and 14,
        // so a neighbour shifted by half a tile is found too.
        const Tile& tile = *tiles[index];
        for (int row = 0; row < tile.BoundScale(); ++row) {
            for (int column : {tile.Ground().x - 1, tile.Ground().x + tile.BoundScale()}) {
                if (TileUtil::GetTileWithPos(tiles, tile.LayerIndex(), Point(column, tile.Ground().y + row)) !=
                    nullptr) {
                    return true;
                }
            }
        }
        return false;
    }
    // Any higher layer counts, not only the next one, so a tile two layers up that overlaps this
    // one covers it as well.
    bool Covered(size_t index) const {
        for (const Tile* other : tiles) {
            if (other->LayerIndex() > tiles[index]->LayerIndex() && other->Overlaps(*tiles[index])) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::unique_ptr<Tile>> owned;
    std::vector<Tile*> tiles;
};

// Holds the rules as one group of methods per kind of content. It keeps references to the source,
// the rules and the problem list, so these must outlive it; the only state of its own is the table
// of keys seen so far.
class Checker {
public:
    Checker(const ContentSource& content, const ContentRules& contentRules, Problems& problemList)
        : source(content), rules(contentRules), problems(problemList) {}

    // No step needs an earlier one to have passed. Their order only decides the order in which
    // problems are added.
    void Run() {
        CheckKeys();
        CheckOutfits();
        CheckPacks();
        CheckDailies();
    }

private:
    // Remembers who used a key first, so that a later clash can point to that place by file and
    // line.
    struct KeyUse {
        SourceRef where;
        std::string subject;
    };

    void Add(const SourceRef& where, const std::string& subject, const std::string& message) {
        problems.Add(where, subject, message);
    }

    // ---- holder keys ----------------------------------------------------------------------------------

    void UseKey(const std::string& key, const SourceRef& where, const std::string& subject) {
        if (key.empty()) {
            return; // reported as missing by the reader
        }
        // A key needs the prefix, at least one character after it, and letters, digits or
        // underscores throughout. The cast to unsigned char matters because isalnum is undefined
        // for negative char values, which bytes outside ASCII can have.
        const std::string prefix = ContentChecks::kKeyPrefix;
        const bool charset = std::all_of(key.begin(), key.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
        });
        if (key.rfind(prefix, 0) != 0 || key.size() == prefix.size() || !charset) {
            Add(where, subject + ", field key",
                "\"" + key + "\" must start with \"" + prefix +
                    "\" and hold only letters, digits and \"_\" (no other preference key of the game does)");
        }
        // All holders share this one table, so a level's key may not repeat an outfit's either.
        // emplace leaves an existing entry alone, so a third use is also reported against the
        // first. A key with a bad form is entered too, and its repeats are still found.
        const auto [used, inserted] = keys.emplace(key, KeyUse{where, subject});
        if (!inserted) {
            Add(where, subject + ", field key",
                "\"" + key + "\" is already the key of " + used->second.subject + " (" + used->second.where.file + ":" +
                    std::to_string(used->second.where.line) + ")");
        }
    }

    // Every holder in the source has to be listed here: a kind of holder that is left out could
    // share a key with another without being noticed.
    void CheckKeys() {
        UseKey(source.gameDataKey, source.where, "game data");
        UseKey(source.characterKey, source.where, "character");
        for (const PackSource& pack : source.packs) {
            UseKey(pack.key, pack.where, "pack " + pack.id);
            for (const LevelSource& level : pack.levels) {
                UseKey(level.key, level.where, LevelSubject("pack " + pack.id, level));
            }
        }
        for (const DailySource& daily : source.dailies) {
            UseKey(daily.key, daily.where, "daily " + daily.month);
            for (const LevelSource& level : daily.levels) {
                UseKey(level.key, level.where, LevelSubject("daily " + daily.month, level));
            }
        }
        for (const OutfitSource& outfit : source.outfits) {
            UseKey(outfit.key, outfit.where, "outfit " + outfit.name);
        }
    }

    // The number is the index written in the source, not the position in the list, so a level with
    // a wrong index appears under that wrong number, as in "pack green, level 7".
    static std::string LevelSubject(const std::string& owner, const LevelSource& level) {
        return owner + ", level " + std::to_string(level.index);
    }

    // ---- outfits --------------------------------------------------------------------------------------

    void CheckOutfits() {
        // names spans all categories, while numbers holds pairs of category and number: a head and
        // a face outfit may both be number 3, but two head outfits may not. themes keeps the
        // outfit that first claimed each theme.
        std::set<std::string> names;
        std::set<std::pair<int, int>> numbers;
        std::map<std::string, const OutfitSource*> themes;
        std::vector<std::set<std::string>> byCategory(vocabulary::kCategories.size());
        for (const OutfitSource& outfit : source.outfits) {
            const std::string subject = "outfit " + outfit.name;
            if (!names.insert(outfit.name).second) {
                Add(outfit.where, subject + ", field name", "\"" + outfit.name + "\" names another outfit too");
            }
            // The limit of 99 keeps the prize code unambiguous. With category x 100 + number, a
            // number of 100 in category 1 would read as 200, which is number 0 of category 2.
            if (outfit.number < 0 || outfit.number > 99) {
                Add(outfit.where, subject + ", field number",
                    std::to_string(outfit.number) + " is outside 0 to 99 (a prize names it as category x 100 + "
                                                    "number)");
            } else if (!numbers.emplace(outfit.category, outfit.number).second) {
                Add(outfit.where, subject + ", field number",
                    std::to_string(outfit.number) + " is already used in category " +
                        vocabulary::kCategories[static_cast<size_t>(outfit.category)]);
            }
            // The category is used as an index without a test, so it must already be a valid
            // position in vocabulary::kCategories.
            byCategory[static_cast<size_t>(outfit.category)].insert(outfit.name);
            // Type 0 is on sale, 1 is a collection reward and 2 is a daily prize. A price above 0
            // goes with type 0 and a price of 0 with the other types, so a type changed without
            // its price is reported.
            if (outfit.type == 0 && outfit.price <= 0) {
                Add(outfit.where, subject + ", field price", "an outfit on sale needs a price above 0");
            }
            if (outfit.type != 0 && outfit.price != 0) {
                Add(outfit.where, subject + ", field price", "only an outfit on sale has a price; this one is 0");
            }
            if (outfit.type == 1) {
                const auto& known = vocabulary::kThemes;
                // An unknown theme is not entered in themes. It therefore can't count as the
                // reward of a pack in the loop after this one.
                if (std::find(known.begin(), known.end(), outfit.theme) == known.end()) {
                    Add(outfit.where, subject + ", field theme",
                        "a collection reward names the pack theme it rewards; \"" + outfit.theme + "\" is not a theme");
                } else if (!themes.emplace(outfit.theme, &outfit).second) {
                    Add(outfit.where, subject + ", field theme",
                        "theme " + outfit.theme + " already rewards " + themes[outfit.theme]->name);
                }
            } else if (!outfit.theme.empty()) {
                Add(outfit.where, subject + ", field theme", "only a collection reward names a theme");
            }
        }
        // Pack i has theme i, so the first packCount themes each need a reward. The second bound
        // keeps the index inside kThemes when the rules ask for more packs than there are themes.
        for (size_t i = 0; i < static_cast<size_t>(rules.packCount) && i < vocabulary::kThemes.size(); ++i) {
            if (!themes.contains(vocabulary::kThemes[i])) {
                Add(source.where, "outfits",
                    "no collection reward for theme " + vocabulary::kThemes[i] + " (pack " + std::to_string(i) + ")");
            }
        }
        // Category 0 is the head. An outfit with this number that is a reward or a prize is
        // reported just like an absent one.
        const OutfitSource* firstHead = FindOutfit(0, 1);
        if (firstHead == nullptr || firstHead->type != 0) {
            Add(source.where, "outfits", "head outfit number 1 must exist and be on sale");
        }
        // Content that doesn't use the game's closet can switch this rule off. That leaves out
        // both the comparison of names and the check of the reported purchases below.
        if (!rules.closetNames) {
            return;
        }
        // The names are compared in both directions: a closet name without an outfit is reported
        // at the source as a whole, since no outfit can be pointed at, and an outfit the closet
        // can't draw is reported where it is defined. An outfit in the wrong category gives both
        // problems.
        for (size_t category = 0; category < kClosetNames.size(); ++category) {
            const std::set<std::string> expected(kClosetNames[category].begin(), kClosetNames[category].end());
            for (const std::string& name : expected) {
                if (!byCategory[category].contains(name)) {
                    Add(source.where, "outfits",
                        "the closet's " + vocabulary::kCategories[category] + " outfit \"" + name + "\" is missing");
                }
            }
            for (const std::string& name : byCategory[category]) {
                if (!expected.contains(name)) {
                    // The result can't be null, because the names in byCategory were all taken
                    // from source.outfits.
                    const OutfitSource* outfit = FindOutfit(name);
                    Add(outfit->where, "outfit " + name + ", field name",
                        "the closet has no " + vocabulary::kCategories[category] + " outfit of this name");
                }
            }
        }
        for (const std::string& name : kAnalyticsOutfits) {
            const OutfitSource* outfit = FindOutfit(name);
            // An absent outfit is passed over here because these names are in the closet list too,
            // and the loop above has already reported it.
            if (outfit != nullptr && outfit->type != 0) {
                Add(outfit->where, "outfit " + name + ", field type", "must be on sale (its purchase is reported)");
            }
        }
    }

    // Returns the first outfit with this category and number, or null. The pointer leads into
    // source.outfits, which is why CheckPrizes can use it to recognise the same outfit again.
    const OutfitSource* FindOutfit(int category, int number) const {
        for (const OutfitSource& outfit : source.outfits) {
            if (outfit.category == category && outfit.number == number) {
                return &outfit;
            }
        }
        return nullptr;
    }

    const OutfitSource* FindOutfit(const std::string& name) const {
        for (const OutfitSource& outfit : source.outfits) {
            if (outfit.name == name) {
                return &outfit;
            }
        }
        return nullptr;
    }

    // ---- packs ----------------------------------------------------------------------------------------

    void CheckPacks() {
        if (static_cast<int>(source.packs.size()) != rules.packCount) {
            Add(source.where, "packs",
                "expected " + std::to_string(rules.packCount) + " packs, found " + std::to_string(source.packs.size()));
        }
        // An empty id is neither checked nor entered in this set, so two packs without an id are
        // not reported as sharing one.
        std::set<std::string> ids;
        for (size_t p = 0; p < source.packs.size(); ++p) {
            const PackSource& pack = source.packs[p];
            const std::string subject = "pack " + pack.id;
            if (!pack.id.empty()) {
                const bool charset = std::all_of(pack.id.begin(), pack.id.end(), [](char c) {
                    return std::isalnum(static_cast<unsigned char>(c)) != 0;
                });
                // The last letter marks where the id ends and the level number begins. If digits
                // were allowed there, id "a1" with level 2 and id "a" with level 12 would both
                // read "Cleara12".
                if (!charset || std::isalpha(static_cast<unsigned char>(pack.id.back())) == 0) {
                    Add(pack.where, subject + ", field id",
                        "\"" + pack.id +
                            "\" must be letters and digits ending in a letter, so that \"Clear\" + id "
                            "+ level number never reads the same for two levels");
                }
                if (!ids.insert(pack.id).second) {
                    Add(pack.where, subject + ", field id", "another pack has the id \"" + pack.id + "\"");
                }
            }
            // A pack's position decides its theme, so moving a pack within the list also means
            // changing its theme. Packs beyond the end of kThemes are not compared.
            if (p < vocabulary::kThemes.size() && pack.theme != vocabulary::kThemes[p]) {
                Add(pack.where, subject + ", field theme",
                    "pack " + std::to_string(p) + " must have the theme " + vocabulary::kThemes[p] + ", not \"" +
                        pack.theme + "\"");
            }
            if (!pack.published) {
                Add(pack.where, subject + ", field published", "every pack of the game is published");
            }
            if (pack.needStarCount < 0) {
                Add(pack.where, subject + ", field needStarCount", "must not be negative");
            }
            if (static_cast<int>(pack.levels.size()) != rules.levelsPerPack) {
                Add(pack.where, subject + ", field levels",
                    "expected " + std::to_string(rules.levelsPerPack) + " levels, found " +
                        std::to_string(pack.levels.size()));
            }
            // Gathers the collectables of this pack's levels. CheckCollection fills it level by
            // level, so it can be judged only after the loop.
            std::set<int> collected;
            for (size_t l = 0; l < pack.levels.size(); ++l) {
                const LevelSource& level = pack.levels[l];
                // The index must equal the position, starting at 0. When a level is taken out of
                // the middle, each one after it is reported until it is renumbered.
                if (level.index != static_cast<int>(l)) {
                    Add(level.where, LevelSubject(subject, level) + ", field index",
                        "level " + std::to_string(l) + " of the pack must have the index " + std::to_string(l));
                }
                CheckCollection(level, LevelSubject(subject, level), collected);
                CheckLevel(level, LevelSubject(subject, level), false);
            }
            // Collectables 1 to 3 must each turn up somewhere in the pack. The value 0 is accepted
            // in a level's list but not asked for here. A pack without levels is left out, as it
            // would only add three more messages.
            for (int id = 1; id <= 3; ++id) {
                if (!pack.levels.empty() && !collected.contains(id)) {
                    Add(pack.where, subject + ", field collection",
                        "collectable " + std::to_string(id) + " is in no level of the pack");
                }
            }
            // Only the first pack holds the lessons, and the rule can be switched off for content
            // without them.
            if (rules.lessons && p == 0) {
                CheckLessons(pack);
            }
        }
    }

    void CheckCollection(const LevelSource& level, const std::string& subject, std::set<int>& collected) {
        if (!level.collection) {
            Add(level.where, subject + ", field collection", "missing: a pack level lists 1 to 3 collectables");
            return;
        }
        const std::vector<int>& ids = *level.collection;
        // A set drops repeats, so a smaller size than the list shows a duplicate: 1, 2, 2 gives a
        // set of two for a list of three.
        std::set<int> distinct(ids.begin(), ids.end());
        const bool inRange = std::all_of(ids.begin(), ids.end(), [](int id) { return id >= 0 && id <= 3; });
        if (ids.size() > 3 || distinct.size() != ids.size() || !inRange) {
            Add(level.where, subject + ", field collection",
                "\"" + Join(ids) + "\" must be 1 to 3 different collectables from 0 to 3");
            // A rejected list adds nothing to collected. Its collectables may therefore be
            // reported again for the pack, which goes away once the list is corrected.
            return;
        }
        collected.insert(ids.begin(), ids.end());
    }

    // ---- one level ------------------------------------------------------------------------------------

    void CheckLevel(const LevelSource& level, const std::string& subject, bool daily) {
        auto field = [&subject](const std::string& name) { return subject + ", field " + name; };
        if (level.key.empty()) {
            Add(level.where, field("key"), "missing");
        }
        const auto found = source.layouts.find(level.layout);
        if (level.layout.empty() || found == source.layouts.end()) {
            Add(level.where, field("layout"),
                level.layout.empty() ? "missing" : "no layout named \"" + level.layout + "\"");
            return;
        }
        const Layout& layout = found->second;
        // A symbol with no face of its own is a slot, which the level has to fill. The set keeps
        // each slot once, however many tiles use it, so a slot without a face gives one problem
        // and not one for each tile.
        std::set<char> slots;
        for (const LayoutTile& tile : layout.tiles) {
            if (LevelTiles::FaceOfSymbol(tile.symbol) < 0) {
                slots.insert(tile.symbol);
            }
        }
        for (char slot : slots) {
            if (!level.faces.contains(slot)) {
                Add(level.where, field("faces"),
                    std::string("layout ") + layout.name + " has slot " + slot + ", which the level gives no face");
            }
        }
        // The opposite direction: a face given to a slot that the layout doesn't have would have
        // no effect, so a mistyped slot usually gives two problems, one from each loop.
        for (const auto& [slot, face] : level.faces) {
            if (!slots.contains(slot)) {
                Add(level.where, field("faces"), std::string("slot ") + slot + " is not in layout " + layout.name);
            }
            if (!IsDesigned(face)) {
                Add(level.where, field("faces"),
                    std::string("slot ") + slot + " has face " + std::to_string(face) +
                        "; a designed face is 1 to 42 (gold and baby birds are layout characters)");
            }
        }

        const std::vector<TileRecord> tiles = LevelTiles::Build(level, layout);
        if (tiles.empty()) {
            Add(level.where, field("tiles"), "layout " + layout.name + " has no tile");
            return;
        }
        int gold = 0;
        int birds = 0;
        int placeholders = 0;
        int designed = 0;
        // The starting values lie beyond the permitted cells 0 to 99 on the far side, so the first
        // tile within that range replaces all four.
        int minX = 1000, maxX = -1000, minY = 1000, maxY = -1000;
        for (const TileRecord& tile : tiles) {
            if (tile.x < 0 || tile.x > 99 || tile.y < 0 || tile.y > 99 || tile.layer < 0 || tile.layer > 99) {
                Add(level.where, field("tiles"),
                    "tile " + CellText(tile) + " of layout " + layout.name + " is outside cells 0 to 99");
            }
            if (tile.memory && daily) {
                Add(level.where, field("tiles"),
                    "memory tile " + CellText(tile) + " of layout " + layout.name + ": daily levels have none");
            }
            // A face falls into at most one of these counts, except that a placeholder, face 0,
            // has its own. Gold and baby birds are kept apart because missions, the deal and the
            // test for free tiles each treat them differently.
            gold += tile.face == LevelTiles::kGoldFace ? 1 : 0;
            birds += IsBird(tile.face) ? 1 : 0;
            placeholders += tile.face == 0 ? 1 : 0;
            designed += IsDesigned(tile.face) ? 1 : 0;
            minX = std::min(minX, tile.x);
            maxX = std::max(maxX, tile.x);
            minY = std::min(minY, tile.y);
            maxY = std::max(maxY, tile.y);
        }
        // The span counts the ground cells from the first to the last, both included: tiles at x 4
        // to 16 span 16 - 4 + 1 = 13. It is the difference that counts, so a layout may start at
        // any column or row.
        if (maxX - minX + 1 > ContentChecks::kMaxWidth || maxY - minY + 1 > ContentChecks::kMaxHeight) {
            Add(level.where, field("tiles"),
                "layout " + layout.name + " spans " + std::to_string(maxX - minX + 1) + " x " +
                    std::to_string(maxY - minY + 1) + " ground cells; the screen fits " +
                    std::to_string(ContentChecks::kMaxWidth) + " x " + std::to_string(ContentChecks::kMaxHeight));
        }

        // Each pair is compared once. Only tiles on one layer are compared, since overlapping a
        // tile on another layer is how a stack is built. The records and the board are read with
        // the same index.
        FreeBoard board(tiles);
        for (size_t i = 0; i < board.Count(); ++i) {
            for (size_t j = i + 1; j < board.Count(); ++j) {
                if (tiles[i].layer == tiles[j].layer && board.tiles[i]->Overlaps(*board.tiles[j])) {
                    Add(level.where, field("tiles"),
                        "tiles " + CellText(tiles[i]) + " and " + CellText(tiles[j]) + " of layout " + layout.name +
                            " overlap on their layer");
                }
            }
        }

        if (gold % 2 != 0) {
            Add(level.where, field("tiles"), "gold tiles leave in pairs; the level has " + std::to_string(gold));
        }
        // The last argument is what remains after gold and birds, so it includes placeholders,
        // seasons and flowers. A level of 40 tiles with 4 gold tiles and 2 baby birds passes 34.
        CheckMissions(level, subject, gold, birds, static_cast<int>(tiles.size()) - gold - birds);
        CheckStars(level, subject);
        CheckTileSet(level, subject);

        // What the deal needs: every designed face gets one placeholder as its partner, and the placeholders
        // left over are dealt in pairs.
        if (placeholders == 0) {
            // Nothing is dealt here, so the pairs must already be in the design. A normal face
            // pairs only with itself and needs an even count of its own: face 7 on three tiles is
            // reported. Seasons and flowers are counted by kind, because faces 35 and 38 make a
            // pair.
            std::map<int, int> faceCounts;
            int seasons = 0;
            int flowers = 0;
            for (const TileRecord& tile : tiles) {
                if (IsNormalFace(tile.face)) {
                    ++faceCounts[tile.face];
                }
                seasons += IsSeason(tile.face) ? 1 : 0;
                flowers += IsFlower(tile.face) ? 1 : 0;
            }
            for (const auto& [face, count] : faceCounts) {
                if (count % 2 != 0) {
                    Add(level.where, field("faces"),
                        "a fully designed level needs its faces in pairs; face " + std::to_string(face) + " is on " +
                            std::to_string(count) + " tiles");
                }
            }
            if (seasons % 2 != 0 || flowers % 2 != 0) {
                Add(level.where, field("faces"), "a fully designed level needs its seasons and flowers in pairs");
            }
        } else {
            // With 6 designed faces and 20 placeholders, 6 placeholders become partners and 14 are
            // dealt as 7 pairs. With 19 placeholders 13 would be left, one of them without a
            // partner, and with 4 there would not even be a partner for each designed face.
            if (designed > placeholders || (placeholders - designed) % 2 != 0) {
                Add(level.where, field("tiles"),
                    std::to_string(designed) + " designed faces and " + std::to_string(placeholders) +
                        " placeholders: each designed face takes one placeholder as its partner and the rest are "
                        "dealt in pairs, so there must be at least as many placeholders and an even number left");
            }
            for (size_t i = 0; i < tiles.size(); ++i) {
                // A designed tile's partner is dealt to some placeholder, and where it lands is
                // not known here. The test is therefore made against any neighbour at all. It
                // applies only to levels with placeholders; a fully designed level may stack its
                // designed tiles.
                if (IsDesigned(tiles[i].face) && (board.Below(i) || board.Covered(i) || board.Beside(i))) {
                    Add(level.where, field("tiles"),
                        "designed tile " + CellText(tiles[i]) +
                            " touches another tile (above, below or beside); among placeholders a designed tile "
                            "stands alone, so that it never traps the placeholder dealt as its partner");
                }
            }
        }

        // Counts the tiles that a first move could use. Gold tiles are left out, and a baby bird
        // that is free at the start is a problem of its own, so neither can hide a board with too
        // few free tiles.
        int freeTiles = 0;
        for (size_t i = 0; i < tiles.size(); ++i) {
            if (!board.IsFree(i)) {
                continue;
            }
            if (IsBird(tiles[i].face)) {
                Add(level.where, field("tiles"),
                    "baby bird " + CellText(tiles[i]) +
                        " is free at the start: it would be taken before the board is shown");
            } else if (tiles[i].face != LevelTiles::kGoldFace) {
                ++freeTiles;
            }
        }
        // The second condition spares levels with fewer than two tiles besides gold and birds,
        // which couldn't have two such tiles free in any case.
        if (freeTiles < 2 && static_cast<int>(tiles.size()) - gold - birds >= 2) {
            Add(level.where, field("tiles"),
                "only " + std::to_string(freeTiles) + " tile is free at the start; the deal needs two");
        }
    }

    // The counts come from CheckLevel and describe the tiles on the board. The rule works in both
    // directions: a mission may not ask for more than the board holds, and gold tiles or baby
    // birds on the board need a mission. The second part also holds for a level without a mission
    // list.
    void CheckMissions(const LevelSource& level, const std::string& subject, int gold, int birds, int normal) {
        const std::string field = subject + ", field missions";
        bool hasGold = false;
        bool hasBirds = false;
        if (level.missions) {
            int times = 0;
            for (size_t i = 0; i < level.missions->size(); ++i) {
                const MissionSpec& mission = (*level.missions)[i];
                // The type is used as an index without a test, so it must already be a valid
                // position in kMissionTypes.
                const std::string name = vocabulary::kMissionTypes[static_cast<size_t>(mission.type)];
                if (mission.type == kTime) {
                    ++times;
                } else if (i >= 2) {
                    Add(level.where, field,
                        name + " is mission " + std::to_string(i) +
                            "; the play screen shows two missions besides the clock");
                }
                if (mission.amount <= 0) {
                    Add(level.where, field, name + " needs an amount above 0");
                }
                // Gold tiles and baby birds don't count towards CLEAR. On a board of 40 tiles with
                // 4 gold and 2 birds, CLEAR 34 can be met and CLEAR 35 is reported.
                if (mission.type == kClear && mission.amount > normal) {
                    Add(level.where, field,
                        "CLEAR " + std::to_string(mission.amount) + " asks for more than the " +
                            std::to_string(normal) + " tiles that count");
                }
                if (mission.type == kGold) {
                    // Set even when the amount is too high, so that a wrong amount doesn't also
                    // bring the message that there is no GOLD mission. The baby-bird branch below
                    // does the same.
                    hasGold = true;
                    if (mission.amount > gold) {
                        Add(level.where, field,
                            "GOLD " + std::to_string(mission.amount) + " asks for more than the " +
                                std::to_string(gold) + " gold tiles");
                    }
                }
                if (mission.type == kBabyBird) {
                    hasBirds = true;
                    if (mission.amount > birds) {
                        Add(level.where, field,
                            "BABYBIRD " + std::to_string(mission.amount) + " asks for more than the " +
                                std::to_string(birds) + " baby birds");
                    }
                }
            }
            if (times > 1) {
                Add(level.where, field, "at most one TIME mission");
            }
        }
        if (gold > 0 && !hasGold) {
            Add(level.where, field, "the level has gold tiles but no GOLD mission");
        }
        if (birds > 0 && !hasBirds) {
            Add(level.where, field, "the level has baby birds but no BABYBIRD mission");
        }
    }

    void CheckStars(const LevelSource& level, const std::string& subject) {
        const std::string field = subject + ", field stars";
        if (!level.stars) {
            Add(level.where, field, "missing: three ascending score thresholds");
            return;
        }
        const std::vector<int>& stars = *level.stars;
        // The size is tested first, and the later terms are evaluated only if it is 3, so the
        // indexes exist. The comparisons are strict: 100, 200, 200 is rejected, because two stars
        // would be earned at one score.
        const bool ascending = stars.size() == 3 && stars[0] > 0 && stars[0] < stars[1] && stars[1] < stars[2];
        if (!ascending) {
            Add(level.where, field, "\"" + Join(stars) + "\" must be three ascending thresholds above 0");
        }
    }

    // The two fields go together: spTileSet alone is reported, and a tileSet without its two
    // switches is reported as well. A level with neither is accepted and needs nothing more.
    void CheckTileSet(const LevelSource& level, const std::string& subject) {
        if (level.spTileSet && !level.tileSet) {
            Add(level.where, subject + ", field spTileSet", "is read only together with a tileSet");
        }
        if (!level.tileSet) {
            return;
        }
        const std::vector<int>& faces = *level.tileSet;
        const std::set<int> distinct(faces.begin(), faces.end());
        // Seasons and flowers may not be listed among the faces, since the two switches in
        // spTileSet stand for them. Repeats show up as a set smaller than the list.
        if (distinct.size() != faces.size() || !std::all_of(faces.begin(), faces.end(), IsNormalFace)) {
            Add(level.where, subject + ", field tileSet",
                "\"" + Join(faces) + "\" must be different normal faces from 1 to 34");
        }
        if (!level.spTileSet || level.spTileSet->size() != 2) {
            Add(level.where, subject + ", field spTileSet",
                "a level with a tileSet needs two switches: flowers, seasons");
        }
    }

    // ---- the lessons of the first pack ----------------------------------------------------------------

    struct Cell {
        int x, y, layer;
    };

    // Gives null when the pack is too short, so that CheckLessons can pass over a lesson whose
    // level doesn't exist.
    const LevelSource* PackLevel(const PackSource& pack, int index) {
        return index < static_cast<int>(pack.levels.size()) ? &pack.levels[static_cast<size_t>(index)] : nullptr;
    }

    // The tile whose ground cell and layer are the cell, or -1.
    static int TileAt(const std::vector<TileRecord>& tiles, const Cell& cell) {
        for (size_t i = 0; i < tiles.size(); ++i) {
            if (tiles[i].x == cell.x && tiles[i].y == cell.y && tiles[i].layer == cell.layer) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    static bool HasMission(const LevelSource& level, int type) {
        return level.missions && std::any_of(level.missions->begin(), level.missions->end(),
                                             [type](const MissionSpec& m) { return m.type == type; });
    }

    void CheckLessons(const PackSource& pack) {
        // The level is an index into the first pack, starting at 0, and also the number by which
        // CheckLessonContent chooses its checks.
        struct Lesson {
            int level;
            std::vector<Cell> cells; // every masked cell of the lesson
        };
        // Each cell that CheckLessonContent looks up for a level must be listed here, because only
        // listed cells are known to hold a tile by then. A level with an empty list still gets the
        // common checks for placeholders, memory tiles and stars.
        const std::vector<Lesson> lessons = {
            {0, {{7, 20, 0}, {13, 20, 0}, {6, 16, 1}, {14, 16, 1}}},
            {1, {{9, 13, 1}, {13, 13, 1}, {6, 13, 0}, {16, 13, 0}}},
            {3, {}},
            {4, {{6, 13, 0}, {10, 16, 0}, {14, 13, 0}, {10, 10, 0}, {10, 13, 1}, {8, 13, 1}, {12, 13, 1}}},
            {6, {}},
            {9, {}},
            {11, {}},
            {12, {}},
            {17, {{10, 15, 0}, {10, 13, 0}}},
        };
        for (const Lesson& lesson : lessons) {
            const LevelSource* level = PackLevel(pack, lesson.level);
            if (level == nullptr) {
                // Without a level or its layout there is nothing to look at here. The checks of
                // the packs and of the level itself deal with both cases.
                continue;
            }
            const auto layout = source.layouts.find(level->layout);
            if (layout == source.layouts.end()) {
                continue;
            }
            const std::string subject = LevelSubject("pack " + pack.id, *level);
            const std::vector<TileRecord> tiles = LevelTiles::Build(*level, layout->second);
            for (const TileRecord& tile : tiles) {
                if (tile.face == 0) {
                    Add(level->where, subject + ", field tiles",
                        "a lesson level is fully designed; " + CellText(tile) + " is a placeholder");
                    // One placeholder is enough to show that the level isn't fully designed, so
                    // the others aren't listed.
                    break;
                }
            }
            if (std::any_of(tiles.begin(), tiles.end(), [](const TileRecord& t) { return t.memory; })) {
                Add(level->where, subject + ", field tiles", "a lesson level has no memory tiles");
            }
            // Guards the call below. CheckLessonContent uses the result of TileAt as an index
            // without testing it for -1, so it may run only if every cell of the lesson has a
            // tile. The loop doesn't stop at the first gap, so all of them are reported together.
            bool cellsPresent = true;
            for (const Cell& cell : lesson.cells) {
                if (TileAt(tiles, cell) < 0) {
                    Add(level->where, subject + ", field tiles",
                        "the lesson points at " + CellText(cell.x, cell.y, cell.layer) + ", where no tile lies");
                    cellsPresent = false;
                }
            }
            if (cellsPresent) {
                CheckLessonContent(lesson.level, *level, subject, tiles);
            }
            CheckLessonStars(*level, subject, tiles);
        }
    }

    // Whether a lesson's pair shows one face twice or, where its line says the tiles look different, two faces.
    enum class PairFaces { SAME, DIFFERENT };

    // A lesson's pair: both faces satisfy `kind`, they are the same or differ as `faces` asks, the game's pair rule
    // matches them, and both are free once `removed` are gone.
    void CheckLessonPair(const LevelSource& level, const std::string& subject, const std::vector<TileRecord>& tiles,
                         Cell a, Cell b, const std::vector<Cell>& removed, const std::string& what, bool (*kind)(int),
                         PairFaces faces) {
        // Every cell passed in, including the removed ones, must hold a tile, since the -1 that
        // TileAt returns otherwise would become a huge index. CheckLessons makes sure of that
        // before it calls.
        const int ia = TileAt(tiles, a);
        const int ib = TileAt(tiles, b);
        const int fa = tiles[static_cast<size_t>(ia)].face;
        const int fb = tiles[static_cast<size_t>(ib)].face;
        const std::string cells = CellText(a.x, a.y, a.layer) + " and " + CellText(b.x, b.y, b.layer);
        // Each call builds a new board, so tiles removed for one pair don't affect the next. A
        // later pair has to name in removed everything that has left before it.
        FreeBoard board(tiles);
        const bool same = faces == PairFaces::SAME;
        // The comparison with same covers both demands. Flowers 39 and 41 pass when different
        // faces are asked for, while 39 twice fails there although the game would pair them,
        // because the lesson has to show two faces.
        if (!kind(fa) || !kind(fb) || (fa == fb) != same ||
            !board.Pairs(static_cast<size_t>(ia), static_cast<size_t>(ib))) {
            Add(level.where, subject + ", field faces",
                "the lesson's " + what + " at " + cells + " shows faces " + std::to_string(fa) + " and " +
                    std::to_string(fb) +
                    (same ? "; it needs one face twice" : "; it needs two different faces that the game pairs"));
        }
        // The faces are judged first and the removal comes after. Freedom has to be asked last,
        // because the second pair of a lesson may be free only when the first is gone.
        for (const Cell& cell : removed) {
            board.Remove(static_cast<size_t>(TileAt(tiles, cell)));
        }
        if (!board.IsFree(static_cast<size_t>(ia)) || !board.IsFree(static_cast<size_t>(ib))) {
            Add(level.where, subject + ", field tiles", "the lesson's " + what + " at " + cells + " is not free");
        }
    }

    // A lesson's three stars are within reach of a learner's clean play at any pace: what a clear scores with every
    // pair at the lowest combo (10 a pair, 500 a gold pair, 100 a freed baby bird) reaches the third threshold.
    void CheckLessonStars(const LevelSource& level, const std::string& subject, const std::vector<TileRecord>& tiles) {
        if (!level.stars || level.stars->size() != 3) {
            return; // told by the stars' own check
        }
        int normals = 0;
        int gold = 0;
        int birds = 0;
        for (const TileRecord& tile : tiles) {
            if (tile.face == LevelTiles::kGoldFace) {
                ++gold;
            } else if (IsBird(tile.face)) {
                ++birds;
            } else {
                ++normals;
            }
        }
        // Integer division counts whole pairs only. With 20 normal tiles, 4 gold tiles and 1 baby
        // bird this is 10 x 10 + 500 x 2 + 100 x 1 = 1200, so a third star at 1200 is accepted and
        // one at 1201 is reported.
        const int clean = 10 * (normals / 2) + 500 * (gold / 2) + 100 * birds;
        if ((*level.stars)[2] > clean) {
            Add(level.where, subject + ", field stars",
                "a clean play of the lesson scores at least " + std::to_string(clean) + "; the third star at " +
                    std::to_string((*level.stars)[2]) + " is out of its reach");
        }
    }

    // Checks what only one lesson needs, chosen by the level's index. It relies on CheckLessons
    // having found a tile at each of the lesson's cells. The cells appear in both places, so
    // moving a lesson's tile means changing both.
    void CheckLessonContent(int lesson, const LevelSource& level, const std::string& subject,
                            const std::vector<TileRecord>& tiles) {
        // These lambdas capture nothing, which lets them convert to the plain function pointer
        // that CheckLessonPair takes.
        auto anyFace = [](int face) { return IsDesigned(face); };
        // The lesson's 'Bamboo' tiles are the flowers (the bamboo among them): any two flowers pair.
        auto flower = [](int face) { return IsFlower(face); };
        auto season = [](int face) { return IsSeason(face); };
        switch (lesson) {
        case 0:
            CheckLessonPair(level, subject, tiles, {7, 20, 0}, {13, 20, 0}, {}, "first pair", anyFace, PairFaces::SAME);
            // The second pair is judged with the first one gone, in the order in which the lesson
            // has them played. The first pair is judged on the full board.
            CheckLessonPair(level, subject, tiles, {6, 16, 1}, {14, 16, 1}, {{7, 20, 0}, {13, 20, 0}}, "second pair",
                            anyFace, PairFaces::SAME);
            break;
        case 1:
            CheckLessonPair(level, subject, tiles, {9, 13, 1}, {13, 13, 1}, {}, "flower pair", flower,
                            PairFaces::DIFFERENT);
            CheckLessonPair(level, subject, tiles, {6, 13, 0}, {16, 13, 0}, {{9, 13, 1}, {13, 13, 1}}, "season pair",
                            season, PairFaces::DIFFERENT);
            break;
        case 4: {
            // The baby bird may lie at any of these five cells. The other two cells of the lesson
            // hold the pair checked below, which must be free on the full board.
            const std::vector<Cell> info = {{6, 13, 0}, {10, 16, 0}, {14, 13, 0}, {10, 10, 0}, {10, 13, 1}};
            const bool bird = std::any_of(info.begin(), info.end(), [&](const Cell& cell) {
                return IsBird(tiles[static_cast<size_t>(TileAt(tiles, cell))].face);
            });
            if (!bird || !HasMission(level, kBabyBird)) {
                Add(level.where, subject + ", field tiles",
                    "the baby-bird lesson needs a baby bird among its cells and a BABYBIRD mission");
            }
            CheckLessonPair(level, subject, tiles, {8, 13, 1}, {12, 13, 1}, {}, "pair beside the baby bird", anyFace,
                            PairFaces::SAME);
            break;
        }
        case 11:
        // Levels 11 and 12 share this check, which looks only for the mission and not for any
        // cell.
        case 12:
            if (!HasMission(level, kTime)) {
                Add(level.where, subject + ", field missions", "the lesson about the clock needs a TIME mission");
            }
            break;
        case 17: {
            // Both cells must be gold, and the mission is needed as well. CheckMissions also asks
            // for a GOLD mission when there are gold tiles, so a level without one is reported
            // twice.
            const bool gold = tiles[static_cast<size_t>(TileAt(tiles, {10, 15, 0}))].face == LevelTiles::kGoldFace &&
                              tiles[static_cast<size_t>(TileAt(tiles, {10, 13, 0}))].face == LevelTiles::kGoldFace;
            if (!gold || !HasMission(level, kGold)) {
                Add(level.where, subject + ", field tiles",
                    "the gold lesson needs gold tiles at (10,15,0) and (10,13,0) and a GOLD mission");
            }
            break;
        }
        // Lessons 3, 6 and 9 end up here: they have no cells of their own and need only the common
        // checks in CheckLessons.
        default:
            break;
        }
    }

    // ---- daily packs ----------------------------------------------------------------------------------

    void CheckDailies() {
        // The length of monthDays is the number of daily packs expected, and entry d is the number
        // of levels in pack d. It may hold fewer months than the calendar, so it is tested before
        // each use as an index.
        const size_t months = rules.monthDays.size();
        if (source.dailies.size() != months) {
            Add(source.where, "daily packs",
                "expected " + std::to_string(months) + " daily packs, found " + std::to_string(source.dailies.size()));
        }
        // Shared by all months, so that an outfit given away twice is found even when the months
        // lie far apart.
        std::map<const OutfitSource*, std::string> prizeOf;
        for (size_t d = 0; d < source.dailies.size(); ++d) {
            const DailySource& daily = source.dailies[d];
            const std::string subject = "daily " + daily.month;
            if (d < vocabulary::kMonths.size() && daily.month != vocabulary::kMonths[d]) {
                Add(daily.where, subject + ", field month",
                    "daily pack " + std::to_string(d) + " belongs to " + vocabulary::kMonths[d]);
            }
            if (d < months && static_cast<int>(daily.levels.size()) != rules.monthDays[d]) {
                Add(daily.where, subject + ", field levels",
                    "expected one level per day, " + std::to_string(rules.monthDays[d]) + ", found " +
                        std::to_string(daily.levels.size()));
            }
            for (size_t l = 0; l < daily.levels.size(); ++l) {
                const LevelSource& level = daily.levels[l];
                // The index starts at 0 and the day at 1, so the level for day 15 must have the
                // index 14.
                if (level.index != static_cast<int>(l)) {
                    Add(level.where, LevelSubject(subject, level) + ", field index",
                        "day " + std::to_string(l + 1) + " must have the index " + std::to_string(l));
                }
                CheckLevel(level, LevelSubject(subject, level), true);
            }
            CheckPrizes(daily, subject, prizeOf);
        }
        // This has to wait until all months have been read, since only then does prizeOf hold
        // every outfit prize. The reverse case, a prize that isn't a daily-prize outfit, is found
        // in CheckPrizes.
        for (const OutfitSource& outfit : source.outfits) {
            if (outfit.type == 2 && !prizeOf.contains(&outfit)) {
                Add(outfit.where, "outfit " + outfit.name + ", field type",
                    "a daily-prize outfit must be the prize of one month");
            }
        }
    }

    void CheckPrizes(const DailySource& daily, const std::string& subject,
                     std::map<const OutfitSource*, std::string>& prizeOf) {
        const std::string field = subject + ", field reward";
        if (daily.rewards.size() != 3) {
            Add(daily.where, field, "a daily pack has three prizes, found " + std::to_string(daily.rewards.size()));
        }
        int cloths = 0;
        // A wrong number of prizes doesn't stop the loop, so the prizes that are there are still
        // checked and recorded. Within the loop a prize with an unknown kind or a bad amount is
        // passed over, because the later tests would have nothing sound to work on.
        for (const Reward& reward : daily.rewards) {
            const auto& kinds = vocabulary::kRewardTypes;
            if (std::find(kinds.begin(), kinds.end(), reward.type) == kinds.end()) {
                Add(daily.where, field, "unknown prize kind \"" + reward.type + "\"");
                continue;
            }
            if (reward.amount <= 0) {
                Add(daily.where, field, reward.type + " needs an amount above 0");
                continue;
            }
            if (reward.type != "cloth") {
                continue;
            }
            ++cloths;
            // For a cloth prize the amount is no quantity but names the outfit: 305 is category
            // 305 / 100 = 3, number 305 % 100 = 5. This is why CheckOutfits limits numbers to 0 to
            // 99.
            const OutfitSource* outfit = FindOutfit(reward.amount / 100, reward.amount % 100);
            if (outfit == nullptr || outfit->type != 2) {
                Add(daily.where, field,
                    "cloth " + std::to_string(reward.amount) +
                        " names no daily-prize outfit (category x 100 + "
                        "number)");
                continue;
            }
            // The key is the outfit's address in source.outfits, which stays the same for the
            // whole run because the source is const here. emplace keeps the first month, so the
            // message can name it.
            const auto [other, inserted] = prizeOf.emplace(outfit, daily.month);
            if (!inserted) {
                Add(daily.where, field, "outfit " + outfit->name + " is already the prize of " + other->second);
            }
        }
        // Each cloth prize with a positive amount is counted, even one that names no suitable
        // outfit, so this rule doesn't depend on the lookup above.
        if (cloths > 1) {
            Add(daily.where, field, "at most one prize of a month is an outfit");
        }
    }

    const ContentSource& source;
    const ContentRules& rules;
    Problems& problems;
    // Filled by UseKey alone, with the first use of each key in the whole source.
    std::map<std::string, KeyUse> keys;
};

} // namespace

// The result is only in problems, to which this adds without clearing it. A caller can therefore
// collect the reader's problems and these in one list and look at them together.
void ContentChecks::Check(const ContentSource& source, const ContentRules& rules, Problems& problems) {
    Checker(source, rules, problems).Run();
}

} // namespace content
