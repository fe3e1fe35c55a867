#pragma once
// Where the game opens instead of its title: the level select of a pack, and what runs once it is shown.
#include <functional>

struct LevelSelectStart {
    int pack = 0;
    std::function<void()> onOpened;
};
