#pragma once
// The level check (--check-levels PACK [LEVEL]): the game opens on the pack's level select instead of its title and
// says so; with a level, that level's cell is then tapped through the engine's input, as a finger would, and the
// check says whether the ready popup opened. Everything after that is the player's: the check plays nothing.
#include <optional>
#include <string>

#include "app/LevelSelectStart.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

class LevelsCheck : public engine::Behaviour {
public:
    static LevelSelectStart Start(int pack, std::optional<int> level);

    int pack = 0;
    int level = 0;

protected:
    void Start() override;

private:
    engine::Routine TapLevel();
    void Report(const std::string& line) const;
};
