#pragma once
// The daily-challenge calendar's manager, a scene singleton of "Play". It turns today's date into the month index
// of the current daily pack (0 = August), turns a month count back into a calendar month, and answers whether the
// challenge is available and whether today's level is cleared; every answer is computed from today's date and the
// saved level records at the moment of the call.
//
// The static forms ask the registered manager; without one (a screen tested alone) they answer the same through
// the shared calendar instead of making a temporary manager.
#include "engine/text/DateTime.h"
#include "engine/text/GregorianCalendar.h"
#include "foundation/SingletonVexBehaviour.h"

class VoDailyGameManager : public SingletonVexBehaviour<VoDailyGameManager> {
public:
    // The calendar began in August 2018 (daily pack 0 is August); its first year of months ran to July 2019.
    inline static const engine::DateTime DAILY_START_DATE = engine::DateTime(2018, 8, 1);
    inline static const engine::DateTime DAILY_RESET_DATE = engine::DateTime(2019, 8, 1);

    VoDailyGameManager() = default;
    VoDailyGameManager(const VoDailyGameManager&) = default;

    // The daily pack of a month: month ((i + 7) mod 12) + 1 belongs to pack i.
    static int DailyPackIndexOfMonth(int month);
    // Whole calendar months from August 2018 to today; 0 before then.
    static int GetCurrentPassedMonth();
    // The month index of today: the passed months modulo 12 (0 before August 2018).
    static int GetCurrentDailyMonth();
    // The first day of the n-th month after August 2018.
    static engine::DateTime GetDailyMonthDateTime(int n);
    // The number of days of that month (no February limit).
    static int GetDaysInTargetMonth(int n);
    // The month index of a date's calendar month.
    static int GetDayIndexByDate(const engine::DateTime& date);
    // Whether today is on or after the calendar's start.
    static bool IsDailyGameAvailable();
    // Whether today's level (day d of the month is level d - 1 of the current month's daily pack) has been
    // cleared. True when the game data has no such pack or level (nothing to play, so nothing to remind of);
    // false without game data.
    static bool IsTodayGameCleared();

    // The instance operations behind the static forms.
    int GetCurrentMonthIndex() const;
    engine::DateTime GetDailyMonth(int n) const;
    int GetDaysInTargetMonthInternal(int n) const;
    int GetDayIndexByDateInternal(const engine::DateTime& date) const;
    bool IsTodayGameClearedInternal() const;

    engine::GregorianCalendar calendar;

private:
    // The registered manager, or null.
    static const VoDailyGameManager* Registered();
};
