#pragma once
// A frame being drawn: straight-alpha RGBA pixels, rows from the top down, with shapes filled by a 4 x 4
// supersampled coverage (smooth edges, and the same pixels on every run) and glyph images laid over them.
#include "engine/core/Color32.h"

#include <functional>
#include <vector>

namespace engine {

struct ArtColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    ArtColor Scaled(float factor) const { return {r * factor, g * factor, b * factor, a}; }
    ArtColor WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static ArtColor Mix(const ArtColor& from, const ArtColor& to, float t);
};

class ArtCanvas {
public:
    // Inside test of a shape at a point in pixel coordinates (pixel centres at +0.5).
    using Shape = std::function<bool(float x, float y)>;
    // Colour of a fill at a point, for gradients.
    using Paint = std::function<ArtColor(float x, float y)>;

    ArtCanvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<Color32>& pixels() const { return pixels_; }
    Color32 GetPixel(int x, int y) const;
    // Replaces a pixel (outside the canvas: ignored).
    void SetPixel(int x, int y, Color32 color);

    // Blends the shape over the pixels of the box [x0, x1) x [y0, y1) that it covers.
    void Fill(float x0, float y0, float x1, float y1, const Shape& shape, const Paint& paint);
    void Fill(float x0, float y0, float x1, float y1, const Shape& shape, const ArtColor& color);
    // Blends one colour over a pixel with the given coverage (0..1).
    void Blend(int x, int y, const ArtColor& color, float coverage);

    // Shapes.
    static Shape RoundRect(float x, float y, float w, float h, float radius);
    static Shape Circle(float cx, float cy, float radius);
    static Shape Ellipse(float cx, float cy, float rx, float ry);
    // Inside the first shape but not the second: outlines.
    static Shape Outline(Shape outer, Shape inner);
    static Shape Ring(float cx, float cy, float inner, float outer);
    // A stroke of the given width between two points, with round ends.
    static Shape Capsule(float ax, float ay, float bx, float by, float width);
    // Even-odd fill of a closed polygon given as x, y pairs.
    static Shape Polygon(std::vector<float> points);

private:
    int width_;
    int height_;
    std::vector<Color32> pixels_;
};

} // namespace engine
