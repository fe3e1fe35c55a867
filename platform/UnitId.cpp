/*
 * Fills the four ids from one shared id or from four separate ones.
 */
#include "platform/UnitId.h"

namespace GoogleMobAds {

UnitId::UnitId(const std::string& adId) : and_release(adId), ios_release(adId), and_debug(adId), ios_debug(adId) {}

// All four are strings, so swapped arguments compile unnoticed.
UnitId::UnitId(const std::string& andRelease, const std::string& iosRelease, const std::string& andDebug,
               const std::string& iosDebug)
    : and_release(andRelease), ios_release(iosRelease), and_debug(andDebug), ios_debug(iosDebug) {}

} // namespace GoogleMobAds
