/*
 * Checks the scene graph reader against real text files in a temporary folder. The fixture points
 * the assets root at that folder and collects error lines from the log, so a test writes a text,
 * calls Get and compares both the returned graph and the errors. Good texts must give a graph and
 * no error; a missing or damaged one must give null and exactly one error line.
 */
#include "game_helpers/SceneGraph.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/storage/StoragePaths.h"
#include "tests/support/TempDir.h"

namespace {

using KWCommon::SceneGraph;

class SceneGraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::StoragePaths::SetAssetsRoot(folder_.Str());
        engine::Log::SetEchoToStderr(false);
        engine::Log::Subscribe([this](engine::LogLevel level, std::string_view text) {
            // Lower levels are ignored, so ordinary log output cannot upset the error counts. The
            // text arrives as a view and is copied into a string to be kept.
            if (level >= engine::LogLevel::Error) {
                errors.emplace_back(text);
            }
        });
    }
    void TearDown() override {
        engine::StoragePaths::Reset();
        engine::Log::Reset();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next Get. Opening it truncates the file, so a second Write replaces the first.
    void Write(const std::string& text) const { std::ofstream(folder_ / "SceneGraph", std::ios::binary) << text; }

    std::vector<std::string> errors;

private:
    TempDir folder_{"bt-scenegraph"};
};

} // namespace

TEST_F(SceneGraphTest, ReadsScenesAndPopupsAndLeavesAbsentMembersNull) {
    // "extra" and "other" match no member the test reads; they must be skipped without an error.
    Write(R"({"uScenes":[{"name":"Home","scenes":["Play","Map"],"popups":["Shop"],"extra":1},{"name":"Play"}],
              "other":true})");
    const auto graph = SceneGraph::Get();
    ASSERT_NE(graph, nullptr);
    ASSERT_TRUE(graph->uScenes.has_value());
    ASSERT_EQ(graph->uScenes->size(), 2u);
    const SceneGraph::ZendaScene& home = (*graph->uScenes)[0];
    EXPECT_EQ(home.name, "Home");
    EXPECT_EQ(home.scenes, (std::vector<std::string>{"Play", "Map"}));
    EXPECT_EQ(home.popups, (std::vector<std::string>{"Shop"}));
    const SceneGraph::ZendaScene& play = (*graph->uScenes)[1];
    EXPECT_EQ(play.name, "Play");
    EXPECT_FALSE(play.scenes.has_value());
    EXPECT_FALSE(play.popups.has_value());

    // Read afresh every time: a changed text shows at the next read.
    Write("{}");
    const auto empty = SceneGraph::Get();
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->uScenes.has_value());
    EXPECT_TRUE(errors.empty());
}

TEST_F(SceneGraphTest, MissingOrDamagedTextsAnswerNullWithTheReason) {
    // Nothing has been written yet, so this is the missing-file case and has to run before the
    // first Write.
    EXPECT_EQ(SceneGraph::Get(), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "SceneGraph.txt is not exist");

    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        // The string that never ends opens on the third line; the column counts the line feed before it.
        {"{\n \"uScenes\": [\n  {\"name\": \"Home}]}",
         "SceneGraph JsonDeserializationException : Unterminated JSON string. on Line:3  Col:13"},
        {R"({"uScenes":5})", "SceneGraph JsonTypeCoercionException : Error converting int32 to list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Without this the error of the previous case would still be counted and the size check
        // below would fail from the second case on.
        errors.clear();
        Write(c.text);
        EXPECT_EQ(SceneGraph::Get(), nullptr);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], c.error);
    }
}
