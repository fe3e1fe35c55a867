/*
 * Encodes the content as one protobuf Root message, field by field on the wire, taking only the
 * field numbers from the generated schema. Each nested message is built in its own Message,
 * finished to bytes and then copied into its parent, so the work runs from the inside out: tiles
 * and missions into a level, levels into a pack or daily pack, packs into the root. Packs and
 * daily packs share WriteLevel, which differs between them only in how tiles are turned into
 * strings. Source order is kept throughout.
 */
#include "tools/data_compiler/DataWriter.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include <optional>
#include <vector>

#include "data/schema/Data.pb.h"
#include "tools/data_compiler/LevelTiles.h"

namespace content {

namespace {

using google::protobuf::io::CodedOutputStream;
using google::protobuf::io::StringOutputStream;

// Wire types of the protobuf encoding. They fill the low three bits of a tag and tell a reader how
// long the value is.
constexpr std::uint32_t kVarint = 0;
constexpr std::uint32_t kLengthDelimited = 2;

// One message under construction; nested messages are finished first and written as length-delimited bytes.
class Message {
public:
    // The string stream writes into bytes and the coded stream into the string stream, so the
    // members must stay declared in that order: they are built top down and destroyed in reverse.
    Message() : output(&bytes), stream(&output) {}

    // Zero is written like any other value, and Bool does the same with false, so a field passed
    // here is always present in the output.
    void Int(int field, std::int32_t value) {
        Tag(field, kVarint);
        // int32 on the wire: a negative value is sign-extended to ten bytes.
        stream.WriteVarint64(static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
    }
    void Bool(int field, bool value) {
        Tag(field, kVarint);
        stream.WriteVarint32(value ? 1 : 0);
    }
    // The length goes in front, so the value may hold any bytes, zeros included. Nested messages
    // and packed lists use the same form and go through here as well.
    void String(int field, const std::string& value) {
        Tag(field, kLengthDelimited);
        stream.WriteVarint32(static_cast<std::uint32_t>(value.size()));
        stream.WriteString(value);
    }
    void OptionalString(int field, const std::optional<std::string>& value) {
        if (value) {
            String(field, *value);
        }
    }
    // A repeated string field has no packed form: each value gets its own tag, and an empty list
    // writes nothing.
    void Strings(int field, const std::vector<std::string>& values) {
        for (const std::string& value : values) {
            String(field, value);
        }
    }
    // No value writes no field at all, while a list that is present but empty writes a tag with
    // length 0. The numbers are encoded into a separate message first because their byte length
    // must precede them: {1, 300} becomes 01 AC 02, so the length is 3.
    void PackedInts(int field, const std::optional<std::vector<int>>& values) {
        if (!values) {
            return;
        }
        Message run;
        for (int value : *values) {
            run.stream.WriteVarint64(static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
        }
        String(field, run.Finish());
    }
    void PackedBools(int field, const std::optional<std::vector<bool>>& values) {
        if (!values) {
            return;
        }
        Message run;
        for (bool value : *values) {
            run.stream.WriteVarint32(value ? 1 : 0);
        }
        String(field, run.Finish());
    }
    // The child must be complete at this point. Its bytes are copied, so later writes to it would
    // not reach the parent.
    void Sub(int field, Message& message) { String(field, message.Finish()); }

    std::string Finish() {
        // Trim flushes what is still buffered and hands unused space back to the string stream.
        stream.Trim();
        // The stream must be done with the buffer before it is read.
        return std::string(bytes.data(), static_cast<size_t>(stream.ByteCount()));
    }

private:
    void Tag(int field, std::uint32_t wireType) {
        // Field 3 as a length-delimited value gives 3 << 3 | 2 = 26.
        stream.WriteTag((static_cast<std::uint32_t>(field) << 3) | wireType);
    }

    std::string bytes;
    StringOutputStream output;
    CodedOutputStream stream;
};

void WriteLevel(Message& out, const LevelSource& level, const Layout& layout, bool daily) {
    using L = Data::Level;
    out.Int(L::kIndexFieldNumber, level.index);
    // Missions are split into two parallel lists: {type 2, amount 10} and {type 5, amount 3}
    // become types 2, 5 and amounts 10, 3. Entry n of one belongs to entry n of the other, so both
    // must be filled in the same loop.
    if (level.missions) {
        std::vector<int> types;
        std::vector<int> amounts;
        for (const MissionSpec& mission : *level.missions) {
            types.push_back(mission.type);
            amounts.push_back(mission.amount);
        }
        out.PackedInts(L::kMissionTypesFieldNumber, types);
        out.PackedInts(L::kMissionAmountsFieldNumber, amounts);
    }
    out.PackedInts(L::kStarScoresFieldNumber, level.stars);
    out.PackedInts(L::kTileSetFieldNumber, level.tileSet);
    out.PackedBools(L::kSpTileSetFieldNumber, level.spTileSet);
    std::vector<std::string> tiles;
    // Compile passes the same Build result to the thumbnails, so mesh and level data come from the
    // same tile records.
    for (const TileRecord& tile : LevelTiles::Build(level, layout)) {
        tiles.push_back(LevelTiles::TileString(tile, daily));
    }
    out.Strings(L::kTilesFieldNumber, tiles);
    out.OptionalString(L::kAuthorFieldNumber, level.author);
    out.String(L::kKeyFieldNumber, level.key);
}

} // namespace

std::string DataWriter::Write(const ContentSource& source) {
    using R = Data::Root;
    Message root;

    Message gameData;
    gameData.String(Data::GameData::kKeyFieldNumber, source.gameDataKey);
    root.Sub(R::kGameDataFieldNumber, gameData);

    for (const PackSource& pack : source.packs) {
        using P = Data::Package;
        Message out;
        out.String(P::kKeyFieldNumber, pack.key);
        out.String(P::kDisplayFieldNumber, pack.display);
        out.Int(P::kNeedStarCountFieldNumber, pack.needStarCount);
        if (pack.maxBoardSize) {
            out.Int(P::kMaxBoardSizeFieldNumber, *pack.maxBoardSize);
        }
        out.Bool(P::kIsPublishedFieldNumber, pack.published);
        out.Bool(P::kIsPremiumPackFieldNumber, pack.premium);
        out.String(P::kIdFieldNumber, pack.id);
        for (const LevelSource& level : pack.levels) {
            Message levelOut;
            WriteLevel(levelOut, level, source.layouts.at(level.layout), false);
            out.Sub(P::kLevelsFieldNumber, levelOut);
        }
        // One collection is written per level, in level order, even when the level has no numbers
        // and the message stays empty. Skipping one would shift every later collection to the
        // wrong level.
        for (const LevelSource& level : pack.levels) {
            Message collection;
            collection.PackedInts(Data::Collection::kCollectionFieldNumber, level.collection);
            out.Sub(P::kCollectionsFieldNumber, collection);
        }
        root.Sub(R::kPackagesFieldNumber, out);
    }

    Message character;
    character.String(Data::Character::kKeyFieldNumber, source.characterKey);
    root.Sub(R::kCharacterFieldNumber, character);

    for (const OutfitSource& outfit : source.outfits) {
        using C = Data::CharacterItem;
        Message out;
        out.String(C::kKeyFieldNumber, outfit.key);
        out.String(C::kNameFieldNumber, outfit.name);
        out.Int(C::kCategoryFieldNumber, outfit.category);
        out.Int(C::kNumberFieldNumber, outfit.number);
        out.Int(C::kPriceFieldNumber, outfit.price);
        out.Int(C::kTypeFieldNumber, outfit.type);
        root.Sub(R::kCharacterItemsFieldNumber, out);
    }

    for (const DailySource& daily : source.dailies) {
        using D = Data::DailyPack;
        Message out;
        out.String(D::kKeyFieldNumber, daily.key);
        std::vector<std::string> types;
        std::vector<int> amounts;
        // Rewards are split the way missions are, into types and amounts matched by position.
        for (const Reward& reward : daily.rewards) {
            types.push_back(reward.type);
            amounts.push_back(reward.amount);
        }
        out.Strings(D::kRewardTypesFieldNumber, types);
        out.PackedInts(D::kRewardAmountsFieldNumber, amounts);
        for (const LevelSource& level : daily.levels) {
            Message levelOut;
            WriteLevel(levelOut, level, source.layouts.at(level.layout), true);
            out.Sub(D::kLevelsFieldNumber, levelOut);
        }
        root.Sub(R::kDailyPacksFieldNumber, out);
    }
    return root.Finish();
}

} // namespace content
