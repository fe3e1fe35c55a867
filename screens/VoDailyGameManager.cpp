/*
 * Maps dates to the twelve daily packs and back, and looks up whether today's level is cleared.
 * The static calls that have an instance form look for a registered manager and use it, or else
 * call the file-local helpers directly; the instance methods end in the same helpers, so both
 * routes share one set of rules. No result is cached.
 */
#include "screens/VoDailyGameManager.h"

#include "data/schema/DataContainer.h"
#include "game_helpers/CommonFunc.h"

namespace {

// The calendar arithmetic, shared by the manager and the static forms without one.
int CurrentMonthIndex() {
    // The count is never negative, so the result stays within 0 to 11 and can be used as an index:
    // October 2019 is 14 months on and gives 2.
    return VoDailyGameManager::GetCurrentPassedMonth() % 12;
}

engine::DateTime DailyMonth(int n) {
    return VoDailyGameManager::DAILY_START_DATE.AddMonths(n);
}

int DaysInTargetMonth(const engine::GregorianCalendar& calendar, int n) {
    const engine::DateTime first = DailyMonth(n);
    // The year matters as well as the month: n = 6 is February 2019 with 28 days, n = 18 is
    // February 2020 with 29.
    return calendar.GetDaysInMonth(first.Year(), first.Month());
}

int DayIndexByDate(const engine::DateTime& date) {
    // Going back eight months turns August into December, which becomes 0; September becomes
    // January, 1, and July becomes November, 11.
    const int month = date.AddMonths(-VoDailyGameManager::DAILY_START_DATE.Month()).Month();
    return month == 12 ? 0 : month;
}

bool TodayGameCleared() {
    ::Data::Root* root = DataContainer::Data();
    if (root == nullptr)
        return false;
    const auto& packs = ::Data::Items(root->dailyPacks);
    const std::size_t packIndex = static_cast<std::size_t>(CurrentMonthIndex());
    if (packIndex >= packs.size())
        return true;
    if (!packs[packIndex])
        return false;
    const auto& levels = ::Data::Items(packs[packIndex]->levels);
    const std::size_t levelIndex = static_cast<std::size_t>(CommonFunc::Today().Day() - 1);
    // Must come before the indexing below. On day 31 with 30 levels the index is 30, so the answer
    // is true.
    if (levelIndex >= levels.size())
        return true;
    if (!levels[levelIndex])
        return false;
    return levels[levelIndex]->record().clearCount > 0;
}

} // namespace

const VoDailyGameManager* VoDailyGameManager::Registered() {
    return engine::FindObjectOfType<VoDailyGameManager>();
}

int VoDailyGameManager::DailyPackIndexOfMonth(int month) {
    // Expects a month from 1 to 12: August gives 12 % 12 = 0, January 5 and July 11.
    return (month + 4) % 12;
}

int VoDailyGameManager::GetCurrentPassedMonth() {
    const engine::DateTime today = CommonFunc::Today();
    // The day plays no part, as the start is the first of a month. March 2020 gives 2 * 12 + 3 - 8
    // = 19; July 2018 gives -1, raised to 0.
    const int passed = (today.Year() - DAILY_START_DATE.Year()) * 12 + today.Month() - DAILY_START_DATE.Month();
    return passed < 0 ? 0 : passed;
}

int VoDailyGameManager::GetCurrentDailyMonth() {
    const VoDailyGameManager* manager = Registered();
    return manager != nullptr ? manager->GetCurrentMonthIndex() : CurrentMonthIndex();
}

engine::DateTime VoDailyGameManager::GetDailyMonthDateTime(int n) {
    const VoDailyGameManager* manager = Registered();
    return manager != nullptr ? manager->GetDailyMonth(n) : DailyMonth(n);
}

int VoDailyGameManager::GetDaysInTargetMonth(int n) {
    const VoDailyGameManager* manager = Registered();
    return manager != nullptr ? manager->GetDaysInTargetMonthInternal(n)
                              : DaysInTargetMonth(CommonFunc::MahjongCalendar(), n);
}

int VoDailyGameManager::GetDayIndexByDate(const engine::DateTime& date) {
    const VoDailyGameManager* manager = Registered();
    return manager != nullptr ? manager->GetDayIndexByDateInternal(date) : DayIndexByDate(date);
}

bool VoDailyGameManager::IsDailyGameAvailable() {
    // The month count cannot answer this, being 0 both before the start and during August 2018.
    return CommonFunc::Today() >= DAILY_START_DATE;
}

bool VoDailyGameManager::IsTodayGameCleared() {
    const VoDailyGameManager* manager = Registered();
    return manager != nullptr ? manager->IsTodayGameClearedInternal() : TodayGameCleared();
}

int VoDailyGameManager::GetCurrentMonthIndex() const {
    return CurrentMonthIndex();
}

engine::DateTime VoDailyGameManager::GetDailyMonth(int n) const {
    return DailyMonth(n);
}

int VoDailyGameManager::GetDaysInTargetMonthInternal(int n) const {
    return DaysInTargetMonth(calendar, n);
}

int VoDailyGameManager::GetDayIndexByDateInternal(const engine::DateTime& date) const {
    return DayIndexByDate(date);
}

bool VoDailyGameManager::IsTodayGameClearedInternal() const {
    return TodayGameCleared();
}
