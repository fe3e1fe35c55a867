#pragma once
// A clean engine per test, a trace that test components write to, and the error lines of the log.
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace coretest {

inline std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        Trace().clear();
        engine::Log::SetEchoToStderr(false);
        token_ = engine::Log::Subscribe([this](engine::LogLevel level, std::string_view text) {
            if (level != engine::LogLevel::Info) {
                errors.emplace_back(text);
            }
        });
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Log::Reset();
        Trace().clear();
    }
    std::vector<std::string> errors;

private:
    int token_ = 0;
};

} // namespace coretest
