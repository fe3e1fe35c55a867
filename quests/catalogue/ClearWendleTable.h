#pragma once
// The 64 level-clear achievements: for each, its pack, the level's number as the player counts it (the level
// index is one less), its place in its group (the pack's group is the pack index + 1), its title as shown and the
// name of the achievement it stands for. In pack order and, within a pack, by level number.
#include <span>

struct ClearWendleRow {
    int pack;
    int levelNumber;
    int index;
    const char* title;
    const char* className;
};

class ClearWendleTable {
public:
    static std::span<const ClearWendleRow> Rows();
};
