#pragma once
// A clean engine with the shipped atlases, settings and sounds, the hud templates registered, a root to build
// under, and the log's warnings and errors. Time moves by whole frames of a chosen length.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "board_view/HudLayout.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteCollection.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/StoragePaths.h"
#include "foundation/AppConfig.h"
#include "foundation/VoKWPool.h"
#include "foundation/VoKWSoundHelper.h"
#include "foundation/ZendaCoroutine.h"

namespace hudtest {

class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        engine::Time::SetTargetFrameRate(60);
        engine::StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
        engine::Log::SetEchoToStderr(false);
        engine::Log::Subscribe([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Warning || level == engine::LogLevel::Error)
                problems.emplace_back(text);
        });
        RegisterHudTemplates();
        root = engine::GameObject::Create("hudRoot");
    }
    void TearDown() override {
        ResetAll();
        engine::Log::Reset();
        engine::StoragePaths::Reset();
    }
    static void ResetAll() {
        engine::Engine::Reset();
        VoKWPool::ResetInstance();
        ZendaCoroutine::ResetInstance();
        VoKWSoundHelper::Reset();
        engine::Audio::Reset();
        engine::SpriteCollection::Reset();
        engine::PreferenceStore::ResetInstance();
        AppConfig::Reset();
    }

    // `frames` frames of `seconds` each.
    static void Frames(int frames, double seconds) {
        for (int i = 0; i < frames; ++i)
            engine::Engine::Advance(seconds);
    }
    // Whether the clip sounded since the last call (the sound front reads a clip as playing until it stops).
    static bool Played(std::string_view clip) {
        const bool playing = VoKWSoundHelper::IsPlaying(clip);
        VoKWSoundHelper::Stop(clip);
        return playing;
    }

    engine::GameObject* root = nullptr;
    std::vector<std::string> problems;
};

} // namespace hudtest
