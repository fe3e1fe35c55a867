/*
 * Checks how a ContextHolder ties a record to a text in the preference store. A small record type
 * and a holder for it stand in for game data: the holder reads its text on the first access to the
 * record, pads short lists, and writes the text back on SaveContext. The store, the holder pool,
 * the JSON file system and the log are shared static state, so the fixture resets them around each
 * test and captures the log lines for the tests to inspect.
 */
#include "data/ContextHolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/ContextPool.h"
#include "data/JsonFileSystem.h"
#include "data/ResourceFileSystem.h"
#include "engine/log/Log.h"
#include "engine/storage/PreferenceStore.h"

namespace {

struct TallyRecord {
    // This name ends up in the warning text that the keyless test compares word for word.
    static constexpr std::string_view kJsonTypeName = "Test.Tally+Record";
    static constexpr std::size_t kCounts = 3;

    bool seen = false;
    // Defaults to true, unlike seen, so a test can tell a field absent from the text (true) from
    // one that was merely zeroed.
    bool locked = true;
    std::vector<int> counts = std::vector<int>(kCounts, 0);

    static constexpr auto JsonFields() {
        // The order here is the order of the fields in the saved text, which the tests compare as
        // a whole string.
        return std::make_tuple(JsonField("seen", &TallyRecord::seen), JsonField("locked", &TallyRecord::locked),
                               JsonField("counts", &TallyRecord::counts));
    }
    // Only lengthens: [4] becomes [4,0,0], while a list of four entries keeps all four.
    void PadFixedLists() {
        if (counts.size() < kCounts)
            counts.resize(kCounts, 0);
    }
    bool operator==(const TallyRecord&) const = default;
};

class Tally : public ContextHolder<Tally, TallyRecord> {
public:
    explicit Tally(std::string k) : key(std::move(k)) {}
    std::string key;
    static constexpr auto JsonFields() { return std::make_tuple(JsonField("key", &Tally::key)); }
};

class ContextHolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        // The subscriber captures this fixture, so it must not outlive it; TearDown resets the log
        // for that reason.
        engine::Log::Subscribe(
            [this](engine::LogLevel level, std::string_view text) { lines.emplace_back(level, std::string(text)); });
        engine::PreferenceStore::ResetInstance();
        ContextPool::Reset();
        JsonFileSystem::SetFileSystem(std::make_shared<ResourceFileSystem>());
    }
    void TearDown() override {
        JsonFileSystem::SetFileSystem(nullptr);
        ContextPool::Reset();
        engine::PreferenceStore::ResetInstance();
        engine::Log::Reset();
    }
    static engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Instance(); }

    std::vector<std::pair<engine::LogLevel, std::string>> lines;
};

TEST_F(ContextHolderTest, RecordsLoadLazilyAndOnlyAnOwnerSaves) {
    {
        Tally unread("t1");
        // Shares the key "t1" with the next holder, so the HasKey check below also proves that
        // this save wrote nothing.
        unread.SaveContext(); // never read: nothing to write
        Tally tally("t1");
        EXPECT_EQ(tally.record(), TallyRecord{});
        EXPECT_FALSE(Prefs().HasKey("t1")); // reading alone writes nothing
        tally.record().seen = true;
        tally.record().counts[2] = 5;
        tally.SaveContext();
        EXPECT_EQ(Prefs().GetString("t1"), R"({"seen":true,"locked":true,"counts":[0,0,5]})");
        // Holders count from construction on, whether or not their record was read.
        EXPECT_EQ(ContextPool::Count(), 2u);
    }
    EXPECT_EQ(ContextPool::Count(), 0u);
    Tally again("t1");
    Prefs().SetString("t1", R"({"seen":false})"); // read on first access, not at construction
    // The text has no "locked" or "counts", so those keep their defaults: true and three zeros.
    EXPECT_EQ(again.record(), (TallyRecord{false, true, {0, 0, 0}}));
    Prefs().SetString("t1", R"({"seen":true})");
    EXPECT_FALSE(again.record().seen); // loaded once per holder
}

TEST_F(ContextHolderTest, StoredTextsReadIntoRecordsWithFixedListsPadded) {
    // A null list ends as three zeros, just like an absent one, and a list longer than the fixed
    // length is not cut.
    const std::pair<const char*, TallyRecord> cases[] = {
        {"", TallyRecord{}},
        {R"({"locked":false})", TallyRecord{false, false, {0, 0, 0}}},
        {R"({"counts":[4]})", TallyRecord{false, true, {4, 0, 0}}},
        {R"({"counts":null})", TallyRecord{false, true, {0, 0, 0}}},
        {R"({"counts":[1,2,3,4]})", TallyRecord{false, true, {1, 2, 3, 4}}},
    };
    for (const auto& [text, expected] : cases) {
        Prefs().SetString("t2", text);
        Tally tally("t2");
        EXPECT_EQ(tally.record(), expected) << text;
    }
}

TEST_F(ContextHolderTest, AnUnreadableTextIsKeptAsideAndAFreshRecordUsed) {
    // Three ways to fail: broken syntax, a number where a bool belongs, and an array where an
    // object belongs.
    for (const char* text : {"{oops", R"({"seen":5})", "[]"}) {
        lines.clear();
        // Removes the "t3.corrupt" copy of the previous round as well, so the check below sees
        // only what this round set aside.
        Prefs().DeleteAll();
        Prefs().SetString("t3", text);
        Tally tally("t3");
        EXPECT_EQ(tally.record(), TallyRecord{}) << text;
        EXPECT_EQ(Prefs().GetString("t3.corrupt"), text);
        EXPECT_EQ(Prefs().GetString("t3"), text); // replaced only when the owner saves
        // Must be an ASSERT, because the next line reads lines[0].
        ASSERT_EQ(lines.size(), 1u) << text;
        EXPECT_EQ(lines[0].first, engine::LogLevel::Error);
        tally.SaveContext();
        EXPECT_EQ(Prefs().GetString("t3"), R"({"seen":false,"locked":true,"counts":[0,0,0]})");
    }
}

TEST_F(ContextHolderTest, AHolderWithoutAKeyWorksFreshAndIsNeverSaved) {
    Tally keyless("");
    keyless.record().seen = true;
    keyless.SaveContext();
    EXPECT_EQ(Prefs().HasKey(""), false);
    const std::string warning = "ContextHolder key is null for Type : Test.Tally+Record";
    // One access to the record and one save give two warnings in all, and both carry the same
    // text.
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& [level, text] : lines) {
        EXPECT_EQ(level, engine::LogLevel::Warning);
        EXPECT_EQ(text, warning);
    }
}

} // namespace
