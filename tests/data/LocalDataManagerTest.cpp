/*
 * Checks a store that keeps named texts in encrypted files, from the JSON it writes down to the
 * bytes on disk. Each test opens stores over one temporary folder and looks at the result along
 * two paths: through the store's own load calls, and through a separate file view that sees the
 * sealed text directly. Opening another store over the same folder stands for a restart, since it
 * shares nothing with the first but the files and the device id. Log lines are collected as well,
 * because a failed read returns a default and shows only there.
 */
#include "data/LocalDataManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/log/Log.h"
#include "foundation/ZendaDebuger.h"
#include "tests/support/TempDir.h"

namespace {

// A record with a string, a number and a list, so one value exercises nested JSON, escaping and
// arrays. The members come out in the order given in Fields, which the expected texts below depend
// on.
struct Score {
    std::string name;
    int points = 0;
    std::vector<float> times;
    static constexpr auto Fields() {
        return std::make_tuple(engine::JsonMember("name", &Score::name), engine::JsonMember("points", &Score::points),
                               engine::JsonMember("times", &Score::times));
    }
    // Compares member by member, so loaded records can be checked against the saved one and
    // against a default Score{}.
    bool operator==(const Score&) const = default;
};

class LocalDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        CryptographyManager::ResetInstance();
        engine::Log::SetEchoToStderr(false);
        // The callback captures this, so it must not outlive the fixture; TearDown resets the log
        // while both lists still exist.
        engine::Log::Subscribe([this](engine::LogLevel level, std::string_view text) {
            if (level >= engine::LogLevel::Warning)
                problems.emplace_back(text);
            else
                infos.emplace_back(text);
        });
    }
    void TearDown() override {
        engine::Log::Reset();
        CryptographyManager::ResetInstance();
        ZendaDebuger::Debuger::Reset();
    }

    // The lambda copies only the pointer, so the id must outlive the store; the string literals
    // used here do. An empty id stands for a device that has none.
    LocalDataManager Store(const char* deviceId = "0123456789abcdef0123456789abcdef") {
        return LocalDataManager(dir.Str(), [deviceId] { return std::string(deviceId); });
    }
    // Looks straight into the store's folder, past its encryption, so tests can compare, damage or
    // count the sealed files.
    engine::ConfinedFiles Files() const { return engine::ConfinedFiles(dir.Path() / "skeinData"); }
    // The sealed text of a name as it lies on disk. Two equal results mean that nothing was
    // written in between, as each write yields different text even for equal content.
    std::string Sealed(std::string_view name) const {
        return Files().ReadText(CryptographyManager::ToBase64(name)).value_or("<absent>");
    }

    TempDir dir;
    // Warnings and errors; whatever is below a warning goes to infos, so a test can demand that a
    // case is reported quietly.
    std::vector<std::string> problems;
    std::vector<std::string> infos;
};

