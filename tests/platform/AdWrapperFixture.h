#pragma once
// The advertisement wrapper over the scripted service: every ad kind scripted (loads succeed at once, a shown ad
// stays up), fresh loaders and preference store, the platform pages, the log in `lines`, a wall clock at a fixed
// day (an app-open ad's age is measured on it), and helpers to start the wrapper as the director does and to send
// the app to the background and back.
#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/LifeToken.h"
#include "engine/services/ActivityTool.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/text/WallClock.h"
#include "platform/VAZizAdLoadAppOpen.h"
#include "platform/VAZizAdLoadBanner.h"
#include "platform/VAZizAdLoadInterstitial.h"
#include "platform/VAZizAdLoadRewarded.h"
#include "tests/platform/PlatformFixture.h"
#include "tests/support/FixedSources.h"

class AdWrapperFixture : public PlatformPagesFixture {
protected:
    void SetUp() override {
        PlatformPagesFixture::SetUp();
        engine::WallClock::UseManual(testsupport::FixedStartTime());
        ResetAds();
    }
    void TearDown() override {
        ResetAds();
        engine::WallClock::Reset();
        PlatformPagesFixture::TearDown();
    }

    // A fresh start for one case of a table: engine, pages, statics, loaders and the log.
    void ResetCase() {
        ResetAll();
        ResetPages();
        BuildUIRoot();
        ResetAds();
        lines.clear();
        engine::Log::Subscribe([this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
        control = PlatformControl::Instance();
    }

    // The loaders themselves are fresh from ResetPlatformStatics.
    static void ResetAds() {
        engine::PreferenceStore::ResetInstance();
        ScriptAll(StayingScript());
    }

    // Loads succeed at once; a shown ad stays up for the whole test.
    static engine::AdNetwork::Script StayingScript() {
        engine::AdNetwork::Script script;
        script.showSeconds = 10000.0f;
        return script;
    }
    static void ScriptAll(const engine::AdNetwork::Script& script) {
        for (engine::AdKind kind :
             {engine::AdKind::Banner, engine::AdKind::Interstitial, engine::AdKind::RewardedInterstitial,
              engine::AdKind::Rewarded, engine::AdKind::AppOpen})
            engine::AdNetwork::SetScripted(kind, script);
    }

    // As after the director's first connected network report: the wrapper started and its start report handled
    // (the banner and the preloads asked for), then one frame for loads that end at once.
    void StartAds() {
        control->RegisterNetworkChange([](bool) {});
        engine::Engine::Step(1);
        GoogleMobAds::VAZizAdControl::Instance()->Init();
        for (int i = 0; i < 10 && !GoogleMobAds::VAZizAdControl::Instance()->HasInit(); ++i)
            engine::Engine::Step(1);
        ASSERT_TRUE(GoogleMobAds::VAZizAdControl::Instance()->HasInit());
        engine::Engine::Step(1);
    }

    static void ReturnToForeground() {
        engine::Application::SetPaused(true);
        engine::Application::SetPaused(false);
    }

    // Counts the dispatches of `key` into `counter`.
    void Listen(EventKey key, int& counter) {
        EventManager::AddEventListener(
            key, EventManager::Listener::Bind(this, owner_, "Count" + std::to_string(static_cast<int>(key)),
                                              [&counter](EventMessageArgs*) { ++counter; }));
    }

    int LinesWith(std::string_view text) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [text](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }

    static int Toasts(const std::string& text) {
        const auto& calls = engine::ActivityTool::Calls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&text](const engine::ActivityTool::Call& c) {
            return c.method == "showToastOnZenda" && !c.args.empty() && c.args[0] == engine::Variant(text);
        }));
    }

    engine::LifeToken owner_;
};
