#pragma once
// A clean engine and clean platform statics for each test: the service stand-ins at their defaults, no event
// listeners, no persistent singletons left from another test.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/app/UrlOpener.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/services/ActivityTool.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/Analytics.h"
#include "engine/services/DeviceBridge.h"
#include "engine/services/RemoteConfig.h"
#include "engine/services/StoreReview.h"
#include "engine/storage/StoragePaths.h"
#include "engine/ui/Text.h"
#include "foundation/AppConfig.h"
#include "foundation/EventManager.h"
#include "foundation/ZendaDebuger.h"
#include "platform/FirebaseConfig.h"
#include "platform/FirebaseControl.h"
#include "platform/GGReviewControl.h"
#include "platform/Kelpwise/Alarm.h"
#include "platform/PlatformControl.h"
#include "platform/VAZizAdConfig.h"
#include "platform/VAZizAdControl.h"
#include "platform/VAZizAdLoadAppOpen.h"
#include "platform/VAZizAdLoadBanner.h"
#include "platform/VAZizAdLoadInterstitial.h"
#include "platform/VAZizAdLoadIntsRewarded.h"
#include "platform/VAZizAdLoadRewarded.h"
#include "scene_framework/VoScene.h"
#include "scene_framework/pages/PageLayouts.h"
#include "scene_framework/pages/TTUIPage.h"
#include "scene_framework/pages/TTUIRoot.h"
#include "scene_framework/pages/UIDFloatingMsg.h"

// The service stand-ins at their defaults and no platform singleton or switch left from another test; every
// fixture of a test that starts the platform calls it.
inline void ResetPlatformStatics() {
    engine::ActivityTool::Reset();
    engine::DeviceBridge::Reset();
    engine::AdNetwork::Reset();
    engine::RemoteConfig::Reset();
    engine::Analytics::Reset();
    engine::StoreReview::Reset();
    VAZizAdConfig::Reset();
    FirebaseConfig::Reset();
    PlatformControl::ResetInstance();
    PlatformControl::ResetPlatformType();
    FirebaseControl::ResetInstance();
    Kelpwise::Alarm::Reset();
    GGReviewControl::ResetInstance();
    GoogleMobAds::VAZizAdControl::ResetInstance();
    SingletonBase<GoogleMobAds::VAZizAdLoadBanner>::ResetInstance();
    SingletonBase<GoogleMobAds::VAZizAdLoadAppOpen>::ResetInstance();
    SingletonBase<GoogleMobAds::VAZizAdLoadInterstitial>::ResetInstance();
    SingletonBase<GoogleMobAds::VAZizAdLoadIntsRewarded>::ResetInstance();
    SingletonBase<GoogleMobAds::VAZizAdLoadRewarded>::ResetInstance();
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

// The platform with the game's pages built (for the toasts and tips it shows), the shipped art, every log line in
// `lines`, and the platform controller.
class PlatformPagesFixture : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        ResetPages();
        engine::StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
        BuildUIRoot();
        engine::Log::Subscribe([this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
        control = PlatformControl::Instance();
    }
    void TearDown() override {
        ResetPages();
        engine::StoragePaths::Reset();
        PlatformFixture::TearDown();
    }
    static void ResetPages() {
        TTUIPage::Reset();
        TTUIRoot::Reset();
        VoScene::Reset();
        AppConfig::Reset();
        ZendaDebuger::Debuger::Reset();
        engine::UrlOpener::Reset();
    }

    // The texts of the toast window's messages on screen, oldest first.
    static std::vector<std::string> FloatingTexts() {
        std::vector<std::string> texts;
        auto* page = dynamic_cast<UIDFloatingMsg*>(TTUIPage::FindPage(engine::TypeFullName<UIDFloatingMsg>()));
        if (page == nullptr)
            return texts;
        for (const UIDFloatingMsg::MsgItem* item : page->WaitingMsgList())
            texts.push_back(item->Obj()->transform()->Find("_Msg")->GetComponent<engine::Text>()->text());
        return texts;
    }

    PlatformControl* control = nullptr;
    std::vector<std::string> lines;
};
