/*
 * Decodes the game data bytes into a tree by recursive descent. DecodeRoot gives the buffer to a
 * Decoder, whose ReadRoot starts at the top message; one routine per record type maps field
 * numbers to members, and ReadFields drives it with the headers it reads. Nested messages share
 * one stream and are bounded by pushing their length as a limit, so a routine must consume exactly
 * its own bytes. The first failure is kept in error_ while false travels back up to DecodeRoot,
 * which then drops the tree.
 */
#include "data/schema/DataBuilder.h"

#include <google/protobuf/io/coded_stream.h>

#include <climits>
#include <utility>

namespace {

using google::protobuf::io::CodedInputStream;

// The low three bits of a field header, numbered as in the Protocol Buffers wire format, so the
// values must stay as they are. Known fields here use kVarint and kLengthDelimited; the others
// matter to Skip and to the end-group check in ReadFields.
enum WireType : std::uint32_t {
    kVarint = 0,
    kFixed64 = 1,
    kLengthDelimited = 2,
    kStartGroup = 3,
    kEndGroup = 4,
    kFixed32 = 5,
};

// One pass over the bytes. Every read routine returns false once an error is recorded; nothing is retried.
class Decoder {
public:
    // The stream reads directly from the caller's bytes, which must outlive the decoder. The cast
    // to int relies on DecodeRoot having refused sizes above INT_MAX.
    explicit Decoder(std::span<const std::uint8_t> bytes)
        : in_(bytes.data(), static_cast<int>(bytes.size())) {}

    // Stays empty until the first Fail, so it is worth reading after ReadRoot returned false.
    const std::string& Error() const { return error_; }

    // The case numbers, here and in the routines below, are the file format: they must match what
    // the writer of the file uses, while the names passed along serve the error texts.
    bool ReadRoot(Data::Root& root) {
        return ReadFields("Data.Root", /*isTop=*/true, [&](std::uint32_t number, std::uint32_t wire) {
            switch (number) {
            case 1:
                return ReadSingleMessage(wire, "gameData", root.gameData,
                                         [&](Data::GameData& v) { return ReadGameData(v); });
            case 2:
                return ReadHolder(wire, "packages", root.packages, [&](Data::Package& v) { return ReadPackage(v); });
            case 3:
                return ReadSingleMessage(wire, "character", root.character,
                                         [&](Data::Character& v) { return ReadCharacter(v); });
            case 4:
                return ReadHolder(wire, "characterItems", root.characterItems,
                                  [&](Data::CharacterItem& v) { return ReadCharacterItem(v); });
            case 5:
                return ReadHolder(wire, "dailyPacks", root.dailyPacks,
                                  [&](Data::DailyPack& v) { return ReadDailyPack(v); });
            default:
                // Depth starts at 0 for each unknown field, so the nesting limit applies to one
                // field and not to the message as a whole.
                return Skip(number, wire, 0);
            }
        });
    }

private:
    bool ReadPackage(Data::Package& v) {
        return ReadFields("Data.Package", false, [&](std::uint32_t number, std::uint32_t wire) {
            switch (number) {
            case 1:
                return ReadString(wire, "key", v.key);
            case 2:
                return ReadString(wire, "display", v.display);
            case 3:
                return ReadInt32(wire, "needStarCount", v.needStarCount);
            case 4:
                return ReadInt32(wire, "maxBoardSize", v.maxBoardSize);
            case 5:
                return ReadBool(wire, "isPublished", v.isPublished);
            case 6:
                return ReadBool(wire, "isPremiumPack", v.isPremiumPack);
            case 7:
                return ReadString(wire, "id", v.id);
            case 20:
                return ReadHolder(wire, "levels", v.levels, [&](Data::Level& level) { return ReadLevel(level); });
            case 30:
                // Collections lie in their list by value while levels are owned through pointers,
                // hence a different routine from the one for field 20.
                return ReadMessageElement(wire, "collections", v.collections,
                                          [&](Data::Collection& c) { return ReadCollection(c); });
            default:
                return Skip(number, wire, 0);
            }
        });
    }

