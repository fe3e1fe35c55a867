#pragma once
// A fresh engine for each animation test, with the log's warnings and errors collected.
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <string>

namespace animtest {

class AnimFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        engine::Log::Subscribe([this](engine::LogLevel level, std::string_view text) {
            if (level >= engine::LogLevel::Warning) {
                problems += std::string(text) + "\n";
            }
        });
    }
    void TearDown() override { ResetAll(); }

    static void ResetAll() {
        engine::Engine::Reset();
        engine::AnimationSystem::Reset();
        engine::Graphics::Reset();
        engine::Screen::Reset();
        engine::Log::Reset();
        engine::Log::SetEchoToStderr(false);
    }

    // Game time moves on in frames of at most a quarter second (a frame's delta is capped at a third).
    static void Run(float seconds) {
        while (seconds > 1e-6f) {
            const float step = seconds > 0.25f ? 0.25f : seconds;
            engine::Engine::Advance(step);
            seconds -= step;
        }
    }

    std::string problems;
};

} // namespace animtest
