// The game data file as the writer lays it out: read back field by field (to see packed, empty and absent lists
// and the width of negative numbers) and through the schema's generated classes.
#include <gtest/gtest.h>

#include <google/protobuf/io/coded_stream.h>

#include "data/schema/Data.pb.h"
#include "tools/data_compiler/DataWriter.h"

using namespace content;

namespace {

// Checks the bytes of DataWriter::Write in two ways. Fields takes one message apart into its raw
// fields, and since a nested message is just a length-delimited field, its bytes can be passed to
// Fields again to go a level down; Only and Varints pick from the result. SetUp does this from the
// root to the package and its two levels. The last test parses the same bytes with the generated
// classes instead, whose repeated fields do not tell an empty list from one left out.
struct Field {
    int number = 0;
    int wireType = 0;
    std::uint64_t varint = 0;
    int varintBytes = 0;
    std::string bytes;
};

// Every field of one message, in file order.
std::vector<Field> Fields(const std::string& message) {
    google::protobuf::io::CodedInputStream in(reinterpret_cast<const std::uint8_t*>(message.data()),
                                              static_cast<int>(message.size()));
    std::vector<Field> fields;
    // ReadTag gives 0 at the end of the bytes, which ends the loop.
    while (const std::uint32_t tag = in.ReadTag()) {
        Field field;
        // The low three bits of a tag are the wire type and the rest is the field number: a level
        // in the package has tag 162, which is 20 x 8 + 2.
        field.number = static_cast<int>(tag >> 3);
        field.wireType = static_cast<int>(tag & 7);
        if (field.wireType == 0) {
            // The width is the distance the stream moves, since the value alone does not show how
            // many bytes encoded it.
            const int before = in.CurrentPosition();
            EXPECT_TRUE(in.ReadVarint64(&field.varint));
            field.varintBytes = in.CurrentPosition() - before;
        } else {
            EXPECT_EQ(field.wireType, 2);
            std::uint32_t length = 0;
            EXPECT_TRUE(in.ReadVarint32(&length));
            EXPECT_TRUE(in.ReadString(&field.bytes, static_cast<int>(length)));
        }
        fields.push_back(field);
    }
    return fields;
}

// Keeps file order, so for a repeated message entry i is element i. An empty result means the
// field was not written.
std::vector<Field> Only(const std::vector<Field>& fields, int number) {
    std::vector<Field> found;
    for (const Field& field : fields) {
        if (field.number == number) {
            found.push_back(field);
        }
    }
    return found;
}

// A packed list is varints back to back with no count, read until the bytes run out; an empty
// payload gives an empty list.
std::vector<std::uint64_t> Varints(const std::string& packed) {
    google::protobuf::io::CodedInputStream in(reinterpret_cast<const std::uint8_t*>(packed.data()),
                                              static_cast<int>(packed.size()));
    std::vector<std::uint64_t> values;
    std::uint64_t value = 0;
    while (in.ReadVarint64(&value)) {
        values.push_back(value);
    }
    return values;
}

// Built by hand and not read from text, so lists can be absent or empty at will. The level called
// empty has a missions list with nothing in it and no tile sets; full has tile sets and neither
// missions nor stars.
ContentSource Fixture() {
    ContentSource source;
    source.gameDataKey = "REC_G";
    source.characterKey = "REC_C";
    source.layouts["two"] = Layout{"two", {}, {{'o', 0, 0, 0}, {'o', 4, 0, 0}}};
    // The layer 0 tile g comes after the layer 1 tile m, and the written records are expected in
    // this same order.
    source.layouts["mixed"] = Layout{"mixed", {}, {{'A', 0, 0, 0}, {'m', 2, 2, 1}, {'g', 4, 0, 0}}};

    PackSource pack;
    pack.id = "green";
    pack.key = "REC_P";
    pack.display = "Green";
    pack.needStarCount = -1; // negative numbers are ten-byte varints
    pack.published = true;
    LevelSource empty;
    empty.index = 0;
    empty.key = "REC_L0";
    empty.layout = "two";
    empty.missions = std::vector<MissionSpec>{};
    empty.stars = std::vector<int>{10, 20, 30};
    empty.collection = std::vector<int>{1};
    LevelSource full;
    full.index = 1;
    full.key = "REC_L1";
    full.layout = "mixed";
    full.faces = {{'A', 35}};
    full.tileSet = std::vector<int>{1, 2};
    full.spTileSet = std::vector<bool>{true, false};
    full.author = "Ann";
    full.collection = std::vector<int>{2, 3};
    pack.levels = {empty, full};
    source.packs.push_back(pack);

    DailySource daily;
    daily.month = "August";
    daily.key = "REC_D";
    daily.rewards = {{"coin", 5}, {"cloth", 203}};
    LevelSource day = full;
    day.key = "REC_D0";
    day.index = 0;
    daily.levels = {day};
    source.dailies.push_back(daily);

    source.outfits.push_back(OutfitSource{{}, "REC_O", "cap", 0, 1, 1, 0, ""});
    return source;
}

class DataWriterTest : public ::testing::Test {
protected:
    // Field 2 of the root is a package and field 20 of a package is a level. A failed ASSERT here
    // keeps the test body from running, so the tests may rely on the members being filled.
    void SetUp() override {
        data = DataWriter::Write(Fixture());
        const std::vector<Field> root = Fields(data);
        ASSERT_EQ(Only(root, 2).size(), 1u);
        package = Fields(Only(root, 2).front().bytes);
        const std::vector<Field> levelFields = Only(package, 20);
        ASSERT_EQ(levelFields.size(), 2u);
        emptyLevel = Fields(levelFields[0].bytes);
        fullLevel = Fields(levelFields[1].bytes);
    }

