#pragma once
// The whole game's statics cleared around each test, the engine log collected, and the game's start-up steps up to
// its first scene (the test's clock and fixed seeds, the built data, a fresh data folder of its own with the
// preference store open in it).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "data/ContextPool.h"
#include "data/JsonFileSystem.h"
#include "data/Wallet.h"
#include "data/schema/DataContainer.h"
#include "economy/RandomPrizePicker.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/TapRouter.h"
#include "engine/log/Log.h"
#include "engine/log/LogFile.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/StoragePaths.h"
#include "engine/text/WallClock.h"
#include "foundation/AppConfig.h"
#include "foundation/EventManager.h"
#include "foundation/ZendaCoroutine.h"
#include "foundation/ZendaDebuger.h"
#include "game_helpers/CommonFunc.h"
#include "scene_framework/AppMain.h"
#include "scene_framework/DirectorServices.h"
#include "scene_framework/IPlatformServices.h"
#include "scene_framework/VoScene.h"
#include "scene_framework/pages/IPageServices.h"
#include "scene_framework/pages/TTUIPage.h"
#include "scene_framework/pages/TTUIRoot.h"
#include "tests/platform/PlatformFixture.h"
#include "tests/support/FixedSources.h"
#include "tests/support/TempDir.h"

// The game's view of a test's clock: the clock stays the test's across the game's quits and starts, as the world's
// clock does.
class ClockView final : public engine::IWallClockSource {
public:
    explicit ClockView(engine::IWallClockSource& clock) : clock(clock) {}
    std::int64_t UtcNowTicks() override { return clock.UtcNowTicks(); }
    std::int64_t MillisecondsSinceStart() override { return clock.MillisecondsSinceStart(); }

private:
    engine::IWallClockSource& clock;
};

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        // Not made yet: the game's start makes its data folder.
        dataDir = testFolder / "data";
        engine::Log::SetEchoToStderr(false);
        engine::Log::Subscribe([this](engine::LogLevel, std::string_view text) { logLines.emplace_back(text); });
        StartUpSteps(dataDir);
    }
    // The game's own start-up steps before its first scene, as main takes them at every start: the sources (the
    // test's clock and fixed seeds instead of the system clock and the clock's seeds), the built data checked, then
    // the data folder `folder` made and its preference store opened. Nothing here does for itself what the game
    // must do.
    void StartUpSteps(const std::filesystem::path& folder) {
        GameScenes::UseSources({std::make_unique<ClockView>(clock), testsupport::FixedSeeds()});
        std::string problem;
        ASSERT_TRUE(GameScenes::LoadGameData(BT_ASSETS_DIR, &problem)) << problem;
        ASSERT_TRUE(GameScenes::OpenDataFolder(folder.string(), &problem)) << problem;
    }
    void TearDown() override {
        engine::Engine::Shutdown();
        ResetAll();
    }

    static void ResetAll() {
        engine::Engine::Reset();
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::Graphics::Reset();
        engine::TapRouter::Reset();
        engine::PreferenceStore::ResetInstance();
        engine::StoragePaths::Reset();
        engine::LogFile::Close();
        engine::Log::Reset();
        EventManager::Reset();
        AppConfig::Reset();
        ZendaDebuger::Debuger::Reset();
        ZendaCoroutine::ResetInstance();
        ResetPlatformStatics();
        AppMain::Reset();
        VoScene::Reset();
        TTUIPage::Reset(); // the pages, their factories and the root
        IPlatformServices::Reset();
        PageServices::Reset();
        DirectorServices::Reset();
        JsonFileSystem::SetFileSystem(nullptr);
        Kelpwise::Wallet::ResetForTests();
        RandomPrizePicker::ResetStatics(); // the prize boxes' generator, made from the seeds of the test before
        engine::WallClock::Reset();
        // The loaded records: a test must never see the saves of one before it.
        DataContainer::Reset();
        ContextPool::Reset();
        // The cached date: a test on a manual clock must not inherit the real day read by one before it.
        CommonFunc::Reset();
    }

    // About a minute of game time: more than any screen of the game takes to settle.
    static constexpr int kMaxFrames = 1800;
    static void Frames(int count) { engine::Engine::Step(count); }
    // A finger's tap on the object's position, seen through the camera that draws it, then two frames.
    static void TapObject(engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        engine::Camera* camera = VoScene::FindCameraForObject(object);
        ASSERT_NE(camera, nullptr) << object->name();
        const engine::Vector3 point = camera->WorldToScreenPoint(object->transform()->position());
        engine::Input::FeedTouch(0, {point.x, point.y}, engine::PointerPhase::Down);
        engine::Input::FeedTouch(0, {point.x, point.y}, engine::PointerPhase::Up);
        Frames(2);
    }
    // Steps frames until `done` holds, at most `frames` of them; whether it came to hold.
    static bool WaitUntil(const std::function<bool()>& done, int frames = kMaxFrames) {
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            Frames(1);
        }
        return done();
    }

    bool Logged(const std::string& line) const {
        for (const auto& l : logLines)
            if (l == line)
                return true;
        return false;
    }

    // The test's own folder, holding the data folder (and any other folder the test makes beside it).
    TempDir testFolder{"bt-app"};
    std::filesystem::path dataDir;
    std::vector<std::string> logLines;
    // The date and time of day the game reads; set it before the start for another day.
    engine::ManualWallClock clock{testsupport::FixedStartTime()};
};
