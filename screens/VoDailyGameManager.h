#pragma once
// The daily-challenge calendar's manager, a scene singleton of "Play". For now it holds the calendar's two dates
// and answers whether today's daily game is cleared; the calendar screen comes with the daily screens.
#include "engine/text/DateTime.h"
#include "foundation/SingletonVexBehaviour.h"

class VoDailyGameManager : public SingletonVexBehaviour<VoDailyGameManager> {
public:
    // The calendar began in August 2018 (daily pack 0 is August); its first year of months ran to July 2019.
    inline static const engine::DateTime DAILY_START_DATE = engine::DateTime(2018, 8, 1);
    inline static const engine::DateTime DAILY_RESET_DATE = engine::DateTime(2019, 8, 1);

    // The daily pack of a month: month ((i + 7) mod 12) + 1 belongs to pack i.
    static int DailyPackIndexOfMonth(int month);
    // Whether today's level (day d of the month is level d - 1 of the month's daily pack) has been cleared;
    // false when the game data has no such level.
    static bool IsTodayGameCleared();
};
