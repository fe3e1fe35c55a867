/*
 * Rebuilds a text mesh so that each character quad becomes a stack of quads, one for each pair of
 * neighbouring colours. ModifyMesh copies the incoming vertices, empties the stream and refills it
 * band by band from the top of each character down. A band's lower edge is placed by Between,
 * tinted, and then serves as the upper edge of the next band. No state is kept between calls.
 */
#include "foundation/TextGradient.h"

#include <cstddef>
#include <cstdint>

namespace {

using engine::Color32;
using engine::UIVertex;

// Channel by channel as whole numbers, the fraction dropped: 255 x 255 gives 254.
Color32 Multiply(Color32 a, Color32 b) {
    // The product is worked out as an int, at most 65025, so nothing overflows before the
    // division: 128 x 255 = 32640 gives 127.
    auto m = [](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>((x * y) / 256); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// From `from` toward `to` by t, each channel with its fraction dropped.
Color32 Mix(Color32 from, Color32 to, float t) {
    auto c = [t](std::uint8_t x, std::uint8_t y) {
        // Subtracting as floats lets a channel fall as well as rise: 200 toward 100 by 0.5 gives
        // 150. t has to stay within 0 to 1 for the result to fit a byte.
        return static_cast<std::uint8_t>(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t);
    };
    return {c(from.r, to.r), c(from.g, to.g), c(from.b, to.b), c(from.a, to.a)};
}

// A vertex on the edge between the bottom vertex and the top one: bottom + (top - bottom) x t. The texture sets
// past the second are zero in this vertex format.
UIVertex Between(const UIVertex& bottom, const UIVertex& top, float t) {
    // The copy also brings the bottom vertex's colour, which is not blended here; ModifyMesh sets
    // it afterwards.
    UIVertex v = bottom;
    v.position = bottom.position + (top.position - bottom.position) * t;
    v.normal = bottom.normal + (top.normal - bottom.normal) * t;
    v.tangent = bottom.tangent + (top.tangent - bottom.tangent) * t;
    v.uv0 = bottom.uv0 + (top.uv0 - bottom.uv0) * t;
    v.uv1 = bottom.uv1 + (top.uv1 - bottom.uv1) * t;
    return v;
}

} // namespace

void TextGradient::ModifyMesh(engine::VertexStream& stream) {
    // Has to be a copy: the stream is cleared next and refilled while these vertices are still
    // being read.
    const std::vector<UIVertex> source = stream.vertices();
    stream.Clear();
    const std::size_t n = colors.size();
    if (n < 2) {
        return;
    }
    const auto colour = [this](UIVertex v, engine::Color c) {
        // When replacing, alpha comes from the band colour too, so a fade in the text's own vertex
        // colours survives only when multiplying.
        v.color = MultiplyTextColor ? Multiply(v.color, Color32(c)) : Color32(c);
        return v;
    };
    constexpr std::size_t kPerCharacter = engine::VertexStream::kVerticesPerCharacter;
    // An incomplete group of vertices at the end is dropped.
    for (std::size_t at = 0; at + kPerCharacter <= source.size(); at += kPerCharacter) {
        const UIVertex& topLeft = source[at + engine::VertexStream::TopLeft];
        const UIVertex& topRight = source[at + engine::VertexStream::TopRight];
        const UIVertex& bottomRight = source[at + engine::VertexStream::BottomRight];
        const UIVertex& bottomLeft = source[at + engine::VertexStream::BottomLeft];
        UIVertex bandTopLeft = colour(topLeft, colors[0]);
        UIVertex bandTopRight = colour(topRight, colors[0]);
        for (std::size_t j = 0; j + 1 < n; ++j) {
            UIVertex bandBottomLeft;
            UIVertex bandBottomRight;
            if (j + 2 == n) {
                bandBottomLeft = colour(bottomLeft, colors[n - 1]);
                bandBottomRight = colour(bottomRight, colors[n - 1]);
            } else {
                // The share of the height still left, measured from the character's bottom, at
                // which this band ends. With four colours t is 2/3, then 1/2 of that 2/3, so the
                // edges lie at 2/3 and 1/3 of the height and the three bands are equal.
                const float t = static_cast<float>(n - j - 2) / static_cast<float>(n - j - 1);
                bandBottomLeft = Between(bottomLeft, bandTopLeft, t);
                bandBottomRight = Between(bottomRight, bandTopRight, t);
                if (MultiplyTextColor) {
                    bandBottomLeft.color = Mix(bandTopLeft.color, bottomLeft.color, t);
                    bandBottomRight.color = Mix(bandTopRight.color, bottomRight.color, t);
                }
                bandBottomLeft = colour(bandBottomLeft, colors[j + 1]);
                bandBottomRight = colour(bandBottomRight, colors[j + 1]);
            }
            stream.AddQuad(bandTopLeft, bandTopRight, bandBottomRight, bandBottomLeft);
            // Reusing the same two vertices leaves no gap between neighbouring bands.
            bandTopLeft = bandBottomLeft;
            bandTopRight = bandBottomRight;
        }
    }
}
