/*
 * Checks that members marked as file links are written to texts of their own and pulled back in on
 * reading. An in-memory file system is installed as the shared one for each test, so the stored
 * texts and the requested paths can be compared directly. On writing, the link name is built from
 * a template and left in the parent text in place of the value. On reading, the name comes from
 * the text, and one that is not a plain file name is refused before the file system is asked.
 */
#include "data/JsonFileLinkAttribute.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/JsonFileSystem.h"
#include "data/JsonReader.h"
#include "data/JsonWriter.h"
#include "data/schema/Package.h"

namespace {

class MemoryFileSystem : public IJsonFileSystem {
public:
    std::optional<std::string> Read(const std::string& path) override {
        // The path is noted before the lookup, so an empty list proves that the reader never
        // asked, not merely that nothing was found.
        reads.push_back(path);
        const auto found = files.find(path);
        // A missing file gives no value, which is distinct from a file with empty content; the
        // reader turns it into a JsonDeserializationException.
        if (found == files.end())
            return std::nullopt;
        return found->second;
    }
    void Write(const std::string& path, const std::string& content) override { files[path] = content; }
    std::string LoadContext(const std::string&) override { return {}; }
    void SaveContext(const std::string&, const std::string&) override {}

    std::map<std::string, std::string> files;
    std::vector<std::string> reads;
};

struct Shelf {
    std::string name;
    std::vector<int> levels;
    std::vector<std::string> tags;
    static constexpr auto JsonFields() {
        // The part between dollar signs is replaced by the value of the field with that name, so a
        // shelf named b2 links its levels to lv_b2. The tags link has no placeholder, so two
        // shelves would write to the same text and the later one would replace the earlier.
        return std::make_tuple(JsonField("name", &Shelf::name),
                               JsonField("levels", &Shelf::levels).FileLink("lv_$name$"),
                               JsonField("tags", &Shelf::tags).FileLink("tags"));
    }
    bool operator==(const Shelf&) const = default;
};

struct Node {
    std::unique_ptr<Node> child;
    static constexpr auto JsonFields() { return std::make_tuple(JsonField("child", &Node::child).FileLink("node")); }
};

class JsonFileLinkTest : public ::testing::Test {
protected:
    // The file system is shared by the whole process, so TearDown has to take it out again or
    // later tests would read and write here.
    void SetUp() override { JsonFileSystem::SetFileSystem(fs); }
    void TearDown() override { JsonFileSystem::SetFileSystem(nullptr); }

    static std::string Compact(auto& value) {
        JsonWriterSettings settings;
        settings.prettyPrint = false;
        std::string text;
        JsonWriter(text, settings).Write(value);
        return text;
    }

    std::shared_ptr<MemoryFileSystem> fs = std::make_shared<MemoryFileSystem>();
};

TEST_F(JsonFileLinkTest, LinkedMembersLiveInTheirOwnTextsBothWays) {
    // Names are the pieces between paired dollar signs: x and y are taken, while a, b and c are
    // literal text.
    EXPECT_EQ(JsonFileLinkAttribute::PlaceholderNames("a$x$b$y$c"), (std::vector<std::string>{"x", "y"}));
    Shelf shelf{"b2", {3, 1}, {"new"}};
    const std::string text = Compact(shelf);
    // The parent text keeps only the link names; the two arrays are found in the file system
    // instead.
    EXPECT_EQ(text, R"({"name":"b2","levels":"lv_b2","tags":"tags"})");
    EXPECT_EQ(fs->files, (std::map<std::string, std::string>{{"lv_b2", "[3,1]"}, {"tags", R"(["new"])"}}));
    EXPECT_EQ(JsonReader::Deserialize<Shelf>(text), shelf);
}

TEST_F(JsonFileLinkTest, TheWriterMakesNoLinkThatIsUnsafeOrNamesAMissingField) {
    // The template turns this name into lv_../up, whose slash would lead out of a single folder,
    // so the writer throws.
    Shelf climbing{"../up", {1}, {}};
    EXPECT_THROW(Compact(climbing), JsonSerializationException);

    // Pack levels name a field that packs do not have.
    Data::Package pack;
    pack.levels.emplace();
    try {
        Compact(pack);
        FAIL() << "written";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Custom Field name is not found");
    }
    // Both refusals happen before a linked text is stored, so a failed write leaves nothing
    // behind.
    EXPECT_TRUE(fs->files.empty());
}

TEST_F(JsonFileLinkTest, TheReaderFollowsOnlyPlainFileNames) {
    fs->files["lv_ok"] = "[5]";
    // A null in place of a link name is accepted and needs no file.
    EXPECT_EQ(JsonReader::Deserialize<Shelf>(R"({"levels":"lv_ok","tags":null})").levels, std::vector<int>{5});
    // Forgets the successful read above, so the check after the loop speaks only for the refused
    // links.
    fs->reads.clear();
    for (const char* link : {"../lv_ok", "/etc/passwd", "a/b", "..", ".", "", "lv ok", "C:lv"}) {
        const std::string text = std::string(R"({"levels":")") + link + "\"}";
        EXPECT_THROW(JsonReader::Deserialize<Shelf>(text), JsonDeserializationException) << link;
    }
    EXPECT_TRUE(fs->reads.empty());

    // This name is plain and passes the name check; it fails because the file system has no such
    // text.
    EXPECT_THROW(JsonReader::Deserialize<Shelf>(R"({"levels":"lv_missing"})"), JsonDeserializationException);
    // A text that links to itself stops at the nesting limit.
    fs->files["node"] = R"({"child":"node"})";
    // The depth count carries over from a text into the one it links to. If it started again in
    // each text, this loop would never end.
    try {
        JsonReader::Deserialize<Node>(R"({"child":"node"})");
        FAIL() << "read";
    } catch (const JsonDeserializationException& error) {
        EXPECT_STREQ(error.what(), "The maxiumum depth of 25 was exceeded. Check for cycles in object graph.");
    }
}

} // namespace
