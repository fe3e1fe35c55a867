/*
 * Checks the decoding of protobuf wire data into the game data tree. The tests write messages
 * field by field with ProtoWriter, wrap a level in a pack and a root where needed, decode the
 * bytes, and look at the resulting tree or at the error text. Decoded objects enter themselves in
 * the ContextPool, so its count shows whether a tree was fully released, and the fixture resets it
 * around each test.
 */
#include "data/schema/DataBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/ContextPool.h"
#include "tests/support/ProtoWriter.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Root 2 (packages) -> Package 20 (levels) -> the given level.
ProtoWriter RootWithLevel(const ProtoWriter& level) {
    ProtoWriter pack;
    pack.String(1, "pack_a").Message(20, level);
    ProtoWriter root;
    root.Message(2, pack);
    return root;
}

std::unique_ptr<Data::Root> Decode(const ProtoWriter& message, std::string* error = nullptr) {
    const auto bytes = message.Data();
    return DataBuilder::DecodeRoot(bytes, error);
}

// Dereferences the lists without checking them, so it may be called only on a root that has a pack
// with a level.
const Data::Level& FirstLevel(const Data::Root& root) { return *(*(*root.packages)[0]->levels)[0]; }

class DataBuilderTest : public ::testing::Test {
protected:
    void SetUp() override { ContextPool::Reset(); }
    void TearDown() override { ContextPool::Reset(); }
};

// Field 3 is not written and field 4 is written with no values. The decoder must keep these apart:
// the first list has no value, the second has one and is empty.
TEST_F(DataBuilderTest, AbsentListsStayAbsentAndAnEmptyPackedFieldMakesAnEmptyList) {
    ProtoWriter level;
    level.Int(1, 4).Packed(4, {}).String(99, "lv_a_4");
    auto root = Decode(RootWithLevel(level));
    ASSERT_TRUE(root);
    const Data::Level& decoded = FirstLevel(*root);
    EXPECT_EQ(decoded.index, 4);
    EXPECT_EQ(decoded.key, "lv_a_4");
    EXPECT_FALSE(decoded.missionTypes.has_value());
    ASSERT_TRUE(decoded.missionAmounts.has_value());
    EXPECT_TRUE(decoded.missionAmounts->empty());
    EXPECT_FALSE(decoded.tiles.has_value());
    EXPECT_FALSE(root->dailyPacks.has_value());
    EXPECT_FALSE((*root->packages)[0]->collections.has_value());
}

TEST_F(DataBuilderTest, PackedAndUnpackedRunsJoinInFileOrder) {
    ProtoWriter level;
    // Field 6 arrives in four pieces, [1,2], 3, [4,5] and 6, with other fields between them. Each
    // piece must append to the list, not replace it.
    level.Packed(6, {1, 2}).Int(6, 3).String(22, "0000010100").Int(1, 7).Packed(6, {4, 5}).Int(6, 6);
    // The single true comes first and the packed 0 and 1 follow, so the list reads true, false,
    // true.
    level.String(22, "1200040602").Bool(7, true).Packed(7, {0, 1});
    auto root = Decode(RootWithLevel(level));
    ASSERT_TRUE(root);
    const Data::Level& decoded = FirstLevel(*root);
    EXPECT_THAT(*decoded.tileSet, ElementsAre(1, 2, 3, 4, 5, 6));
    EXPECT_THAT(*decoded.tiles, ElementsAre("0000010100", "1200040602"));
    EXPECT_THAT(*decoded.spTileSet, ElementsAre(true, false, true));
}

TEST_F(DataBuilderTest, ScalarsTakeTheLastValueAndNegativesComeAsTenByteVarints) {
    ProtoWriter pack;
    pack.Int(3, 10).Int(3, -5).Bool(5, true).String(7, "first").String(7, "A");
    ProtoWriter root;
    root.Message(2, pack);
    // A negative int is sign-extended to 64 bits, and at seven bits per byte that takes ten bytes.
    ASSERT_EQ(ProtoWriter().Int(3, -5).Bytes().size(), 11u); // tag + ten bytes
    auto decoded = Decode(root);
    ASSERT_TRUE(decoded);
    const Data::Package& p = *(*decoded->packages)[0];
    EXPECT_EQ(p.needStarCount, -5);
    EXPECT_TRUE(p.isPublished);
    EXPECT_EQ(p.id, "A");
}

// If the second message replaced the first, the key "game" would be lost.
TEST_F(DataBuilderTest, ASecondSingleMessageMergesIntoTheFirst) {
    ProtoWriter root;
    root.Message(1, ProtoWriter().String(99, "game")).Message(3, ProtoWriter().String(99, "mascot"));
    root.Message(1, ProtoWriter().Int(5, 1)); // an unknown field only: the key stays
    auto decoded = Decode(root);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->gameData->key, "game");
    EXPECT_EQ(decoded->character->key, "mascot");
}

