#pragma once
// The names of the game's analytics events. A name with "{0}" carries a number (a level, a booster, a pack, an
// outfit), written in plain decimal digits; the others are sent as they stand.
#include <string_view>

class AnalyticsConfig {
public:
    static constexpr std::string_view STAGE = "stage_stay_nums_{0}";
    static constexpr std::string_view PROPS_USE_NUMS = "playing_item_usenums_{0}";
    static constexpr std::string_view COLLECTION_COMPLETE = "collection_nums_{0}";
    static constexpr std::string_view DECORATE_TAG = "pemmo_tag{0}_num";
    static constexpr std::string_view HEART_BUY = "hearts_item{0}";
    static constexpr std::string_view VIDEO_REFILL_ENERGY = "video_refill_energy";
    static constexpr std::string_view GOLDENCOIN_REFILL_ENERGY = "goldencoin_refill_energy";
    static constexpr std::string_view RELIVE_COST_COIN = "revive_cost_coin";
    static constexpr std::string_view RELIVE_WATCH_AD = "revive_watch_ad";
    static constexpr std::string_view WATCH_VIDEO_GET_COIN = "store_goldencoin_reward";
    static constexpr std::string_view DAILY_SPIN = "daily_spin";
    static constexpr std::string_view BREAK_UPPER_LIMIT = "break_upper_limit";
    static constexpr std::string_view GAMELINKOUT_NUMS = "gamelinkout_nums";
    static constexpr std::string_view AD_FAIL_LOAD = "cs_ad_fail_load";
    static constexpr std::string_view AD_FAIL_SHOW = "cs_ad_fail_show";
    static constexpr std::string_view AD_FAIL_TIME_OUT = "cs_ad_fail_time_out";
};