    // Serves ordinary and daily packs alike. The lists are taken as they come: neither their
    // lengths nor the shape of the tile records is judged here, which is left to
    // DataCheck::CheckLevel.
    bool ReadLevel(Data::Level& v) {
        return ReadFields("Data.Level", false, [&](std::uint32_t number, std::uint32_t wire) {
            switch (number) {
            case 1:
                return ReadInt32(wire, "index", v.index);
            case 2:
                return ReadInt32(wire, "time", v.time);
            case 3:
                return ReadRepeatedInt32(wire, "missionTypes", v.missionTypes);
            case 4:
                return ReadRepeatedInt32(wire, "missionAmounts", v.missionAmounts);
            case 5:
                return ReadRepeatedInt32(wire, "starScores", v.starScores);
            case 6:
                return ReadRepeatedInt32(wire, "tileSet", v.tileSet);
            case 7:
                return ReadRepeatedBool(wire, "spTileSet", v.spTileSet);
            case 22:
                return ReadRepeatedString(wire, "tiles", v.tiles);
            case 23:
                return ReadString(wire, "author", v.author);
            case 99:
                return ReadString(wire, "key", v.key);
            default:
                return Skip(number, wire, 0);
            }
        });
    }

    // The file order of the daily packs matters, because DataCheck takes a pack's position in the
    // list as its month.
    bool ReadDailyPack(Data::DailyPack& v) {
        return ReadFields("Data.DailyPack", false, [&](std::uint32_t number, std::uint32_t wire) {
            switch (number) {
            case 1:
                return ReadString(wire, "key", v.key);
            case 2:
                return ReadRepeatedString(wire, "rewardTypes", v.rewardTypes);
            case 3:
                return ReadRepeatedInt32(wire, "rewardAmounts", v.rewardAmounts);
            case 20:
                return ReadHolder(wire, "levels", v.levels, [&](Data::Level& level) { return ReadLevel(level); });
            default:
                return Skip(number, wire, 0);
            }
        });
    }

    bool ReadCollection(Data::Collection& v) {
        return ReadFields("Data.Collection", false, [&](std::uint32_t number, std::uint32_t wire) {
            switch (number) {
            case 1:
                return ReadRepeatedInt32(wire, "collection", v.collection);
            case 99:
                return ReadString(wire, "key", v.key);
            default:
                return Skip(number, wire, 0);
            }
        });
    }

    bool ReadCharacterItem(Data::CharacterItem& v) {
        return ReadFields("Data.CharacterItem", false, [&](std::uint32_t number, std::uint32_t wire) {
            switch (number) {
            case 1:
                return ReadString(wire, "key", v.key);
            case 2:
                return ReadString(wire, "name", v.name);
            case 3:
                return ReadInt32(wire, "category", v.category);
            case 4:
                return ReadInt32(wire, "number", v.number);
            case 5:
                return ReadInt32(wire, "price", v.price);
            case 6:
                return ReadInt32(wire, "type", v.type);
            default:
                return Skip(number, wire, 0);
            }
        });
    }

    // Keeps the key and passes over all other fields, which must still be well formed for Skip to
    // get past them.
    bool ReadCharacter(Data::Character& v) {
        return ReadFields("Data.Character", false, [&](std::uint32_t number, std::uint32_t wire) {
            return number == 99 ? ReadString(wire, "key", v.key) : Skip(number, wire, 0);
        });
    }

    bool ReadGameData(Data::GameData& v) {
        return ReadFields("Data.GameData", false, [&](std::uint32_t number, std::uint32_t wire) {
            return number == 99 ? ReadString(wire, "key", v.key) : Skip(number, wire, 0);
        });
    }

