#pragma once
// A clean engine with the shipped atlases, settings and sounds, the hud templates registered, a root to build
// under, and the log's warnings and errors. Time moves by whole frames of a chosen length.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "board_view/HudLayout.h"
#include "tests/board_view/BoardViewWorld.h"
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
        boardviewtest::StartWorld(problems);
        RegisterHudTemplates();
        root = engine::GameObject::Create("hudRoot");
    }
    void TearDown() override { boardviewtest::StopWorld(); }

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
