#pragma once
// A tile's position as it crosses to the listener of the rules: ground x, ground y and layer.
#include <ostream>

struct TilePos {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend constexpr bool operator==(const TilePos& a, const TilePos& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }
    // "(x, y, z)", for test messages.
    friend std::ostream& operator<<(std::ostream& out, const TilePos& pos) {
        return out << '(' << pos.x << ", " << pos.y << ", " << pos.z << ')';
    }
};
