#pragma once
// The reader of the game data file: one Protocol Buffers message of type Data.Root, read field by field with the
// merge rules of the data file (a repeated field joins every run of elements in file order, packed or not; a list
// that no field filled stays absent, an explicitly empty packed field makes it present and empty; a second
// occurrence of a single sub-message merges into the first; unknown fields of any wire type are skipped).
// A truncated or malformed message, a malformed varint or a known field of the wrong wire type ends the decoding.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/schema/Root.h"

class DataBuilder {
public:
    // The record types of the file by type key (their position in this list).
    static constexpr std::array<std::string_view, 9> kTypeNames = {
        "Data.Character", "Data.CharacterItem", "Data.Collection", "Data.DailyPack", "Data.GameData",
        "Data.Level",     "Data.Package",       "Data.Root",       "Data.Setting"};
    // Deepest nesting of groups inside skipped unknown fields.
    static constexpr int kMaxGroupDepth = 32;

    // The key of a full type name; -1 for a type outside the list.
    static int GetTypeKey(std::string_view fullTypeName);

    // Decodes the whole buffer as one Root. On failure the result is null and *error (when given) says what was
    // wrong and at which byte; nothing of the partly read tree survives.
    static std::unique_ptr<Data::Root> DecodeRoot(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
};