TEST_F(LocalDataManagerTest, EachKindRoundTripsThroughItsPlainText) {
    LocalDataManager store = Store();
    const engine::DateTime utc(2024, 8, 1, 13, 5, 9, 123, engine::DateTimeKind::Utc);
    // One tick is 100 ns, the last of the seven decimals in the text: .0000001. This date has no
    // UTC kind, so its text has no Z.
    const engine::DateTime plain = engine::DateTime(2023, 2, 28).AddTicks(1);
    const Score score{"ann \"a\"", 7, {0.5f, 2.25f}};
    // The second key contains the separator that stands between the key half and the value half of
    // a dictionary's text.
    const std::map<std::string, int> ints{{"a", 1}, {"b-dict-c", -2}};

    // Each row pairs the exact text expected on disk with a save and a matching load. Single
    // values are wrapped as {"value":...} and lists as {"array":...}, but doubles are bare text
    // such as 1e+300. 0.1f must come out as 0.1, not as the longer decimal of its widened double.
    // NaN equals nothing, itself included, hence the isnan check.
    const struct {
        std::string plainText;
        std::function<bool()> save;
        std::function<bool()> loadMatches;
    } cases[] = {
        {R"({"value":-42})", [&] { return store.Save(-42, "int"); }, [&] { return store.Load<int>("int") == -42; }},
        {R"({"value":0.1})", [&] { return store.Save(0.1f, "float"); },
         [&] { return store.Load<float>("float") == 0.1f; }},
        {"{\"value\":\"h\xC3\xA9<\"}", [&] { return store.Save(std::string("h\xC3\xA9<"), "str"); },
         [&] { return store.Load<std::string>("str") == "h\xC3\xA9<"; }},
        {R"({"value":{"name":"ann \"a\"","points":7,"times":[0.5,2.25]}})", [&] { return store.Save(score, "rec"); },
         [&] { return store.Load<Score>("rec") == score; }},
        {"1e+300", [&] { return store.Save(1e300, "dbl"); }, [&] { return store.LoadDouble("dbl") == 1e300; }},
        {"NaN", [&] { return store.Save(std::nan(""), "nan"); }, [&] { return std::isnan(store.LoadDouble("nan")); }},
        {R"({"value":"2024-08-01T13:05:09.1230000Z"})", [&] { return store.Save(utc, "utc"); },
         [&] {
             // The kind is checked beside the time, so a load that kept the clock value but lost
             // the UTC mark would fail.
             const engine::DateTime d = store.LoadDateTime("utc");
             return d == utc && d.Kind() == engine::DateTimeKind::Utc;
         }},
        {R"({"value":"2023-02-28T00:00:00.0000001"})", [&] { return store.Save(plain, "date"); },
         [&] { return store.LoadDateTime("date") == plain; }},
        {R"({"array":[3,1,2]})",
         [&] {
             return store.SaveList(std::vector<int>{3, 1, 2}, "list");
         },
         [&] {
             return store.LoadList<int>("list") == std::vector<int>{3, 1, 2};
         }},
        {R"({"array":[{"name":"ann \"a\"","points":7,"times":[0.5,2.25]}]})",
         [&] { return store.SaveArray(std::vector<Score>{score}, "recs"); },
         [&] { return store.LoadArray<Score>("recs") == std::vector<Score>{score}; }},
        {R"({"array":["a","b-dict-c"]}-dict-{"array":[1,-2]})", [&] { return store.SaveDictionary(ints, "dict"); },
         [&] { return store.LoadDictionary<int>("dict") == ints; }},
    };
    // Saves before it loads, row by row. The assertion ends the test on a failed save, since the
    // later reading of all names would only repeat the failure.
    for (const auto& c : cases) {
        ASSERT_TRUE(c.save()) << c.plainText;
        EXPECT_TRUE(c.loadMatches()) << c.plainText;
    }
    // The plain texts, read back from a second store over the same folder with the same device id.
    LocalDataManager again = Store();
    // Must stay in the order of the cases above, because the loop pairs names[i] with cases[i].
    const char* names[] = {"int", "float", "str", "rec", "dbl", "nan", "utc", "date", "list", "recs", "dict"};
    for (std::size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(again.ReadTextFile(names[i]), cases[i].plainText);
    EXPECT_TRUE(problems.empty());
}

TEST_F(LocalDataManagerTest, AbsentOrUnreadableTextsGiveDefaults) {
    LocalDataManager store = Store();
    EXPECT_EQ(store.ReadTextFile("none"), "");
    EXPECT_FALSE(store.HasKey("none"));
    EXPECT_EQ(store.Load<int>("none"), 0);
    EXPECT_EQ(store.Load<Score>("none"), Score{});
    EXPECT_EQ(store.LoadDateTime("none"), engine::DateTime::MinValue());
    EXPECT_TRUE(store.LoadList<std::string>("none").empty());
    EXPECT_TRUE(store.LoadDictionary<float>("none").empty());
    // A name that was never written is an ordinary case, so none of these loads may warn.
    EXPECT_TRUE(problems.empty());

    ASSERT_TRUE(store.WriteFile("", "blank"));
    // An empty text counts as no key, although the write succeeded.
    EXPECT_FALSE(store.HasKey("blank"));
    // A decimal comma is not accepted: "1,5" gives 0.0, not 1.5 or 1. The double and the date
    // report this below warning level, while the int, which expects the JSON wrapper, gives a
    // warning.
    ASSERT_TRUE(store.WriteFile("1,5", "comma"));
    EXPECT_TRUE(store.HasKey("comma"));
    EXPECT_EQ(store.LoadDouble("comma"), 0.0);
    EXPECT_EQ(store.Load<int>("comma"), 0);
    EXPECT_EQ(store.LoadDateTime("comma"), engine::DateTime::MinValue());
    EXPECT_EQ(infos, (std::vector<std::string>{"TavenorTog\uFF1ACan't parse to double: 1,5",
                                               "TavenorTog\uFF1ACan't parse to DateTime: 1,5"}));
    EXPECT_EQ(problems.size(), 1u); // the int's unreadable wrapper
}