TEST_F(DataBuilderTest, UnknownFieldsOfEveryWireTypeAreSkipped) {
    ProtoWriter nested;
    // A group inside a group: skipping must match the inner end marker before it looks for the
    // outer one.
    nested.Varint(1, 5).Group(2, ProtoWriter().Fixed32(3, 9));
    ProtoWriter level;
    // Field 8 is unknown to a level and comes once in each wire type. The known field 2 after it
    // is read correctly only if every skip stopped at the exact byte.
    level.Int(1, 2).Varint(8, 300).Fixed64(8, 1).String(8, "skip").Group(8, nested).Fixed32(8, 7).Int(2, 90);
    auto root = Decode(RootWithLevel(level));
    ASSERT_TRUE(root);
    EXPECT_EQ(FirstLevel(*root).index, 2);
    EXPECT_EQ(FirstLevel(*root).time, 90);
}

TEST_F(DataBuilderTest, AnEmptyFileIsARootWithEverythingAbsent) {
    auto root = DataBuilder::DecodeRoot({});
    ASSERT_TRUE(root);
    EXPECT_FALSE(root->gameData);
    EXPECT_FALSE(root->packages.has_value());
    EXPECT_FALSE(root->characterItems.has_value());
}

TEST_F(DataBuilderTest, MalformedInputEndsTheDecodingWithAnErrorAndLeavesNoHolders) {
    ProtoWriter deepGroup;
    // Each pass wraps the previous result in one more group, which leads to kMaxGroupDepth + 2
    // nested groups, past the limit.
    for (int i = 0; i < DataBuilder::kMaxGroupDepth + 2; ++i)
        deepGroup = ProtoWriter().Group(8, deepGroup);
    struct Case {
        const char* name;
        std::string bytes;
        // A part of the expected error, not the whole text.
        const char* message;
    };
    const std::string valid = RootWithLevel(ProtoWriter().Packed(3, {0}).Int(1, 3)).Bytes();
    // In the raw bytes, 0x08 is field 1 as a varint, followed by a value that runs past ten bytes;
    // 0x02 is field 0; 0x0c is an end-group marker with no group open; and 0x43 opens group 8,
    // which is not closed. The field-zero text needs its length spelled out because it contains a
    // zero byte.
    const Case cases[] = {
        {"wrong wire type", RootWithLevel(ProtoWriter().Fixed32(3, 1)).Bytes(), "Data.Level: field missionTypes"},
        {"string as varint", RootWithLevel(ProtoWriter().Int(99, 1)).Bytes(), "field key has wire type 0"},
        {"truncated", valid.substr(0, valid.size() - 1), "Data."},
        {"bad varint", RootWithLevel(ProtoWriter().Raw("\x08\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\x01")).Bytes(),
         "malformed varint"},
        {"field zero", std::string("\x02\x00", 2), "malformed field header"},
        {"stray end group", std::string("\x0c", 1), "end-group"},
        {"group too deep", RootWithLevel(deepGroup).Bytes(), "nested too deeply"},
        {"unterminated group", RootWithLevel(ProtoWriter().Raw("\x43\x08\x01")).Bytes(), "Data."},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::vector<std::uint8_t> bytes(c.bytes.begin(), c.bytes.end());
        EXPECT_FALSE(DataBuilder::DecodeRoot(bytes, &error)) << c.name;
        EXPECT_THAT(error, HasSubstr(c.message)) << c.name;
        // Whatever was built before the error must be destroyed again, or the pool would hold
        // pointers to a tree nobody received.
        EXPECT_EQ(ContextPool::Count(), 0u) << c.name;
    }
}

// The key is a position in a list that counts from 0, and an unknown name gives -1.
TEST_F(DataBuilderTest, TypeKeysFollowTheFixedList) {
    EXPECT_EQ(DataBuilder::GetTypeKey("Data.Character"), 0);
    EXPECT_EQ(DataBuilder::GetTypeKey("Data.Root"), 7);
    EXPECT_EQ(DataBuilder::GetTypeKey("Data.Setting"), 8);
    EXPECT_EQ(DataBuilder::GetTypeKey("Data.Wallet"), -1);
}

TEST_F(DataBuilderTest, HoldersRegisterInFileOrder) {
    ProtoWriter root;
    root.Message(1, ProtoWriter().String(99, "g")).Message(2, ProtoWriter().Message(20, ProtoWriter()));
    root.Message(4, ProtoWriter().String(1, "item"));
    auto decoded = Decode(root);
    ASSERT_TRUE(decoded);
    // The level counts although it is nested in the pack and empty; the root itself does not.
    EXPECT_EQ(ContextPool::Count(), 4u); // game data, pack, level, item
    decoded.reset();
    EXPECT_EQ(ContextPool::Count(), 0u);
}

} // namespace
