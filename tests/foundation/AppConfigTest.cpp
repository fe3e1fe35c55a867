/*
 * Checks AppConfig's log prefixes, its debug switch and its reset values. The fixture subscribes
 * to the engine log and keeps each line as a pair of level and text, which the tests compare after
 * making their calls. The settings are static and outlive a test, so TearDown puts them back.
 */
#include "foundation/AppConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "foundation/ZendaDebuger.h"

namespace {

class AppConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        token = engine::Log::Subscribe([this](engine::LogLevel level, std::string_view text) {
            lines.emplace_back(level, std::string(text));
        });
    }
    void TearDown() override {
        engine::Log::Reset();
        AppConfig::Reset();
        ZendaDebuger::Debuger::Reset();
    }
    int token = 0;
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
};

} // namespace

TEST_F(AppConfigTest, LogCallsWritePrefixesWithTheFullWidthColon) {
    AppConfig::LogNor("hello {0}");
    AppConfig::LogWarning("w");
    AppConfig::LogError("e");
    AppConfig::LogTog("t");
    AppConfig::LogNor();
    using L = engine::LogLevel;
    // The three escaped bytes are the UTF-8 form of the full-width colon. The error text is split
    // in two because a hex escape takes in every hex digit after it, so an adjoining e would
    // become part of the last byte.
    const std::vector<std::pair<L, std::string>> expected = {
        {L::Info, "TavenorNor\xEF\xBC\x9Ahello {0}"}, {L::Warning, "TavenorWarning\xEF\xBC\x9Aw"},
        {L::Error, "TavenorError\xEF\xBC\x9A" "e"},   {L::Info, "TavenorTog\xEF\xBC\x9At"},
        {L::Info, "TavenorNor\xEF\xBC\x9A"},
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(AppConfigTest, DebugSwitchSilencesOnlyTheToggledLog) {
    ZendaDebuger::Debuger::m_EnableLog = false;
    AppConfig::LogTog("hidden");
    ZendaDebuger::Debuger::Log("hidden too");
    AppConfig::LogNor("n");
    AppConfig::LogWarning("w");
    AppConfig::LogError("e");
    // Five calls were made, and the two that obey m_EnableLog left no line.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].second, "TavenorNor\xEF\xBC\x9An");
}

TEST_F(AppConfigTest, SwitchesStartAtZeroAndReset) {
    EXPECT_FALSE(AppConfig::IsDebug());
    EXPECT_EQ(AppConfig::GameVersion(), 0);
    EXPECT_TRUE(ZendaDebuger::Debuger::m_EnableLog);
    AppConfig::SetIsDebug(true);
    AppConfig::SetGameVersion(7);
    AppConfig::Reset();
    EXPECT_FALSE(AppConfig::IsDebug());
    EXPECT_EQ(AppConfig::GameVersion(), 0);
    EXPECT_EQ(AppConfig::FEEDBACK_COIN, 50);
}
