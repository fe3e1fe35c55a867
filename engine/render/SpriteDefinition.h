#pragma once
// One frame of a sprite atlas as sprites draw it: its place in the atlas image, its pivot and slice borders, and
// the corners and texture coordinates of its plain quad, worked out once by the atlas.
#include "engine/core/Vector2.h"

#include <array>
#include <memory>
#include <string>

namespace engine {

class Texture;

// Slice borders in pixels, measured inwards from each edge of the frame (nine-patch sprites).
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    bool operator==(const SpriteBorder&) const = default;
};

// A frame table entry: a named rectangle of the atlas image.
struct SpriteFrame {
    std::string name;
    // Pixels, from the top-left corner of the image (image rows run downwards).
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Fraction of the frame from its lower-left corner; (0.5, 0.5) is the centre.
    Vector2 pivot{0.5f, 0.5f};
    SpriteBorder border;
};

struct SpriteDefinition {
    // Corner order of `positions` and `uvs`.
    enum Corner { LowerLeft = 0, LowerRight = 1, UpperLeft = 2, UpperRight = 3 };

    SpriteFrame frame;
    float pixelsPerUnit = 100.0f;
    // The atlas image.
    std::shared_ptr<const Texture> texture;
    // The plain quad in local units at scale 1, relative to the pivot.
    std::array<Vector2, 4> positions{};
    // Texture coordinates of those corners: (0, 0) is the lower-left of the image.
    std::array<Vector2, 4> uvs{};

    const std::string& name() const { return frame.name; }
    // The frame's size in pixels and in local units.
    Vector2 pixelSize() const { return {static_cast<float>(frame.width), static_cast<float>(frame.height)}; }
    Vector2 size() const { return pixelSize() / pixelsPerUnit; }
};

} // namespace engine
