#pragma once
// The developer switch between data sets: a scene singleton listing the shipped sets by postfix. Toggle moves to
// the set after the current one (the last wraps to the first) and reloads the game data.
#include <functional>
#include <string>
#include <vector>

#include "foundation/SingletonVexBehaviour.h"

struct LevelSetInfo {
    std::string name; // a data-set postfix
    int portion = 0;
};

class LevelSetRoot : public SingletonVexBehaviour<LevelSetRoot> {
public:
    bool IsABTesting = false; // read by nothing
    std::vector<LevelSetInfo> LevelSets;

    // Switches to the next set and reloads when the current postfix is listed; then runs onComplete when given.
    // A reload that fails keeps the data and the postfix in use (logged).
    void Toggle(const std::function<void()>& onComplete = {});
    int DataSetTotal() const;
    void Migration() {}
};
