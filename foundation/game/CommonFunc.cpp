/*
 * Keeps a run-wide cached date that moves only forward, and works out from the local clock whether
 * the weekend sale is on and how long is left until Monday. The date lives in one function-local
 * static that Today fills on first use and Reset replaces; the sale methods read the clock afresh
 * on each call.
 */
#include "foundation/game/CommonFunc.h"

#include "engine/text/TextFormat.h"
#include "engine/text/TimeSpan.h"
#include "engine/text/WallClock.h"

namespace {

const engine::DateTime kNotYetRead(1900, 1, 1);

// "{0:00}:{1:00}:{2:00}" with whole total hours, minutes and seconds of a span.
std::string HoursMinutesSeconds(engine::TimeSpan span) {
    // The cast drops the fraction of an hour, and hours run past 24: Friday 17:00 to Monday gives
    // 55:00:00.
    return engine::TextFormat::Format("{0:00}:{1:00}:{2:00}", static_cast<std::int64_t>(span.TotalHours()),
                                      span.Minutes(), span.Seconds());
}

} // namespace

CommonFunc::State& CommonFunc::state() {
    static State s;
    return s;
}

void CommonFunc::Reset() {
    state() = State{};
}

engine::DateTime CommonFunc::Today() {
    const engine::DateTime now = engine::WallClock::Today();
    State& s = state();
    if (s.today != kNotYetRead && s.today >= now) {
        return s.today;
    }
    s.today = now;
    return s.today;
}

bool CommonFunc::IsWeekendSaleOn() {
    const engine::DateTime now = engine::WallClock::Now();
    switch (now.DayOfWeek()) {
    case engine::DayOfWeek::Friday:
        return now.Hour() >= 17;
    case engine::DayOfWeek::Saturday:
    case engine::DayOfWeek::Sunday:
        return true;
    default:
        return false;
    }
}

std::string CommonFunc::GetWeekendSaleRemainTime() {
    const engine::DateTime now = engine::WallClock::Now();
    // Days to the next Monday: a Monday counts to the one a week later.
    const int weekday = static_cast<int>(now.DayOfWeek());
    // Takes Sunday as 0: Sunday gives 1, Friday (5) gives 3, and Monday's 0 becomes 7.
    const int days = (8 - weekday) % 7 == 0 ? 7 : (8 - weekday) % 7;
    const engine::DateTime nextMonday = now.Date().AddDays(days);
    return HoursMinutesSeconds(nextMonday - now);
}
