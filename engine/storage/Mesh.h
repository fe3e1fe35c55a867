#pragma once
// A triangle mesh as stored in the assets folder (the level thumbnails): positions, optional uvs and colours per
// vertex, triangle indices, and the bounds (centre and size, as the renderer wants them).
//
// File format (".mesh"), all numbers little-endian:
//   offset  size   field
//   0       4      magic "BTMS"
//   4       4      u32 version, 1
//   8       4      u32 vertex count V
//   12      4      u32 index count I (a multiple of 3; every index below V)
//   16      4      u32 flags: bit 0 uvs present, bit 1 colours present (other bits must be 0)
//   20      24     bounds: centre x, y, z, size x, y, z (f32)
//   44      12*V   positions x, y, z (f32)
//   ...     8*V    uvs u, v (f32), when flagged
//   ...     4*V    colours r, g, b, a (u8), when flagged
//   ...     4*I    indices (u32)
// and nothing after. A reader refuses any other size, version or flag.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct MeshVec2 {
    float x = 0, y = 0;
    bool operator==(const MeshVec2&) const = default;
};
struct MeshVec3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const MeshVec3&) const = default;
};
struct MeshColor32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const MeshColor32&) const = default;
};
struct MeshBounds {
    MeshVec3 center;
    MeshVec3 size;
    bool operator==(const MeshBounds&) const = default;
};

class Mesh {
public:
    static constexpr std::uint32_t kVersion = 1;

    std::vector<MeshVec3> positions;
    std::vector<MeshVec2> uvs;            // empty, or one per position
    std::vector<MeshColor32> colours;     // empty, or one per position
    std::vector<std::uint32_t> triangles; // three indices per triangle
    MeshBounds bounds;

    // Sets the bounds to the box around the positions (zero when there are none).
    void RecalculateBounds();
    // Empty when the mesh can be written; otherwise why not.
    std::string Problem() const;

    std::vector<std::uint8_t> ToBytes() const;
    // nullopt (and *error set when given) when the bytes are not a well-formed mesh.
    static std::optional<Mesh> FromBytes(const std::uint8_t* data, std::size_t size, std::string* error = nullptr);
    static std::optional<Mesh> FromBytes(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr) {
        return FromBytes(bytes.data(), bytes.size(), error);
    }

    bool operator==(const Mesh&) const = default;
};

} // namespace engine
