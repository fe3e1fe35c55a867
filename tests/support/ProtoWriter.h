#pragma once
// Hand-made Protocol Buffers messages for tests of the data-file reader: every field written exactly as asked
// (packed or not, any wire type, wrong ones included).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class ProtoWriter {
public:
    ProtoWriter& Varint(int field, std::uint64_t value);
    // An int32 as the format writes it: negatives as ten-byte varints.
    ProtoWriter& Int(int field, std::int32_t value) {
        return Varint(field, static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
    }
    ProtoWriter& Bool(int field, bool value) { return Varint(field, value ? 1 : 0); }
    ProtoWriter& String(int field, std::string_view value);
    ProtoWriter& Message(int field, const ProtoWriter& message) { return String(field, message.Bytes()); }
    ProtoWriter& Packed(int field, std::initializer_list<std::int32_t> values);
    ProtoWriter& Fixed32(int field, std::uint32_t value);
    ProtoWriter& Fixed64(int field, std::uint64_t value);
    ProtoWriter& Group(int field, const ProtoWriter& body);
    // Bytes exactly as given (malformed input).
    ProtoWriter& Raw(std::string_view bytes);

    const std::string& Bytes() const { return bytes_; }
    std::vector<std::uint8_t> Data() const { return {bytes_.begin(), bytes_.end()}; }

private:
    void Tag(int field, int wire);
    void RawVarint(std::uint64_t value);
    std::string bytes_;
};
