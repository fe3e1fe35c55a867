#pragma once
// One named id of the ad-unit resource: a test device or a mediation entry. The name only labels log lines.
#include <string>
#include <tuple>

#include "engine/storage/JsonUtility.h"

namespace GoogleMobAds {

class KeyValueID {
public:
    std::string name;
    std::string id;

    static constexpr auto Fields() {
        return std::make_tuple(engine::JsonMember("name", &KeyValueID::name),
                               engine::JsonMember("id", &KeyValueID::id));
    }
};

} // namespace GoogleMobAds
