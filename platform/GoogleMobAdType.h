#pragma once
// The ad kinds of the advertisement wrapper. There is no member 0.
#include <string>

namespace GoogleMobAds {

enum class GoogleMobAdType {
    Banner = 1,
    Interstitial = 2,
    IntsRewarded = 3,
    Rewarded = 4,
    AppOpen = 5,
};

// The member's name ("Banner", ...), or its number for a value outside the enumeration.
std::string GoogleMobAdTypeName(GoogleMobAdType type);

} // namespace GoogleMobAds
