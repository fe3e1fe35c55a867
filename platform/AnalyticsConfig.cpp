/*
 * Writes a number over the first "{0}" of an event name: "hearts_item{0}" with 12 gives
 * "hearts_item12".
 */
#include "platform/AnalyticsConfig.h"

#include <string>

std::string AnalyticsConfig::Format(std::string_view name, int number) {
    std::string text(name);
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos)
        text.replace(at, 3, std::to_string(number));
    return text;
}
