/*
 * Base of the page tests: SetUp resets the process-wide state of the engine, events, configuration
 * and pages before it installs the fake services, subscribes to the log and builds the root, and
 * TearDown undoes it. A test then shows pages, moves time on, and reads what the fake, the log
 * subscription and the window listeners have recorded. An ad never finishes by itself, because the
 * fake keeps the callbacks and the test fires one of them.
 */
#pragma once
// A clean engine per test with "UIRoot" built, the page templates registered, a recording fake of the page
// services (mask, platform, rewarded ad) and the log's warning and error lines.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteCollection.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/StoragePaths.h"
#include "engine/tween/Tweens.h"
#include "foundation/AppConfig.h"
#include "foundation/EventManager.h"
#include "scene_framework/pages/IPageServices.h"
#include "scene_framework/pages/PageLayouts.h"
#include "scene_framework/pages/TTUIPage.h"
#include "scene_framework/pages/TTUIRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace pagestest {

struct FakeServices : IPageServices {
    int masksShown = 0;
    int masksClosed = 0;
    bool editor = false;
    bool gameLink = false;
    int linkOuts = 0;
    std::vector<std::string> storeLinks;
    // Both callbacks are empty until the first ad request, and calling an empty std::function
    // throws, so a test has to raise the request first.
    std::function<void()> onNoReward;
    std::function<void()> onReward;
    int adRequests = 0;

    void ShowMaskBox() override { ++masksShown; }
    void CloseMaskBox() override { ++masksClosed; }
    bool IsEditorPlatform() override { return editor; }
    bool GetBoolGameVideoLink() override { return gameLink; }
    void EventGameLinkOut() override { ++linkOuts; }
    // Just the first identifier is recorded; the second is dropped.
    void StartStoreByIdentifier(const std::string& android, const std::string&) override {
        storeLinks.push_back(android);
    }
    // A later request replaces the stored pair, so the hooks belong to the latest request.
    void ShowRewardedAd(std::function<void()> noReward, std::function<void()> reward) override {
        ++adRequests;
        onNoReward = std::move(noReward);
        onReward = std::move(reward);
    }
};

class PagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Tweens::Reset();
        engine::PreferenceStore::ResetInstance();
        engine::StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
        EventManager::Reset();
        AppConfig::Reset();
        TTUIPage::Reset();
        TTUIRoot::Reset();
        // Ownership moves into Install, so the raw pointer must be taken before the move.
        auto fake = std::make_unique<FakeServices>();
        services = fake.get();
        PageServices::Install(std::move(fake));
        engine::Log::SetEchoToStderr(false);
        // Subscribed before the root is built, so trouble during the build is recorded as well.
        // The text arrives as a view and is copied into the vector.
        engine::Log::Subscribe([this](engine::LogLevel level, std::string_view text) {
            if (level != engine::LogLevel::Info) {
                problems.emplace_back(text);
            }
        });
        uiRoot = BuildUIRoot();
        for (EventKey key : {EventKey::UID_WIN_OPEN, EventKey::UID_WIN_CLOSE}) {
            // Each entry reads like "open:A" or "close:A". Without arguments only the prefix is
            // stored. The key is captured by value because the loop variable is gone when the
            // event fires.
            EventManager::AddEventListener(
                key,
                EventManager::Listener::Static(
                    key == EventKey::UID_WIN_OPEN ? "open" : "close", [this, key](EventMessageArgs* args) {
                        windowEvents.push_back(
                            (key == EventKey::UID_WIN_OPEN ? "open:" : "close:") +
                            (args != nullptr ? args->Get<std::string>(key == EventKey::UID_WIN_OPEN ? "UID_WIN_OPEN"
                                                                                                    : "UID_WIN_CLOSE")
                                             : std::string()));
                    }));
        }
    }
    // Pages and root go before the engine, services and events are reset. The log goes last, so
    // what the earlier resets report still lands in a live vector.
    void TearDown() override {
        TTUIPage::Reset();
        TTUIRoot::Reset();
        engine::Engine::Reset();
        engine::Tweens::Reset();
        PageServices::Reset();
        EventManager::Reset();
        AppConfig::Reset();
        engine::Log::Reset();
    }

    // Moves the game on by whole frames (30 a second) until `seconds` have passed.
    static void Run(float seconds) { engine::Engine::Step(static_cast<int>(seconds * 30.0f + 0.5f)); }

    // Counts lines equal to the whole text; a line that merely contains it does not count.
    int Problems(const std::string& text) const {
        return static_cast<int>(std::count(problems.begin(), problems.end(), text));
    }

    engine::GameObject* uiRoot = nullptr;
    FakeServices* services = nullptr;
    std::vector<std::string> problems;
    std::vector<std::string> windowEvents;
};

} // namespace pagestest
