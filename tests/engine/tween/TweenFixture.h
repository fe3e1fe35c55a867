#pragma once
// A clean engine and tween registry per test, frames of game time, a colour target component and the
// error lines of the log.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/IColorTarget.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tweentest {

class Tint : public engine::Component, public engine::IColorTarget {
public:
    engine::Color GetColor() const override { return color; }
    void SetColor(const engine::Color& c) override {
        color = c;
        if (writes != nullptr) {
            ++*writes;
        }
    }
    engine::Color color = engine::Color::white();
    // Counts writes where the test can still read it after the component is gone.
    int* writes = nullptr;
};

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Tweens::Reset();
        engine::Log::SetEchoToStderr(false);
        token_ = engine::Log::Subscribe([this](engine::LogLevel level, std::string_view text) {
            if (level != engine::LogLevel::Info) {
                errors.emplace_back(text);
            }
        });
    }
    void TearDown() override {
        engine::Tweens::Reset();
        engine::Engine::Reset();
        engine::Log::Reset();
    }

    // Runs frames of game time (each at most 0.25 s) through the engine, which advances the tweens in its
    // animation step.
    static void Run(double seconds) {
        while (seconds > 1e-9) {
            double step = seconds > 0.25 ? 0.25 : seconds;
            engine::Engine::Advance(step);
            seconds -= step;
        }
    }

    static engine::Transform* NewTransform(const char* name = "t") {
        return engine::GameObject::Create(name)->transform();
    }

    std::vector<std::string> errors;

private:
    int token_ = 0;
};

} // namespace tweentest
