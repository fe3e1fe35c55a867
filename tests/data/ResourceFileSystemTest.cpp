/*
 * Checks a text store with two sides: saved records, which live as strings in the preference
 * store, and bundled texts, which are read from a folder by plain name. The fixture builds a small
 * data folder inside a temporary one and points the storage paths at it. Singletons are reset
 * around each test so that no record or path carries over.
 */
#include "data/ResourceFileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/StoragePaths.h"
#include "tests/support/TempDir.h"

namespace {

class ResourceFileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        engine::Log::Subscribe([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error)
                errors.emplace_back(text);
        });
        // The folders and the data root are in place before the preference store is dropped, so an
        // instance made under another root cannot carry on into the test.
        std::filesystem::create_directories(root_ / "data" / "Data" / "text");
        engine::StoragePaths::SetDataRoot((root_ / "data").string());
        engine::PreferenceStore::ResetInstance();
    }
    void TearDown() override {
        engine::PreferenceStore::ResetInstance();
        engine::StoragePaths::Reset();
        engine::Log::Reset();
    }
    // Paths are relative to the temporary folder, one level above the data root, so files can be
    // put outside the reach of the store too.
    void Put(const std::filesystem::path& relative, const std::string& text) {
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }

    // Constructed before SetUp chooses the data root, so it has to look the root up on use.
    ResourceFileSystem store;
    std::vector<std::string> errors;

private:
    TempDir root_{"bt-rfs"};
};

TEST_F(ResourceFileSystemTest, RecordTextsAreOnePreferenceStringPerKey) {
    EXPECT_EQ(store.LoadContext("lv_a_0"), "");
    store.SaveContext("lv_a_0", R"({"isOpened":true})");
    // Asks the preference store directly, which shows that the record key is used unchanged.
    EXPECT_EQ(engine::PreferenceStore::Instance().GetString("lv_a_0"), R"({"isOpened":true})");
    EXPECT_EQ(store.LoadContext("lv_a_0"), R"({"isOpened":true})");
    EXPECT_TRUE(engine::PreferenceStore::Instance().HasUnsavedChanges()); // the store's next save writes it
}

TEST_F(ResourceFileSystemTest, LinkedTextsAreReadOnlyByPlainName) {
    // The two secrets really exist: from the text folder, "../../secret" leads to data/secret.txt.
    // A refusal is thus more than a file not found.
    Put("data/Data/text/cItems.txt", "[1]");
    Put("data/secret.txt", "kept");
    Put("secret.txt", "kept");
    EXPECT_EQ(store.Read("cItems"), "[1]");
    EXPECT_TRUE(errors.empty());

    // A valid name without a file gives no value and one error.
    EXPECT_EQ(store.Read("packages"), std::nullopt);
    EXPECT_EQ(errors.size(), 1u);
    for (const char* path : {"../../secret", "../secret", "/etc/hostname", "text/cItems", "..", ".", ""}) {
        errors.clear();
        EXPECT_EQ(store.Read(path), std::nullopt) << path;
        ASSERT_EQ(errors.size(), 1u) << path;
        // rfind from position 0 matches only at the start, so this tests the prefix of the
        // message.
        EXPECT_EQ(errors[0].rfind("ResourceFileSystem.Read refused the path ", 0), 0u) << errors[0];
    }

    errors.clear();
    store.Write("cItems", "[2]");
    EXPECT_EQ(errors, std::vector<std::string>{"ResourceFileSystem.Write is not implemented while writing cItems"});
    EXPECT_EQ(store.Read("cItems"), "[1]");
}

} // namespace
