#pragma once
// Rewarded videos on an Android device whose wrapper has started: each video stays up for `showSeconds` and its reward
// is reported 0.1 s after it closed, so a test can change the screen while the reward is still to come.
#include "tests/platform/PlatformFixture.h"

#include <gtest/gtest.h>

namespace economytest {

inline void StartLateRewardAds(float showSeconds) {
    VAZizAdConfig::SetAdsType(AdsType::DEBUG);
    engine::AdNetwork::Script script;
    script.showSeconds = showSeconds;
    script.earn = engine::AdNetwork::Script::Earn::AfterClose;
    engine::AdNetwork::SetScripted(engine::AdKind::Rewarded, script);
    PlatformControl::SetPlatformTypeForTests(PlatformType::ANDROID);
    PlatformControl::Instance()->RegisterNetworkChange([](bool) {});
    engine::Engine::Step();
    GoogleMobAds::VAZizAdControl::Instance()->Init();
    for (int i = 0; i < 60 && !GoogleMobAds::VAZizAdControl::Instance()->HasInit(); ++i)
        engine::Engine::Step();
    ASSERT_TRUE(GoogleMobAds::VAZizAdControl::Instance()->HasInit());
    engine::Engine::Step();
}

} // namespace economytest
