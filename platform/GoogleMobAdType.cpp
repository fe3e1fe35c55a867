/*
 * Gives an ad kind as text; the switch has no default, so compilers that warn about unhandled
 * enumerators can point out a newly added kind.
 */
#include "platform/GoogleMobAdType.h"

namespace GoogleMobAds {

std::string GoogleMobAdTypeName(GoogleMobAdType type) {
    switch (type) {
    case GoogleMobAdType::Banner:
        return "Banner";
    case GoogleMobAdType::Interstitial:
        return "Interstitial";
    case GoogleMobAdType::IntsRewarded:
        return "IntsRewarded";
    case GoogleMobAdType::Rewarded:
        return "Rewarded";
    case GoogleMobAdType::AppOpen:
        return "AppOpen";
    }
    // Reached only by a value cast from outside the enumeration: 0 gives "0".
    return std::to_string(static_cast<int>(type));
}

} // namespace GoogleMobAds
