#pragma once
// Small static helpers that several screens share: the cached current date, the board size, the busy indicator
// and reward answers, and the countdowns of the weekend sale.
//
// The whole class lives in the foundation's game target (it reads the game record and the wallet), so nothing in
// foundation/ itself may use it; nothing there needs to.
#include <string>

#include "engine/text/DateTime.h"

class CommonFunc {
public:
    // The current local date (time of day zero), cached for the run. It never moves backwards: when the wall
    // clock is set back, the later date stays until the clock passes it again.
    static engine::DateTime Today();

    static int CurrentBoardSize() { return state().currentBoardSize; }
    static void SetCurrentBoardSize(int value) { state().currentBoardSize = value; }

    // No busy indicator is shown: both do nothing.
    static void ShowIndicator() {}
    static void HideIndicator() {}
    // Always true: only the daily-reward notification is registered by its callers.
    static bool HasNextReward() { return true; }
    // Always false.
    static bool IsSevenDayRewardExpired() { return false; }

    // The weekend sale runs from Friday 17:00 local time to the end of Sunday.
    static bool IsWeekendSaleOn();
    // The time from now to the next Monday 00:00 local time as "hh:mm:ss" with total hours.
    static std::string GetWeekendSaleRemainTime();

    // Back to the start of a run (the date not yet read, no board size); for tests.
    static void Reset();

private:
    struct State {
        engine::DateTime today = engine::DateTime(1900, 1, 1); // "not yet read"
        int currentBoardSize = -1;
    };
    static State& state();
};
