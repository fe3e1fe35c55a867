/*
 * Converts meshes to and from their byte form, and computes and checks what that form relies on.
 * ToBytes and FromBytes walk the same sequence of sections, so a change to one needs the same
 * change in the other, in kHeaderSize and in the size sum. FromBytes settles the header and the
 * total size before it reads any section, then hands the filled mesh to Problem for the index
 * rules. Bounds are stored as they stand, so RecalculateBounds has to run after positions change
 * and before writing.
 */
#include "engine/storage/Mesh.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace engine {

namespace {

constexpr std::uint32_t kFlagUvs = 1;
constexpr std::uint32_t kFlagColours = 2;
// 4 bytes of magic, four u32 fields (16) and six floats of bounds (24).
constexpr std::size_t kHeaderSize = 44;

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // Lowest byte first whatever the host's byte order: 0x01020304 goes out as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutF32(std::vector<std::uint8_t>& out, float f) {
    std::uint32_t v;
    // Copies the bit pattern, so a float comes back bit for bit instead of being converted to an
    // integer.
    std::memcpy(&v, &f, 4);
    PutU32(out, v);
}

std::uint32_t GetU32(const std::uint8_t* p) {
    // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

float GetF32(const std::uint8_t* p) {
    const std::uint32_t v = GetU32(p);
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}

bool Fail(std::string* error, const char* why) {
    if (error)
        *error = why;
    return false;
}

} // namespace

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        bounds = {};
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box: x values 2 and
    // 6 give centre 4 and size 4.
    MeshVec3 lo = positions[0], hi = positions[0];
    for (const MeshVec3& p : positions) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    bounds.center = {(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, (lo.z + hi.z) * 0.5f};
    bounds.size = {hi.x - lo.x, hi.y - lo.y, hi.z - lo.z};
}

// Reports the first rule broken. The bounds are not compared with the positions.
std::string Mesh::Problem() const {
    if (!uvs.empty() && uvs.size() != positions.size())
        return "uv count differs from the vertex count";
    if (!colours.empty() && colours.size() != positions.size())
        return "colour count differs from the vertex count";
    if (triangles.size() % 3 != 0)
        return "index count is not a multiple of 3";
    for (const std::uint32_t index : triangles) {
        // With no positions, any index at all is refused here.
        if (index >= positions.size())
            return "triangle index beyond the vertices";
    }
    return {};
}

// Does not call Problem itself. The header carries only the position count, so uvs or colours of
// another length would give bytes that FromBytes refuses.
std::vector<std::uint8_t> Mesh::ToBytes() const {
    std::vector<std::uint8_t> out;
    // 24 bytes per vertex is the most one can take: position 12, uv 8, colour 4.
    out.reserve(kHeaderSize + positions.size() * 24 + triangles.size() * 4);
    for (const char c : std::string_view("BTMS"))
        out.push_back(static_cast<std::uint8_t>(c));
    PutU32(out, kVersion);
    PutU32(out, static_cast<std::uint32_t>(positions.size()));
    PutU32(out, static_cast<std::uint32_t>(triangles.size()));
    // A reader learns only from these bits whether the optional sections follow.
    PutU32(out, (uvs.empty() ? 0 : kFlagUvs) | (colours.empty() ? 0 : kFlagColours));
    for (const float f :
         {bounds.center.x, bounds.center.y, bounds.center.z, bounds.size.x, bounds.size.y, bounds.size.z})
        PutF32(out, f);
    for (const MeshVec3& p : positions) {
        PutF32(out, p.x);
        PutF32(out, p.y);
        PutF32(out, p.z);
    }
    for (const MeshVec2& uv : uvs) {
        PutF32(out, uv.x);
        PutF32(out, uv.y);
    }
    for (const MeshColor32& c : colours)
        for (const std::uint8_t channel : {c.r, c.g, c.b, c.a})
            out.push_back(channel);
    for (const std::uint32_t index : triangles)
        PutU32(out, index);
    return out;
}

std::optional<Mesh> Mesh::FromBytes(const std::uint8_t* data, std::size_t size, std::string* error) {
    // The size test comes first, so the magic and the fixed header reads below stay inside the
    // data.
    if (size < kHeaderSize || std::memcmp(data, "BTMS", 4) != 0) {
        Fail(error, "not a mesh file");
        return std::nullopt;
    }
    if (GetU32(data + 4) != kVersion) {
        Fail(error, "unknown mesh version");
        return std::nullopt;
    }
    // Held in 64 bits so the size sum cannot wrap: even two counts of 2^32 - 1 need less than 2^37
    // bytes.
    const std::uint64_t vertices = GetU32(data + 8);
    const std::uint64_t indices = GetU32(data + 12);
    const std::uint32_t flags = GetU32(data + 16);
    if ((flags & ~(kFlagUvs | kFlagColours)) != 0) {
        Fail(error, "unknown mesh flags");
        return std::nullopt;
    }
    // For example, 3 vertices with uvs and 3 indices: 44 + 36 + 24 + 12 = 116 bytes.
    const std::uint64_t expected = kHeaderSize + vertices * 12 + ((flags & kFlagUvs) ? vertices * 8 : 0) +
                                   ((flags & kFlagColours) ? vertices * 4 : 0) + indices * 4;
    // This exact match is what lets the loops below advance p without further checks, and it keeps
    // the resizes in proportion to the data really given.
    if (expected != size) {
        Fail(error, "mesh size does not match its counts");
        return std::nullopt;
    }
    Mesh mesh;
    const std::uint8_t* p = data + 20;
    mesh.bounds.center = {GetF32(p), GetF32(p + 4), GetF32(p + 8)};
    mesh.bounds.size = {GetF32(p + 12), GetF32(p + 16), GetF32(p + 20)};
    p = data + kHeaderSize;
    mesh.positions.resize(vertices);
    for (MeshVec3& v : mesh.positions) {
        v = {GetF32(p), GetF32(p + 4), GetF32(p + 8)};
        p += 12;
    }
    if (flags & kFlagUvs) {
        mesh.uvs.resize(vertices);
        for (MeshVec2& uv : mesh.uvs) {
            uv = {GetF32(p), GetF32(p + 4)};
            p += 8;
        }
    }
    if (flags & kFlagColours) {
        mesh.colours.resize(vertices);
        for (MeshColor32& c : mesh.colours) {
            c = {p[0], p[1], p[2], p[3]};
            p += 4;
        }
    }
    mesh.triangles.resize(indices);
    for (std::uint32_t& index : mesh.triangles) {
        index = GetU32(p);
        p += 4;
    }
    // The size check says nothing about index values or a count that is not a multiple of 3, so
    // these are tested on the finished mesh.
    const std::string problem = mesh.Problem();
    if (!problem.empty()) {
        if (error)
            *error = problem;
        return std::nullopt;
    }
    return mesh;
}

} // namespace engine