TEST_F(LocalDataManagerTest, PreservedValuesWriteOnChangeAndPersist) {
    {
        // The first store lives only in this block, so what the second one finds must have come
        // from the files.
        LocalDataManager store = Store();
        store.SetPreserveInt("level", 3);
        store.SetPreserveFloat("volume", 0.75f);
        store.SetPreserveString("name", "kit");
        const std::string ints = Sealed("skeinInt");
        const std::string floats = Sealed("skeinFloat");
        const std::string strings = Sealed("skeinStr");
        // Sets the same three values again. The int is compared first and skipped, while the float
        // and the string are sealed anew, which shows as different text.
        store.SetPreserveInt("level", 3);
        store.SetPreserveFloat("volume", 0.75f);
        store.SetPreserveString("name", "kit");
        EXPECT_EQ(Sealed("skeinInt"), ints); // an unchanged int writes nothing
        EXPECT_NE(Sealed("skeinFloat"), floats);
        EXPECT_NE(Sealed("skeinStr"), strings);

        // Refreshing changes a loaded value without writing it: this store now answers 9, but the
        // file still holds 3, which the next store reads.
        store.RefreshInt("level", 9);   // memory only
        store.RefreshInt("missing", 1); // not added
        EXPECT_EQ(store.GetInt("level"), 9);
        EXPECT_EQ(store.GetInt("missing", -1), -1);
        EXPECT_EQ(Sealed("skeinInt"), ints);
    }
    LocalDataManager store = Store();
    // The refresh must neither create an entry nor block the later load, so GetString still finds
    // "kit" on disk.
    store.RefreshString("name", "lost"); // not loaded yet: nothing to refresh
    EXPECT_EQ(store.GetInt("level"), 3);
    EXPECT_EQ(store.GetFloat("volume"), 0.75f);
    EXPECT_EQ(store.GetString("name"), "kit");
    EXPECT_EQ(store.ReadTextFile("skeinInt"), R"({"array":["level"]}-dict-{"array":[3]})");
}

TEST_F(LocalDataManagerTest, OnlyOneReadsAsTrue) {
    LocalDataManager store = Store();
    const struct {
        int stored;
        bool expected;
    } cases[] = {{1, true}, {2, false}, {0, false}, {-1, false}};
    // Booleans are stored as ints under the name with "bool_" in front. The fallback passed is
    // true, so each false must come from the stored number and not from a missing key.
    for (const auto& c : cases) {
        store.SetPreserveInt("bool_k", c.stored);
        EXPECT_EQ(store.GetBool("k", true), c.expected) << c.stored;
    }
    EXPECT_TRUE(store.GetBool("absent", true));
    store.SetPreserveBool("flag", true);
    EXPECT_EQ(store.GetInt("bool_flag"), 1);
}

// A damaged text gives an empty map and one warning, never a partial map. The rows are: two keys
// for one value, no separator, a repeated key, and a right or left half without its "array"
// wrapper. Empty text is simply an empty dictionary and stays silent.
TEST_F(LocalDataManagerTest, DamagedDictionaryTextsReadAsEmpty) {
    const struct {
        const char* text;
        int warnings;
    } cases[] = {
        {R"({"array":["a","b"]}-dict-{"array":[1]})", 1},
        {R"({"array":["a","b"]}{"array":[1,2]})", 1},
        {R"({"array":["a","a"]}-dict-{"array":[1,2]})", 1},
        {R"({"array":["a"]}-dict-[1])", 1},
        {R"(["a"]-dict-{"array":[1]})", 1},
        {"", 0},
    };
    for (const auto& c : cases) {
        problems.clear();
        EXPECT_TRUE(LocalDataManager::DeserealizeDictionary<int>(c.text).empty()) << c.text;
        EXPECT_EQ(static_cast<int>(problems.size()), c.warnings) << c.text;
    }
    // The text becomes {"array":["","x-dict-"]}-dict-{"array":["y","-dict-"]}. Cutting at the
    // first or last "-dict-" would land inside a string, so the reader has to find the one between
    // the halves. The empty key must survive too.
    const std::map<std::string, std::string> kept{{"x-dict-", "-dict-"}, {"", "y"}};
    EXPECT_EQ(LocalDataManager::DeserealizeDictionary<std::string>(LocalDataManager::SerealizeDictionary(kept)), kept);
}

