#pragma once
// A clean engine, input and scene manager per test, the shipped game data with its saved records kept in memory,
// and the three screen roots; the log's warnings and errors are collected. The wall clock stands at a fixed day
// (a test may install another) and generators take fixed seeds, so deals, draws and dates are the same every run.
#include "data/ContextPool.h"
#include "data/IJsonFileSystem.h"
#include "data/JsonFileSystem.h"
#include "data/schema/DataContainer.h"
#include "economy/RandomPrizePicker.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SystemRandom.h"
#include "engine/input/Input.h"
#include "engine/input/TapRouter.h"
#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteCollection.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/StoragePaths.h"
#include "engine/text/WallClock.h"
#include "scene_framework/VoScene.h"
#include "tests/support/FixedSources.h"
#include "tests/support/MemoryRecords.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace playtest {

using testsupport::MemoryRecords;

class PlayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        engine::WallClock::UseManual(testsupport::FixedStartTime());
        engine::SystemRandom::SetSeeder(testsupport::FixedSeeds());
        engine::StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
        DataContainer::SetPostfix("MASTER");
        JsonFileSystem::SetFileSystem(records);
        engine::Log::SetEchoToStderr(false);
        engine::Log::Subscribe([this](engine::LogLevel level, std::string_view text) {
            if (level != engine::LogLevel::Info) {
                problems.emplace_back(text);
            }
        });
        gameRoot = engine::GameObject::Create(VoScene::kGameSceneRoot);
        popupRoot = engine::GameObject::Create(VoScene::kPopupRoot);
        overlayRoot = engine::GameObject::Create(VoScene::kOverlayRoot);
    }
    void TearDown() override { ResetAll(); }
    static void ResetAll() {
        VoScene::Reset();
        engine::Engine::Reset();
        engine::Input::Reset();
        engine::TapRouter::Reset();
        engine::Screen::Reset();
        engine::Graphics::Reset();
        engine::PreferenceStore::ResetInstance();
        engine::SpriteCollection::Reset();
        DataContainer::Reset();
        ContextPool::Reset();
        JsonFileSystem::SetFileSystem(nullptr);
        engine::StoragePaths::Reset();
        engine::Log::Reset();
        RandomPrizePicker::ResetStatics(); // the prize boxes' generator, made from the seeds of the test before
        engine::WallClock::Reset();
    }
    static std::vector<bool>& TutorialFlags() { return DataContainer::Data()->gameData->record().tutorialCleared; }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Engine::Step();
        }
    }
    // Game time in frames of 0.1 s (a frame's delta is capped, so long steps would lose time).
    static void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10.0 + 0.5); ++i) {
            engine::Engine::Advance(0.1);
        }
    }
    // A finger down and up at a screen point, one frame each.
    static void Tap(engine::Vector2 screen) {
        engine::Input::FeedTouch(0, screen, engine::PointerPhase::Down);
        engine::Engine::Step();
        engine::Input::FeedTouch(0, screen, engine::PointerPhase::Up);
        engine::Engine::Step();
    }
    // The screen point of a world point seen by a design camera at the origin (720 x 1280, 100 pixels per unit).
    static engine::Vector2 DesignScreen(engine::Vector3 world) {
        return {360.0f + 100.0f * world.x, 640.0f + 100.0f * world.y};
    }

    std::shared_ptr<MemoryRecords> records = std::make_shared<MemoryRecords>();
    engine::GameObject* gameRoot = nullptr;
    engine::GameObject* popupRoot = nullptr;
    engine::GameObject* overlayRoot = nullptr;
    std::vector<std::string> problems;
};

} // namespace playtest
