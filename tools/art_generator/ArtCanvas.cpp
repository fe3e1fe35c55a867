/*
 * Fills shapes into a pixel buffer with smooth edges. A shape is a function that tells whether a
 * point lies inside it, and the static builders return such functions with their numbers captured
 * by value. Fill counts how many sample points of each pixel fall inside and hands that share to
 * Blend, which lays the paint over what is already there. Later fills therefore cover earlier
 * ones, and the order of calls decides the picture.
 */
#include "tools/art_generator/ArtCanvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Sample points along each side of a pixel, so coverage moves in steps of 1/16.
constexpr int kSamples = 4;

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

} // namespace

// t is not clamped: outside 0 to 1 the result runs past the two colours, and Blend clamps the
// channels when the colour is used.
ArtColor ArtColor::Mix(const ArtColor& from, const ArtColor& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

// A size below 1 becomes 1, so the buffer has at least one pixel. pixels_ is sized from width_ and
// height_, which must stay declared before it in the class.
ArtCanvas::ArtCanvas(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color32(0, 0, 0, 0)) {}

Color32 ArtCanvas::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return Color32(0, 0, 0, 0);
    }
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void ArtCanvas::SetPixel(int x, int y, Color32 color) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) {
        pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = color;
    }
}

void ArtCanvas::Blend(int x, int y, const ArtColor& color, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    const float srcA = Clamp01(color.a) * Clamp01(coverage);
    // Besides saving work, this keeps outA above zero, so the division in the channel formula has
    // a valid divisor.
    if (srcA <= 0.0f) {
        return;
    }
    Color32& dst =
        pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
    const float dstA = dst.a / 255.0f;
    // Source-over for straight alpha. Half-opaque red over opaque blue gives alpha 1 with half of
    // each; over an empty pixel it gives alpha 0.5 and pure red, with no black mixed in.
    const float outA = srcA + dstA * (1.0f - srcA);
    auto channel = [&](float src, std::uint8_t d) {
        const float value = (Clamp01(src) * srcA + (d / 255.0f) * dstA * (1.0f - srcA)) / outA;
        return Color32::ToByte(value);
    };
    dst = Color32(channel(color.r, dst.r), channel(color.g, dst.g), channel(color.b, dst.b), Color32::ToByte(outA));
}

void ArtCanvas::Fill(float x0, float y0, float x1, float y1, const Shape& shape, const Paint& paint) {
    // The box is widened to whole pixels and then cut to the canvas: 0.3 to 2.2 visits pixels 0, 1
    // and 2. The shape is not cut at the box's exact edge inside those pixels.
    const int left = std::max(0, static_cast<int>(std::floor(x0)));
    const int top = std::max(0, static_cast<int>(std::floor(y0)));
    const int right = std::min(width_, static_cast<int>(std::ceil(x1)));
    const int bottom = std::min(height_, static_cast<int>(std::ceil(y1)));
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // The samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel, evenly round
                    // its centre.
                    const float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples;
                    const float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples;
                    inside += shape(px, py) ? 1 : 0;
                }
            }
            if (inside > 0) {
                // The paint is asked once per pixel, at its centre, which on an edge pixel can lie
                // just outside the shape.
                const float cx = static_cast<float>(x) + 0.5f;
                const float cy = static_cast<float>(y) + 0.5f;
                Blend(x, y, paint(cx, cy), static_cast<float>(inside) / (kSamples * kSamples));
            }
        }
    }
}

void ArtCanvas::Fill(float x0, float y0, float x1, float y1, const Shape& shape, const ArtColor& color) {
    Fill(x0, y0, x1, y1, shape, [color](float, float) { return color; });
}

ArtCanvas::Shape ArtCanvas::RoundRect(float x, float y, float w, float h, float radius) {
    // A radius of half the size (a circle) can leave x + w - r a rounding below x + r, so each upper bound is
    // kept at or above its lower one.
    const float r = std::clamp(radius, 0.0f, std::max(0.0f, std::min(w, h) * 0.5f));
    return [=](float px, float py) {
        if (px < x || py < y || px > x + w || py > y + h) {
            return false;
        }
        // The nearest point of the rectangle left after taking r off each side. Along the straight
        // sides one difference is zero; at a corner both count and give the quarter circle. With r
        // at 0 the distance is 0 and the whole box is inside.
        const float cx = std::clamp(px, x + r, std::max(x + r, x + w - r));
        const float cy = std::clamp(py, y + r, std::max(y + r, y + h - r));
        const float dx = px - cx;
        const float dy = py - cy;
        return dx * dx + dy * dy <= r * r;
    };
}

ArtCanvas::Shape ArtCanvas::Circle(float cx, float cy, float radius) {
    return [=](float px, float py) { return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= radius * radius; };
}

ArtCanvas::Shape ArtCanvas::Ellipse(float cx, float cy, float rx, float ry) {
    return [=](float px, float py) {
        // rx and ry divide here, so both have to be above zero.
        const float u = (px - cx) / rx;
        const float v = (py - cy) / ry;
        return u * u + v * v <= 1.0f;
    };
}

ArtCanvas::Shape ArtCanvas::Outline(Shape outer, Shape inner) {
    return [outer = std::move(outer), inner = std::move(inner)](float px, float py) {
        return outer(px, py) && !inner(px, py);
    };
}

ArtCanvas::Shape ArtCanvas::Ring(float cx, float cy, float inner, float outer) {
    return [=](float px, float py) {
        // Squared distances are compared, which needs no square root.
        const float d2 = (px - cx) * (px - cx) + (py - cy) * (py - cy);
        return d2 <= outer * outer && d2 >= inner * inner;
    };
}

ArtCanvas::Shape ArtCanvas::Capsule(float ax, float ay, float bx, float by, float width) {
    const float half = width * 0.5f;
    return [=](float px, float py) {
        const float vx = bx - ax;
        const float vy = by - ay;
        const float len2 = vx * vx + vy * vy;
        // The nearest place on the segment, as a share of its length. Clamping it to the two ends
        // is what makes them round; equal ends take 0, which draws a dot and avoids dividing by
        // zero.
        const float t = len2 > 0.0f ? std::clamp(((px - ax) * vx + (py - ay) * vy) / len2, 0.0f, 1.0f) : 0.0f;
        const float dx = px - (ax + t * vx);
        const float dy = py - (ay + t * vy);
        return dx * dx + dy * dy <= half * half;
    };
}

ArtCanvas::Shape ArtCanvas::Polygon(std::vector<float> points) {
    return [points = std::move(points)](float px, float py) {
        // A lone last number is ignored, and fewer than three corners cover nothing.
        const std::size_t n = points.size() / 2;
        bool inside = false;
        if (n < 3) {
            return false;
        }
        // j trails i by one corner and starts at the last, so the closing edge is tested too.
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const float xi = points[2 * i];
            const float yi = points[2 * i + 1];
            const float xj = points[2 * j];
            const float yj = points[2 * j + 1];
            // Counts the edges crossed by a ray to the right of the point. Comparing both ends
            // with the same strict sign counts a corner shared by two edges once, and it skips
            // level edges, for which yj - yi would be zero.
            if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) {
                inside = !inside;
            }
        }
        return inside;
    };
}

} // namespace engine