TEST_F(LocalDataManagerTest, AChangedOrForeignFileReadsAsAbsent) {
    LocalDataManager store = Store();
    ASSERT_TRUE(store.WriteFile("secret text", "f"));
    const std::string fileName = CryptographyManager::ToBase64("f");
    const std::string original = *CryptographyManager::Base64Decode(*Files().ReadText(fileName));
    // The layout is 1 version byte, 16 of IV, 16 of cipher text (the 11 bytes of "secret text"
    // padded to one block) and 32 of MAC, 65 in all. The offsets 0, 5, 20 and 64 flipped below
    // each fall into a different part.
    ASSERT_EQ(original.size(), 1u + 16 + 16 + 32);

    // Flips a single bit and encodes again, so the file remains valid Base64 and only the check of
    // its content can refuse it.
    const auto flipped = [&](std::size_t at) {
        std::string bytes = original;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
        return CryptographyManager::Base64Encode(bytes);
    };
    const std::string damaged[] = {
        flipped(0),                                                        // version
        flipped(5),                                                        // IV
        flipped(20),                                                       // cipher text
        flipped(original.size() - 1),                                      // MAC
        CryptographyManager::Base64Encode(original.substr(0, 64)),         // cut
        CryptographyManager::Base64Encode(original + std::string(3, 'x')), // grown
        "not base64!",
        "",
    };
    // Even the empty file is reported, unlike a missing one, which reads as absent without a
    // warning.
    for (const std::string& text : damaged) {
        problems.clear();
        ASSERT_TRUE(Files().WriteText(fileName, text));
        EXPECT_EQ(store.ReadTextFile("f"), "") << text;
        EXPECT_FALSE(store.HasKey("f"));
        // One warning from ReadTextFile and one from HasKey: the key test opens the file too,
        // instead of just looking for it.
        ASSERT_EQ(problems.size(), 2u) << text;
        EXPECT_EQ(problems[0], "TavenorWarning\uFF1ALocalDataManager: the file skeinData/" + fileName +
                                   " was changed or sealed on another device; read as absent");
    }

    ASSERT_TRUE(store.WriteFile("secret text", "f"));
    EXPECT_NE(*Files().ReadText(fileName), CryptographyManager::Base64Encode(original)); // a fresh IV every write
    problems.clear();
    // Another device id cannot open the file, and the failed attempt leaves it as it was: the last
    // line reads it with the first id again.
    EXPECT_EQ(Store("ffffffffffffffffffffffffffffffff").ReadTextFile("f"), "");
    EXPECT_EQ(problems.size(), 1u);
    EXPECT_EQ(Store().ReadTextFile("f"), "secret text");
}

TEST_F(LocalDataManagerTest, NamesMapToBase64FileNamesWithinTheLengthLimit) {
    LocalDataManager store = Store();
    EXPECT_EQ(store.PathData(), (dir.Path() / "skeinData").string());
    EXPECT_EQ(CryptographyManager::ToBase64("???"), "Pz8-");
    EXPECT_EQ(CryptographyManager::ToBase64("a>"), "YT4=");
    ASSERT_TRUE(store.WriteFile("1", "???"));
    ASSERT_TRUE(store.WriteFile("2", "???"));
    EXPECT_TRUE(Files().IsFile("Pz8-"));
    // Writing the name twice replaces its file and leaves no second or temporary one behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path() / "skeinData"), {}), 1);
    EXPECT_EQ(store.ReadTextFile("???"), "2");

    // Base64 turns every 3 bytes into 4 characters: 186 bytes give 62 * 4 = 248, while 187 need a
    // 63rd group and give 252, past the limit of 251.
    const std::string longest(186, 'n'); // 248 Base64 characters
    const std::string tooLong(187, 'n'); // 252
    EXPECT_TRUE(store.WriteFile("x", longest));
    EXPECT_EQ(store.ReadTextFile(longest), "x");
    EXPECT_TRUE(problems.empty());
    EXPECT_FALSE(store.WriteFile("x", tooLong));
    EXPECT_EQ(store.ReadTextFile(tooLong), "");
    // Two equal errors, one from the refused write and one from the refused read.
    EXPECT_EQ(problems, std::vector<std::string>(2, "TavenorError\uFF1ALocalDataManager: the file name of a 187-byte "
                                                    "name would be 252 bytes (at most 251); refused"));
}

TEST_F(LocalDataManagerTest, WithoutADeviceIdNothingIsReadOrWritten) {
    LocalDataManager store = Store("");
    EXPECT_FALSE(store.WriteFile("x", "f"));
    EXPECT_EQ(store.ReadTextFile("f"), "");
    // Asked through the separate file view, since the store itself reads everything as absent
    // here.
    EXPECT_FALSE(Files().IsFile(CryptographyManager::ToBase64("f")));
    // Both calls fail, but the missing id is reported just once.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "TavenorError\uFF1ALocalDataManager: no device id; the store is unavailable this run"}));
}

} // namespace
