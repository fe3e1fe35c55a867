#pragma once
// The Gregorian calendar as a value that screens hold and ask: days in a month and weekdays of dates. It has no
// state of its own; one shared instance stands for the calendar of the run.
#include "engine/text/DateTime.h"

namespace engine {

class GregorianCalendar {
public:
    // 0 for a month outside 1..12.
    int GetDaysInMonth(int year, int month) const { return DateTime::DaysInMonth(year, month); }
    engine::DayOfWeek GetDayOfWeek(const DateTime& time) const { return time.DayOfWeek(); }
};

} // namespace engine
