#pragma once
// A clean engine and clean platform statics for each test: the service stand-ins at their defaults, no event
// listeners, no persistent singletons left from another test.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/services/ActivityTool.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/Analytics.h"
#include "engine/services/DeviceBridge.h"
#include "engine/services/RemoteConfig.h"
#include "foundation/EventManager.h"
#include "platform/FirebaseConfig.h"
#include "platform/FirebaseControl.h"
#include "platform/PlatformControl.h"
#include "platform/VAZizAdConfig.h"
#include "platform/VAZizAdControl.h"

// The service stand-ins at their defaults and no platform singleton or switch left from another test; every
// fixture of a test that starts the platform calls it.
inline void ResetPlatformStatics() {
    engine::ActivityTool::Reset();
    engine::DeviceBridge::Reset();
    engine::AdNetwork::Reset();
    engine::RemoteConfig::Reset();
    engine::Analytics::Reset();
    VAZizAdConfig::Reset();
    FirebaseConfig::Reset();
    PlatformControl::ResetInstance();
    PlatformControl::ResetPlatformType();
    FirebaseControl::ResetInstance();
    GoogleMobAds::VAZizAdControl::ResetInstance();
}

class PlatformFixture : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }

    static void ResetAll() {
        engine::Engine::Reset();
        engine::Log::Reset();
        engine::Log::SetEchoToStderr(false);
        EventManager::Reset();
        ResetPlatformStatics();
    }
};
