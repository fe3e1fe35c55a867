#pragma once
// The level check (--check-levels PACK [LEVEL] [--check-play]): the game opens on the pack's level select instead of
// its title and says so, then how far the pack's stars reach (its furthest level with stars, and whether the level
// after it is open); with a level, that level's cell is then tapped through the engine's input, as a finger would,
// and the check says whether the ready popup opened. Without --check-play everything after that is the player's.
//
// With --check-play the check plays on as a player would: it taps the ready popup's "Play", plays the level to its
// win by tapping tiles (TapPlayer), follows the win through the clear ribbon and any feedback popup to the clear
// popup, and waits until that popup has recorded and saved the clear:
//     "Level check: level 0 cleared with 3 stars; the clear is saved."
// Until that line the run's exit status is 3, so a caller sees a check that fell short: each way of falling short
// says why in one "Level check: ..." line, and a run that ends first says so as it quits.
#include <optional>
#include <string>

#include "app/LevelSelectStart.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

class LevelsCheck : public engine::Behaviour {
public:
    // The exit status of a play check until the clear is saved.
    static constexpr int kNotClearedExitCode = 3;

    // The start on the level select of `pack`. With `play` (which needs a level) the check's object is made now and
    // kept across the scene loads, so that its end is reported however the run ends; with `quitWhenDone` (a
    // headless run without a frame count, which would otherwise never end) the run ends with the check's report.
    static LevelSelectStart Start(int pack, std::optional<int> level, bool play = false, bool quitWhenDone = false);
    // What the check says of the pack's stars, from the saved records: its furthest level with stars, their count and
    // whether the level after it is open ("level 4 has 3 stars; level 5 is open", "... level 5 is locked", or only
    // "level 59 has 1 stars" on the pack's last level); empty when no level of the pack has a star.
    static std::string StarsReach(int pack);

    int pack = 0;
    int level = 0;
    bool play = false;
    bool quitWhenDone = false;

protected:
    void Start() override;
    void OnApplicationQuit() override;

private:
    engine::Routine Run();
    engine::Routine PlayLevel();
    void Report(const std::string& line) const;
    // The check's last line.
    void Finish(const std::string& line);

    bool levelSelectOpen = false;
    bool finished = false;
};
