#pragma once
// The four unit ids of one ad kind: per platform (Android, which the editor shares, and iOS) and build type.
#include <string>
#include <tuple>

#include "engine/storage/JsonUtility.h"

namespace GoogleMobAds {

class UnitId {
public:
    // Every id empty, as the JSON reader starts a record.
    UnitId() = default;
    // The same id in all four places ("unused" for a kind the manager does not know).
    explicit UnitId(const std::string& adId);
    UnitId(const std::string& andRelease, const std::string& iosRelease, const std::string& andDebug,
           const std::string& iosDebug);

    std::string and_release;
    std::string ios_release;
    std::string and_debug;
    std::string ios_debug;

    static constexpr auto Fields() {
        return std::make_tuple(engine::JsonMember("and_release", &UnitId::and_release),
                               engine::JsonMember("ios_release", &UnitId::ios_release),
                               engine::JsonMember("and_debug", &UnitId::and_debug),
                               engine::JsonMember("ios_debug", &UnitId::ios_debug));
    }
};

} // namespace GoogleMobAds
