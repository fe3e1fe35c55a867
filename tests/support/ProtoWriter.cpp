/*
 * Builds a Protocol Buffers message by appending to one byte string: each field is its tag
 * followed by its payload, in the order of the calls. Nothing is sorted, checked or merged.
 */
#include "tests/support/ProtoWriter.h"

// Seven bits per byte, lowest first, the top bit set while more follow: 300 becomes AC 02, and 0
// still gives one byte.
void ProtoWriter::RawVarint(std::uint64_t value) {
    while (value >= 0x80) {
        bytes_.push_back(static_cast<char>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    bytes_.push_back(static_cast<char>(value));
}

void ProtoWriter::Tag(int field, int wire) { RawVarint((static_cast<std::uint64_t>(field) << 3) | wire); }

ProtoWriter& ProtoWriter::Varint(int field, std::uint64_t value) {
    Tag(field, 0);
    RawVarint(value);
    return *this;
}

ProtoWriter& ProtoWriter::String(int field, std::string_view value) {
    Tag(field, 2);
    RawVarint(value.size());
    bytes_.append(value);
    return *this;
}

ProtoWriter& ProtoWriter::Packed(int field, std::initializer_list<std::int32_t> values) {
    // The length must precede the values, so they are built apart first; an empty list still
    // writes a tag and length 0.
    ProtoWriter body;
    for (std::int32_t v : values)
        body.RawVarint(static_cast<std::uint64_t>(static_cast<std::int64_t>(v)));
    return String(field, body.Bytes());
}

ProtoWriter& ProtoWriter::Fixed32(int field, std::uint32_t value) {
    Tag(field, 5);
    // Lowest byte first, whatever the machine's byte order.
    for (int i = 0; i < 4; ++i)
        bytes_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return *this;
}

ProtoWriter& ProtoWriter::Fixed64(int field, std::uint64_t value) {
    Tag(field, 1);
    for (int i = 0; i < 8; ++i)
        bytes_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return *this;
}

ProtoWriter& ProtoWriter::Group(int field, const ProtoWriter& body) {
    Tag(field, 3);
    bytes_.append(body.Bytes());
    Tag(field, 4);
    return *this;
}

ProtoWriter& ProtoWriter::Raw(std::string_view bytes) {
    bytes_.append(bytes);
    return *this;
}
