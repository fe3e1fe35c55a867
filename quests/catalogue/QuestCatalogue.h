#pragma once
// The 70 achievements of the game in catalogue order: group 0 by index, then the level-clear groups 1 to 10 in
// the order of their table. Each entry names its achievement and adds it as a component to a scene object.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
class RiZadezadQuest;

class QuestCatalogue {
public:
    struct Entry {
        std::string className;
        std::function<RiZadezadQuest*(engine::GameObject*)> add;
    };

    static const std::vector<Entry>& Entries();
};
