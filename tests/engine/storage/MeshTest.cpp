/*
 * Checks that a mesh survives being written to bytes and read back, with or without its optional
 * arrays, and that damaged bytes are refused with a message.
 */
#include "engine/storage/Mesh.h"

#include <gtest/gtest.h>

namespace {

using engine::Mesh;

// The x values run from -1 to 3, giving centre 1 and size 4; z runs from 0 to 0.5, giving 0.25 and
// 0.5.
Mesh Quad() {
    Mesh m;
    m.positions = {{-1, -2, 0}, {3, -2, 0}, {3, 2, 0.5f}, {-1, 2, 0}};
    m.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m.colours = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 128}, {1, 2, 3, 4}};
    m.triangles = {0, 1, 2, 0, 2, 3};
    m.RecalculateBounds();
    return m;
}

TEST(Mesh, RoundTripsThroughItsFileForm) {
    const Mesh quad = Quad();
    EXPECT_EQ(quad.bounds.center, (engine::MeshVec3{1, 0, 0.25f}));
    EXPECT_EQ(quad.bounds.size, (engine::MeshVec3{4, 4, 0.5f}));
    const auto bytes = quad.ToBytes();
    // 44 fixed bytes, 4 vertices of 24 bytes (position 12, uv 8, colour 4) and 6 indices of 4
    // bytes make 164.
    EXPECT_EQ(bytes.size(), 44u + 4 * (12 + 8 + 4) + 6 * 4);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "BTMS");
    EXPECT_EQ(Mesh::FromBytes(bytes), quad);

    Mesh bare = quad;
    bare.uvs.clear();
    bare.colours.clear();
    EXPECT_EQ(Mesh::FromBytes(bare.ToBytes()), bare);
    EXPECT_EQ(Mesh::FromBytes(Mesh{}.ToBytes()), Mesh{});
}

TEST(Mesh, MalformedFilesAreRefused) {
    const auto good = Quad().ToBytes();
    // A row damages one thing in an otherwise good file. The index row puts 9 into the last index
    // although there are only 4 vertices.
    struct Case {
        const char* name;
        std::size_t at; // byte to change, or the size to cut to when value < 0
        int value;
    } const cases[] = {
        {"magic", 0, 'X'},
        {"version", 4, 2},
        {"flags", 16, 4},
        {"index beyond vertices", good.size() - 4, 9},
        {"truncated", good.size() - 1, -1},
        {"vertex count", 8, 5},
    };
    for (const Case& c : cases) {
        auto bytes = good;
        if (c.value < 0)
            bytes.resize(c.at);
        else
            bytes[c.at] = static_cast<std::uint8_t>(c.value);
        std::string error;
        EXPECT_FALSE(Mesh::FromBytes(bytes, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    // The length has to match exactly, so even one extra byte at the end is refused.
    auto longer = good;
    longer.push_back(0);
    EXPECT_FALSE(Mesh::FromBytes(longer));
}

} // namespace
