/*
 * Gives each derived test a reset engine and event bus, an empty trace and a captured copy of the
 * log. SetUp subscribes last, so the captured lines start after the resets. A fixture that
 * overrides SetUp or TearDown has to call these versions as well.
 */
#pragma once
// A clean engine and event bus per test, and every log line the test produced.
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "foundation/EventManager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace foundationtest {

// One list for the whole test program, made on first use, so entries stay until someone clears
// them.
inline std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

class FoundationTest : public ::testing::Test {
protected:
    using Line = std::pair<engine::LogLevel, std::string>;

    void SetUp() override {
        engine::Engine::Reset();
        EventManager::Reset();
        Trace().clear();
        engine::Log::SetEchoToStderr(false);
        // The callback captures this fixture, so it must not be called once the fixture is
        // destroyed.
        token_ = engine::Log::Subscribe(
            [this](engine::LogLevel level, std::string_view text) { lines.emplace_back(level, std::string(text)); });
    }
    void TearDown() override {
        engine::Engine::Reset();
        EventManager::Reset();
        engine::Log::Reset();
        Trace().clear();
    }
    int Count(engine::LogLevel level) const {
        int n = 0;
        for (const Line& l : lines) {
            n += l.first == level ? 1 : 0;
        }
        return n;
    }
    std::vector<Line> lines;

private:
    int token_ = 0;
};

} // namespace foundationtest
