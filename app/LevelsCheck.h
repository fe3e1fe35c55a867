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
// Each way of falling short says why in one "Level check: ..." line, and a run that ends first says so as it quits.
//
// The check's end, passed or not, goes to the caller's finish hook once: an empty reason after the level select
// opened (without a level), after the ready popup opened (without --check-play) or after the saved clear; otherwise
// the line's reason. A locked level, or a tap that opened no ready popup, is a failure.
#include <functional>
#include <optional>
#include <string>

#include "app/LevelSelectStart.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

class LevelsCheck : public engine::Behaviour {
public:
    using Finished = std::function<void(const std::string& problem)>;

    // The start on the level select of `pack`. With `play` (which needs a level) the check's object is made now and
    // kept across the scene loads, so that its end is reported however the run ends; with `quitWhenDone` (a
    // headless run without a frame count, which would otherwise never end) the run ends with the check's report.
    // `onFinished` hears the check's end.
    static LevelSelectStart Start(int pack, std::optional<int> level, bool play = false, bool quitWhenDone = false,
                                  Finished onFinished = {});
    // What the check says of the pack's stars, from the saved records: its furthest level with stars, their count and
    // whether the level after it is open ("level 4 has 3 stars; level 5 is open", "... level 5 is locked", or only
    // "level 59 has 1 stars" on the pack's last level); empty when no level of the pack has a star.
    static std::string StarsReach(int pack);

    int pack = 0;
    int level = 0;
    bool play = false;
    bool quitWhenDone = false;
    Finished onFinished;

protected:
    void Start() override;
    void OnApplicationQuit() override;

private:
    engine::Routine Run();
    engine::Routine PlayLevel();
    void Report(const std::string& line) const;
    // The check's last line, and its end for the finish hook: passed, or failed for the line's reason.
    void Finish(const std::string& line, bool passed = false);

    bool levelSelectOpen = false;
    bool finished = false;
};
