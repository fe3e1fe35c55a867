/*
 * Puts the process-wide engine, storage, data and log state back to a known start around each test
 * and points the storage roots at a temporary folder the fixture owns. A log subscription made
 * early in the set-up collects lines into one vector, which tests search by level and substring.
 * Tests can encode a small data file with the builder at the end and place its bytes in the assets
 * folder through the fixture.
 */
#pragma once
// A clean engine, record store, data container and assets folder per test, and every log line the test produced.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "data/ContextPool.h"
#include "data/JsonFileSystem.h"
#include "data/schema/DataContainer.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/StoragePaths.h"
#include "tests/support/ProtoWriter.h"
#include "tests/support/TempDir.h"

namespace datatest {

class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Log::SetEchoToStderr(false);
        // Subscribing before the stores and containers are reset means that lines logged by those
        // later steps are captured too. The text arrives as a view, so it is copied into a string
        // that can outlive the callback.
        token_ = engine::Log::Subscribe(
            [this](engine::LogLevel level, std::string_view text) { lines.emplace_back(level, std::string(text)); });
        // std::ofstream creates files but not folders, so WriteAsset depends on this one being
        // there.
        std::filesystem::create_directories(root_ / "assets");
        std::filesystem::create_directories(root_ / "data");
        engine::StoragePaths::SetAssetsRoot((root_ / "assets").string());
        engine::StoragePaths::SetDataRoot((root_ / "data").string());
        engine::PreferenceStore::ResetInstance();
        JsonFileSystem::SetFileSystem(nullptr);
        DataContainer::Reset();
        ContextPool::Reset();
    }
    void TearDown() override {
        DataContainer::Reset();
        ContextPool::Reset();
        JsonFileSystem::SetFileSystem(nullptr);
        engine::PreferenceStore::ResetInstance();
        engine::StoragePaths::Reset();
        engine::Engine::Reset();
        // The subscriber captures this, so it must not be called once the fixture is gone. The log
        // is reset last, after the other resets have had their chance to write lines.
        engine::Log::Reset();
    }

    void WriteAsset(const std::string& name, const std::string& bytes) {
        // Binary mode keeps Windows from expanding 0x0A bytes, which would corrupt encoded data.
        // The temporary stream closes at the end of the statement, so the file is complete on
        // return, and an older asset of the same name is replaced.
        std::ofstream(root_ / "assets" / name, std::ios::binary) << bytes;
    }
    // Removing a name that does not exist just returns false, so it does not fail the test.
    void RemoveAsset(const std::string& name) { std::filesystem::remove(root_ / "assets" / name); }

    bool Logged(engine::LogLevel level, std::string_view part) const {
        for (const auto& [l, text] : lines) {
            // The level must match exactly, while the text may sit anywhere in the line; an empty
            // part matches any line of that level.
            if (l == level && text.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

    std::vector<std::pair<engine::LogLevel, std::string>> lines;

private:
    TempDir root_{"bt-data"};
    int token_ = 0;
};

// A small data file: game data, mascot, one pack with `levels` levels (keys "lv_<tag>_<i>"), one daily pack.
inline ProtoWriter SmallRoot(const std::string& tag = "a", int levels = 2) {
    ProtoWriter pack;
    pack.String(1, "pack_" + tag).String(7, tag);
    // Each pass adds one message to field 20 and one to field 30, so the two lists stay equally
    // long; a count of 0 leaves both out.
    for (int i = 0; i < levels; ++i) {
        pack.Message(20, ProtoWriter().Int(1, i).String(22, "0100040600").String(99, "lv_" + tag + "_" + std::to_string(i)));
        pack.Message(30, ProtoWriter().Packed(1, {1}).String(99, "col"));
    }
    ProtoWriter daily;
    daily.String(1, "daily_" + tag).Message(20, ProtoWriter().String(22, "01040600").String(99, "dl_" + tag));
    ProtoWriter root;
    // The strings in field 99, apart from "col", carry the tag, so roots built with two different
    // tags can be told apart after loading.
    root.Message(1, ProtoWriter().String(99, "game_" + tag)).Message(2, pack);
    root.Message(3, ProtoWriter().String(99, "mascot_" + tag)).Message(5, daily);
    return root;
}

} // namespace datatest