    std::string data;
    std::vector<Field> package;
    std::vector<Field> emptyLevel;
    std::vector<Field> fullLevel;
};

TEST_F(DataWriterTest, EmptyListsArePackedFieldsOfLengthZeroAndAbsentListsAreLeftOut) {
    for (int number : {Data::Level::kMissionTypesFieldNumber, Data::Level::kMissionAmountsFieldNumber}) {
        const std::vector<Field> fields = Only(emptyLevel, number);
        ASSERT_EQ(fields.size(), 1u) << number;
        EXPECT_EQ(fields.front().wireType, 2);
        EXPECT_TRUE(fields.front().bytes.empty());
        EXPECT_TRUE(Only(fullLevel, number).empty()) << number;
    }
    for (int number :
         {Data::Level::kTileSetFieldNumber, Data::Level::kSpTileSetFieldNumber, Data::Level::kAuthorFieldNumber}) {
        EXPECT_TRUE(Only(emptyLevel, number).empty()) << number;
    }
    EXPECT_TRUE(Only(fullLevel, Data::Level::kStarScoresFieldNumber).empty());
    EXPECT_TRUE(Only(package, Data::Package::kMaxBoardSizeFieldNumber).empty());
}

TEST_F(DataWriterTest, NumbersAndFlagsArePacked) {
    struct Case {
        const std::vector<Field>* message;
        int number;
        std::vector<std::uint64_t> values;
    };
    // Flags are packed like numbers, true as 1 and false as 0.
    const std::vector<Case> cases = {
        {&emptyLevel, Data::Level::kStarScoresFieldNumber, {10, 20, 30}},
        {&fullLevel, Data::Level::kTileSetFieldNumber, {1, 2}},
        {&fullLevel, Data::Level::kSpTileSetFieldNumber, {1, 0}},
    };
    for (const Case& c : cases) {
        const std::vector<Field> fields = Only(*c.message, c.number);
        ASSERT_EQ(fields.size(), 1u) << c.number;
        EXPECT_EQ(fields.front().wireType, 2) << c.number;
        EXPECT_EQ(Varints(fields.front().bytes), c.values) << c.number;
    }
    // The package has one collection message per level; the second one belongs to full, which
    // gives pieces 2 and 3.
    const std::vector<Field> collections = Only(package, Data::Package::kCollectionsFieldNumber);
    ASSERT_EQ(collections.size(), 2u);
    const std::vector<Field> second = Only(Fields(collections[1].bytes), Data::Collection::kCollectionFieldNumber);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(Varints(second.front().bytes), (std::vector<std::uint64_t>{2, 3}));
}

TEST_F(DataWriterTest, NegativeNumberTakesTenBytes) {
    const std::vector<Field> stars = Only(package, Data::Package::kNeedStarCountFieldNumber);
    ASSERT_EQ(stars.size(), 1u);
    // A negative int32 is sign-extended to 64 bits before encoding, and at seven bits a byte these
    // take ten bytes. Casting back to 32 bits gives -1 again.
    EXPECT_EQ(stars.front().varintBytes, 10);
    EXPECT_EQ(static_cast<std::int32_t>(stars.front().varint), -1);
}

TEST_F(DataWriterTest, GeneratedClassesReadTheSameTree) {
    Data::Root root;
    ASSERT_TRUE(root.ParseFromString(data));
    EXPECT_EQ(root.gamedata().key(), "REC_G");
    EXPECT_EQ(root.character().key(), "REC_C");
    ASSERT_EQ(root.packages_size(), 1);
    const Data::Package& pack = root.packages(0);
    EXPECT_EQ(pack.key(), "REC_P");
    EXPECT_EQ(pack.id(), "green");
    EXPECT_EQ(pack.needstarcount(), -1);
    EXPECT_TRUE(pack.ispublished());
    ASSERT_EQ(pack.levels_size(), 2);
    const Data::Level& level = pack.levels(1);
    EXPECT_EQ(level.index(), 1);
    EXPECT_EQ(level.key(), "REC_L1");
    EXPECT_EQ(level.author(), "Ann");
    // A takes face 35 from the level's faces, m is face 00 with marker 01 at (2,2) on layer 1, and
    // g is 99.
    EXPECT_EQ(std::vector<std::string>(level.tiles().begin(), level.tiles().end()),
              (std::vector<std::string>{"3500000000", "0001020201", "9900040000"}));
    ASSERT_EQ(root.dailypacks_size(), 1);
    const Data::DailyPack& daily = root.dailypacks(0);
    EXPECT_EQ(std::vector<std::string>(daily.rewardtypes().begin(), daily.rewardtypes().end()),
              (std::vector<std::string>{"coin", "cloth"}));
    EXPECT_EQ(std::vector<int>(daily.rewardamounts().begin(), daily.rewardamounts().end()), (std::vector<int>{5, 203}));
    ASSERT_EQ(daily.levels_size(), 1);
    // Without the marker digits the m tile becomes 00020201, so a daily record does not say that
    // it lies face down.
    EXPECT_EQ(std::vector<std::string>(daily.levels(0).tiles().begin(), daily.levels(0).tiles().end()),
              (std::vector<std::string>{"35000000", "00020201", "99040000"}));
    ASSERT_EQ(root.characteritems_size(), 1);
    const Data::CharacterItem& item = root.characteritems(0);
    EXPECT_EQ(item.name(), "cap");
    EXPECT_EQ(item.number(), 1);
    EXPECT_EQ(item.price(), 1);
    EXPECT_EQ(item.type(), 0);
}

} // namespace
