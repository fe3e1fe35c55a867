#pragma once
// The player's settings, part of the game-data record. Never filled from the data file.
#include <string_view>
#include <tuple>

#include "data/JsonField.h"

namespace Data {

struct Setting {
    static constexpr std::string_view kJsonTypeName = "Data.Setting";

    bool isMusicOn = true;
    bool isSoundOn = true;
    bool isNotificationOn = true;
    bool isAutoZoomOn = true;

    static constexpr auto JsonFields() {
        return std::make_tuple(JsonField("isMusicOn", &Setting::isMusicOn),
                               JsonField("isSoundOn", &Setting::isSoundOn),
                               JsonField("isNotificationOn", &Setting::isNotificationOn),
                               JsonField("isAutoZoomOn", &Setting::isAutoZoomOn));
    }
    bool operator==(const Setting&) const = default;
};

} // namespace Data