    // Reads field headers up to the end of the message (the current limit, or the end of the bytes for the top
    // message) and hands each field to the handler.
    template <typename Handler> bool ReadFields(std::string_view type, bool isTop, Handler&& handler) {
        // Set before the first read, so that a bad header is reported under this message's name.
        type_ = type;
        while (true) {
            // The top message has no length in front of it and ends with the bytes; a nested one
            // ends when the limit pushed by ReadMessageBody is used up. The test must come before
            // ReadTag, which returns 0 at a regular end as well as on a bad header.
            if (isTop ? in_.ExpectAtEnd() : in_.BytesUntilLimit() == 0)
                return true;
            const std::uint32_t tag = in_.ReadTag();
            // A header value of 162 splits into field number 20 (162 >> 3) and wire type 2 (162 &
            // 7), which in a package is one level.
            const std::uint32_t number = tag >> 3;
            const std::uint32_t wire = tag & 7u;
            // Header values 1 to 7 would carry field number 0, which the wire format does not
            // allow.
            if (tag == 0 || number == 0)
                return Fail("a truncated or malformed field header");
            // Skip consumes the end marker of a group it has entered, so one that turns up here
            // has no matching start.
            if (wire == kEndGroup)
                return Fail("an end-group marker outside any group");
            // A nested message overwrites type_ with its own name. Putting the outer name back
            // lets later errors in this message name the right type; after a failure it no longer
            // matters, because the error text is already built.
            const std::string_view outer = type_;
            if (!handler(number, wire))
                return false;
            type_ = outer;
        }
    }

    // Must run before any of the field's payload is read. A mismatch is an error and not a reason
    // to skip the field.
    bool ExpectWire(std::uint32_t wire, std::uint32_t expected, std::string_view field) {
        if (wire == expected)
            return true;
        return Fail("field " + std::string(field) + " has wire type " + std::to_string(wire) + ", expected " +
                    std::to_string(expected));
    }

    // Also fails when the varint runs past the current limit, so a number cannot take bytes from
    // the field after its message.
    bool ReadVarint(std::uint64_t& value) {
        if (!in_.ReadVarint64(&value))
            return Fail("a truncated or malformed varint");
        return true;
    }

