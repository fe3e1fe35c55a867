#pragma once
// The ids of the event bus.
#include <cstdint>
#include <string>

enum class EventKey : std::int32_t {
    NONE = 0,
    Test1 = 1,
    Test2 = 2,
    UID_WIN_OPEN = 3,
    UID_WIN_CLOSE = 4,
    ADAPTIVE_CAMERA = 5,
    MOB_AD_INIT = 6,
    MOB_AD_ENABLE_STATUS = 7,
    MOB_AD_BANNER_LOAD = 8,
    REMOVE_AD_BANNER = 9,
    REMOVE_AD_ALL = 10,
    GAME_FEEDBACK = 11,
    FIRE_BASE_REMOTE_CFG_INIT = 12,
    GUIDE_DEC = 13,
};

// The member's name ("ADAPTIVE_CAMERA"); the number as text for a value outside the list.
std::string EventKeyName(EventKey key);
