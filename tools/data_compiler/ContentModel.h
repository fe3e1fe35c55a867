#pragma once
// The game's content as read from the readable sources under assets/levels, before it is checked and written
// as the game data file. Every entry remembers the file and line it came from, so a problem can name them.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace content {

struct SourceRef {
    std::string file;
    int line = 0;
};

// One tile of a layout: the character that placed it and its ground cell and layer.
struct LayoutTile {
    char symbol = 'o';
    int x = 0;
    int y = 0;
    int layer = 0;
};

struct Layout {
    std::string name;
    SourceRef where;
    std::vector<LayoutTile> tiles; // layer by layer, each layer from the bottom row up, left to right
};

struct MissionSpec {
    int type = 0; // VoMission.MType number
    int amount = 0;
};

struct LevelSource {
    SourceRef where;
    int index = -1;
    std::string key;
    std::string layout;
    std::map<char, int> faces;                        // designed slot letter -> face
    std::optional<std::vector<MissionSpec>> missions; // absent: one CLEAR mission; empty: none
    std::optional<std::vector<int>> stars;
    std::optional<std::vector<int>> tileSet;
    std::optional<std::vector<bool>> spTileSet;
    std::optional<std::vector<int>> collection; // pack levels only
    std::optional<std::string> author;
};

struct PackSource {
    SourceRef where;
    std::string id;
    std::string key;
    std::string theme;
    std::string display;
    int needStarCount = 0;
    std::optional<int> maxBoardSize;
    bool published = false;
    bool premium = false;
    std::vector<LevelSource> levels;
};

struct Reward {
    std::string type;
    int amount = 0;
};

struct DailySource {
    SourceRef where;
    std::string month;
    std::string key;
    std::vector<Reward> rewards;
    std::vector<LevelSource> levels;
};

struct OutfitSource {
    SourceRef where;
    std::string key;
    std::string name;
    int category = 0; // 0 head, 1 face, 2 body, 3 body accessory, 4 set
    int number = 0;
    int price = 0;
    int type = 0;      // 0 bought, 1 pack collection reward, 2 daily prize
    std::string theme; // the pack theme whose collection rewards it (type 1 only)
};

struct ContentSource {
    SourceRef where; // the root file
    std::string gameDataKey;
    std::string characterKey;
    std::vector<PackSource> packs;
    std::vector<DailySource> dailies;
    std::vector<OutfitSource> outfits;
    std::map<std::string, Layout> layouts;
};

// One tile of a level as the data file carries it.
struct TileRecord {
    int face = 0;
    bool memory = false;
    int x = 0;
    int y = 0;
    int layer = 0;
};

// The fixed vocabulary of the content.
namespace vocabulary {
inline const std::vector<std::string> kThemes = {"Green",    "Fruity", "Blossom", "Beach", "Firefly",
                                                 "Tropical", "Maple",  "Winter",  "Lotus", "Magical"};
// Daily pack i belongs to the month ((i + 7) mod 12) + 1: August first.
inline const std::vector<std::string> kMonths = {"August",   "September", "October", "November", "December", "January",
                                                 "February", "March",     "April",   "May",      "June",     "July"};
inline const std::vector<int> kMonthDays = {31, 30, 31, 30, 31, 31, 28, 31, 30, 31, 30, 31};
inline const std::vector<std::string> kCategories = {"head", "face", "body", "bodyacc", "set"};
inline const std::vector<std::string> kOutfitTypes = {"buy", "collection", "daily"};
inline const std::vector<std::string> kMissionTypes = {"CLEAR", "TIME", "GOLD", "BABYBIRD"};
inline const std::vector<std::string> kRewardTypes = {"coin", "hint", "shuffle", "bomb", "timer", "cloth"};
} // namespace vocabulary

} // namespace content