    bool ReadInt32Value(std::int32_t& out) {
        std::uint64_t raw = 0;
        if (!ReadVarint(raw))
            return false;
        // Only the low 32 bits count: -1 arrives as 64 one bits, is cut to 0xFFFFFFFF and becomes
        // -1 again. A larger value is cut without an error, so 4294967301 gives 5.
        out = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw)); // negatives come as ten-byte varints
        return true;
    }

    bool ReadBoolValue(bool& out) {
        std::uint64_t raw = 0;
        if (!ReadVarint(raw))
            return false;
        // Any non-zero varint counts as true, not just 1.
        out = raw != 0;
        return true;
    }

    bool ReadLength(int& length) {
        std::uint32_t raw = 0;
        if (!in_.ReadVarint32(&raw))
            return Fail("a truncated or malformed length");
        // Without this test the cast below would turn a huge length into a negative one.
        if (raw > static_cast<std::uint32_t>(INT_MAX))
            return Fail("a length beyond the file");
        length = static_cast<int>(raw);
        // Must be checked here because PushLimit does not report a length that is too large; it
        // just keeps the narrower outer limit. With 5 bytes left in the message, a length of 9 is
        // refused. BytesUntilLimit gives -1 when no limit is set, hence the first half of the
        // test.
        if (in_.BytesUntilLimit() >= 0 && length > in_.BytesUntilLimit())
            return Fail("a length beyond its message");
        return true;
    }

    // Plain assignment: if a single number occurs twice in a message, the later one wins.
    bool ReadInt32(std::uint32_t wire, std::string_view field, std::int32_t& out) {
        return ExpectWire(wire, kVarint, field) && ReadInt32Value(out);
    }

    bool ReadBool(std::uint32_t wire, std::string_view field, bool& out) {
        return ExpectWire(wire, kVarint, field) && ReadBoolValue(out);
    }

    bool ReadStringValue(std::string& out) {
        int length = 0;
        if (!ReadLength(length))
            return false;
        // The old content of the string is replaced, so here too the last occurrence wins.
        if (!in_.ReadString(&out, length))
            return Fail("a truncated string");
        return true;
    }

    bool ReadString(std::uint32_t wire, std::string_view field, std::string& out) {
        return ExpectWire(wire, kLengthDelimited, field) && ReadStringValue(out);
    }

    // A repeated number or flag: one element per varint field, or a packed run of varints.
    template <typename T, typename ReadOne>
    bool ReadRepeatedScalar(std::uint32_t wire, std::string_view field, Data::List<T>& list, ReadOne&& readOne) {
        // Both encodings are accepted for any repeated number or flag, and one list may mix them.
        if (wire != kVarint && wire != kLengthDelimited)
            return Fail("field " + std::string(field) + " has wire type " + std::to_string(wire) +
                        ", expected 0 or 2");
        // Done before any element is read, so an empty packed run still leaves a present list.
        // CheckLevel sees the difference: absent starScores pass, while present but empty ones are
        // reported as 0 entries.
        if (!list)
            list.emplace();
        T value{};
        if (wire == kVarint) {
            if (!readOne(value))
                return false;
            list->push_back(value);
            return true;
        }
        // Packed form: a length of 3 followed by the bytes 5, 7 and 9 appends three elements to
        // whatever earlier fields put into the list.
        int length = 0;
        if (!ReadLength(length))
            return false;
        const auto limit = in_.PushLimit(length);
        // The run has a byte length but no element count, so it ends when the limit is used up. A
        // varint cut off by the limit makes readOne fail.
        while (in_.BytesUntilLimit() > 0) {
            if (!readOne(value))
                return false;
            list->push_back(value);
        }
        // Brings back the limit of the enclosing message, which would otherwise seem to end with
        // this run.
        in_.PopLimit(limit);
        return true;
    }

    bool ReadRepeatedInt32(std::uint32_t wire, std::string_view field, Data::List<std::int32_t>& list) {
        return ReadRepeatedScalar(wire, field, list, [&](std::int32_t& v) { return ReadInt32Value(v); });
    }

    bool ReadRepeatedBool(std::uint32_t wire, std::string_view field, Data::List<bool>& list) {
        return ReadRepeatedScalar(wire, field, list, [&](bool& v) { return ReadBoolValue(v); });
    }

    // Strings have no packed form, so each field adds exactly one element. It is appended first
    // and filled in place; if reading fails, the half-made element goes away with the whole tree.
    bool ReadRepeatedString(std::uint32_t wire, std::string_view field, Data::List<std::string>& list) {
        if (!ExpectWire(wire, kLengthDelimited, field))
            return false;
        if (!list)
            list.emplace();
        list->emplace_back();
        return ReadStringValue(list->back());
    }

    // A length-delimited sub-message read by its routine within its limit.
    template <typename T, typename ReadBody> bool ReadMessageBody(T& record, ReadBody&& readBody) {
        int length = 0;
        if (!ReadLength(length))
            return false;
        // Makes the nested ReadFields stop at the end of this sub-message. A length of 0 is valid
        // and leaves the record with its defaults.
        const auto limit = in_.PushLimit(length);
        // On failure the limit is left pushed, which is harmless because the decoding ends there
        // and the stream is not read again.
        if (!readBody(record))
            return false;
        in_.PopLimit(limit);
        return true;
    }

    // When merging, the second occurrence replaces strings it carries and leaves the other members
    // as the first one set them.
    template <typename T, typename ReadBody>
    bool ReadSingleMessage(std::uint32_t wire, std::string_view field, std::unique_ptr<T>& slot, ReadBody&& readBody) {
        if (!ExpectWire(wire, kLengthDelimited, field))
            return false;
        if (!slot)
            slot = std::make_unique<T>(); // a second occurrence merges into the first
        return ReadMessageBody(*slot, readBody);
    }

    // Each occurrence adds a new element, even if its key equals an earlier one. Elements live on
    // the heap, so their addresses hold while the list grows; this matters for holders, whose raw
    // pointers ContextPool keeps.
    template <typename T, typename ReadBody>
    bool ReadHolder(std::uint32_t wire, std::string_view field, Data::HolderList<T>& list, ReadBody&& readBody) {
        if (!ExpectWire(wire, kLengthDelimited, field))
            return false;
        if (!list)
            list.emplace();
        list->push_back(std::make_unique<T>());
        return ReadMessageBody(*list->back(), readBody);
    }

    // The record is stored in the list itself, so the reference from back() holds only as long as
    // reading the body adds nothing to this same list.
    template <typename T, typename ReadBody>
    bool ReadMessageElement(std::uint32_t wire, std::string_view field, Data::List<T>& list, ReadBody&& readBody) {
        if (!ExpectWire(wire, kLengthDelimited, field))
            return false;
        if (!list)
            list.emplace();
        list->emplace_back();
        return ReadMessageBody(list->back(), readBody);
    }

    // Skips one field of a number this reader does not know, groups included.
    bool Skip(std::uint32_t number, std::uint32_t wire, int depth) {
        switch (wire) {
        case kVarint: {
            std::uint64_t ignored = 0;
            return ReadVarint(ignored);
        }
        case kFixed64: {
            std::uint64_t ignored = 0;
            // The stream's own read functions record no error, so Fail is chained on to set the
            // text; its false is then the result.
            return in_.ReadLittleEndian64(&ignored) || Fail("a truncated fixed64 field");
        }
        case kFixed32: {
            std::uint32_t ignored = 0;
            return in_.ReadLittleEndian32(&ignored) || Fail("a truncated fixed32 field");
        }
        case kLengthDelimited: {
            int length = 0;
            // ReadLength reports its own errors, so Fail is needed just for the skip itself.
            return ReadLength(length) && (in_.Skip(length) || Fail("a truncated length-delimited field"));
        }
        case kStartGroup: {
            // Bounds the recursion of Skip, so that nested groups cannot exhaust the stack. Depths
            // 0 to 31 pass, which allows 32 groups inside each other and refuses the 33rd.
            if (depth >= DataBuilder::kMaxGroupDepth)
                return Fail("groups nested too deeply");
            while (true) {
                // A group has no length and must end with its own marker, so reaching the end of
                // the message or of the bytes first is an error.
                if (in_.BytesUntilLimit() == 0 || in_.ExpectAtEnd())
                    return Fail("an unterminated group");
                const std::uint32_t tag = in_.ReadTag();
                const std::uint32_t innerNumber = tag >> 3;
                const std::uint32_t innerWire = tag & 7u;
                if (tag == 0 || innerNumber == 0)
                    return Fail("a truncated or malformed field header");
                // The marker must repeat the number of the group it closes: a group of field 9
                // opens with header 75 (9 * 8 + 3) and closes with 76.
                if (innerWire == kEndGroup) {
                    if (innerNumber != number)
                        return Fail("a group closed with the wrong field number");
                    return true;
                }
                // Inner fields are skipped by the same rules whatever their number, since field
                // numbers inside an unknown group have no meaning here.
                if (!Skip(innerNumber, innerWire, depth + 1))
                    return false;
            }
        }
        default:
            // Reached by wire types 6 and 7; end markers are dealt with by the callers before they
            // get here.
            return Fail("an invalid wire type " + std::to_string(wire));
        }
    }

    // Returns false so that callers can return it directly. The first text is kept because it
    // names the place where the decoding broke. The position is where the stream stood at that
    // moment, which may be past the start of the bad item.
    bool Fail(const std::string& what) {
        if (error_.empty())
            error_ = std::string(type_) + ": " + what + " at byte " + std::to_string(in_.CurrentPosition());
        return false;
    }

    CodedInputStream in_;
    // A view without a copy, which works because the names passed to ReadFields are string
    // literals.
    std::string_view type_ = "Data.Root";
    std::string error_;
};

} // namespace

// Needs an exact match including the prefix: "Data.Level" gives 5, "Level" gives -1. Reordering
// kTypeNames changes the keys.
int DataBuilder::GetTypeKey(std::string_view fullTypeName) {
    for (std::size_t i = 0; i < kTypeNames.size(); ++i) {
        if (kTypeNames[i] == fullTypeName)
            return static_cast<int>(i);
    }
    return -1;
}

std::unique_ptr<Data::Root> DataBuilder::DecodeRoot(std::span<const std::uint8_t> bytes, std::string* error) {
    // The stream counts in int, so the size must be checked before the Decoder narrows it.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        if (error)
            *error = "Data.Root: the file is too large";
        return nullptr;
    }
    auto root = std::make_unique<Data::Root>();
    Decoder decoder(bytes);
    // Returning null below also destroys the partly filled root. On success *error is left
    // untouched.
    if (!decoder.ReadRoot(*root)) {
        if (error)
            *error = decoder.Error();
        return nullptr;
    }
    // A root with missing fields is a success here; DataCheck::Problems decides whether the
    // content is usable.
    return root;
}
