#pragma once
// The one culture of the game's texts: fixed English (United States) conventions, so every output is reproducible
// whatever the machine's locale: "," groups thousands by three, "." marks decimals, "/" and ":" separate dates and
// times, English month and weekday names, AM and PM.
#include <array>
#include <string_view>

namespace engine {

struct Culture {
    static constexpr std::string_view kGroupSeparator = ",";
    static constexpr std::string_view kDecimalSeparator = ".";
    static constexpr std::string_view kNegativeSign = "-";
    static constexpr std::string_view kDateSeparator = "/";
    static constexpr std::string_view kTimeSeparator = ":";
    static constexpr std::string_view kAm = "AM";
    static constexpr std::string_view kPm = "PM";
    static constexpr int kNumberDecimalDigits = 2; // "N" and "F" without a precision

    // Index 1..12; index 0 is empty.
    static constexpr std::array<std::string_view, 13> kMonthNames = {
        "",     "January", "February",  "March",   "April",    "May",     "June",
        "July", "August",  "September", "October", "November", "December"};
    static constexpr std::array<std::string_view, 13> kAbbreviatedMonthNames = {
        "", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Sunday first, as DayOfWeek counts.
    static constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                                  "Thursday", "Friday", "Saturday"};
    static constexpr std::array<std::string_view, 7> kAbbreviatedDayNames = {"Sun", "Mon", "Tue", "Wed",
                                                                             "Thu", "Fri", "Sat"};

    // Empty for a number outside 1..12 (or 0..6).
    static std::string_view MonthName(int month) { return month >= 1 && month <= 12 ? kMonthNames[month] : ""; }
    static std::string_view DayName(int day) { return day >= 0 && day <= 6 ? kDayNames[day] : ""; }
};

} // namespace engine
