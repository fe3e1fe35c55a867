/*
 * Shifts characters sideways in place, without adding or removing vertices. ModifyMesh first
 * splits the stream into lines by comparing vertical positions, since the vertices carry no line
 * breaks, then moves each character by a multiple of Spacing that depends on its place in the line
 * and the text's alignment. Line detection reads only y and the shift writes only x.
 */
#include "foundation/TextSpacing.h"

#include "engine/log/Log.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstddef>
#include <vector>

void TextSpacing::ModifyMesh(engine::VertexStream& stream) {
    if (stream.empty()) {
        return;
    }
    const auto* text = GetComponent<engine::Text>();
    if (text == nullptr) {
        engine::Log::Error("Missing Text component");
        return;
    }
    std::vector<engine::UIVertex>& vertices = stream.vertices();
    const int characters = static_cast<int>(vertices.size()) / vertexPreChar;

    // A character whose first vertex sits a font size (less one) or more above or below the first character of
    // the present line starts a new line.
    std::vector<Line> lines;
    // At font size 30 a drop of 29 units or more starts a new line; smaller differences in height
    // between glyphs do not.
    const float lineStep = static_cast<float>(text->fontSize()) - 1.0f;
    int lineStart = 0;
    // Runs one step past the last character so that the final line is closed too; testing c ==
    // characters first keeps that step from reading beyond the vertices.
    for (int c = 1; c <= characters; ++c) {
        const bool ends =
            c == characters ||
            std::fabs(vertices[static_cast<std::size_t>(c * vertexPreChar)].position.y -
                      vertices[static_cast<std::size_t>(lineStart * vertexPreChar)].position.y) >= lineStep;
        if (ends) {
            lines.emplace_back(lineStart * vertexPreChar, c - lineStart);
            lineStart = c;
        }
    }

    const engine::TextHorizontal alignment = engine::HorizontalOf(text->alignment());
    for (const Line& line : lines) {
        const int count = line.CharacterCount();
        for (int q = 0; q < count; ++q) {
            float k = static_cast<float>(q);
            if (alignment == engine::TextHorizontal::Center) {
                // The factors are symmetric about zero: four characters get -1.5, -0.5, 0.5, 1.5
                // and five get -2 to 2.
                k = static_cast<float>(q - count / 2) + (count % 2 == 0 ? 0.5f : 0.0f);
            } else if (alignment == engine::TextHorizontal::Right) {
                // Four characters get -3, -2, -1, 0.
                k = static_cast<float>(q - (count - 1));
            }
            const int first = line.StartVertexIndex + q * vertexPreChar;
            // All vertices of a character move by the same amount, so its shape is unchanged.
            for (int i = first; i < first + vertexPreChar; ++i) {
                vertices[static_cast<std::size_t>(i)].position.x += k * Spacing;
            }
        }
    }
}
