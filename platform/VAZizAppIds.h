#pragma once
// The app ids of the advertisement service per platform. Nothing loads or reads it: the service of this build
// needs no app id.
#include <string>
#include <tuple>

#include "engine/storage/JsonUtility.h"

namespace GoogleMobAds {

class VAZizAppIds {
public:
    std::string android;
    std::string ios;

    static constexpr auto Fields() {
        return std::make_tuple(engine::JsonMember("android", &VAZizAppIds::android),
                               engine::JsonMember("ios", &VAZizAppIds::ios));
    }
};

} // namespace GoogleMobAds
