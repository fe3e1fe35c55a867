#pragma once
// The ad-unit resource "gg_mob_ad_info" as one record: the unit ids of each ad kind, the mediation entries
// (kept, never read) and the test devices of each platform. Keys the text lacks leave their field empty.
#include <string>
#include <tuple>
#include <vector>

#include "engine/storage/JsonUtility.h"
#include "platform/KeyValueID.h"
#include "platform/UnitId.h"

namespace GoogleMobAds {

class VAZizAdInfo {
public:
    UnitId bannerUnitIds;
    UnitId interstitialUnitIds;
    UnitId intsRewardedUnitIds;
    UnitId rewardedUnitIds;
    UnitId appOpenUnitIds;
    std::vector<KeyValueID> vungleMedAnd;
    std::vector<KeyValueID> vungleMedIOS;
    // The test devices of Android, which the editor shares, and of iOS.
    std::vector<KeyValueID> testDeviceIdAnd;
    std::vector<KeyValueID> testDeviceIdIOS;

    static constexpr auto Fields() {
        return std::make_tuple(engine::JsonMember("bannerUnitIds", &VAZizAdInfo::bannerUnitIds),
                               engine::JsonMember("interstitialUnitIds", &VAZizAdInfo::interstitialUnitIds),
                               engine::JsonMember("intsRewardedUnitIds", &VAZizAdInfo::intsRewardedUnitIds),
                               engine::JsonMember("rewardedUnitIds", &VAZizAdInfo::rewardedUnitIds),
                               engine::JsonMember("appOpenUnitIds", &VAZizAdInfo::appOpenUnitIds),
                               engine::JsonMember("vungleMedAnd", &VAZizAdInfo::vungleMedAnd),
                               engine::JsonMember("vungleMedIOS", &VAZizAdInfo::vungleMedIOS),
                               engine::JsonMember("testDeviceIdAnd", &VAZizAdInfo::testDeviceIdAnd),
                               engine::JsonMember("testDeviceIdIOS", &VAZizAdInfo::testDeviceIdIOS));
    }
};

} // namespace GoogleMobAds
