#pragma once
// Letter spacing for a canvas text: moves the characters of each line apart by `Spacing` (in the text's local
// units) while the line keeps its alignment: a left-aligned line keeps its first character in place, a centred
// one its middle, a right-aligned one its last character.
#include "engine/core/Behaviour.h"
#include "engine/render/IMeshModifier.h"

class TextSpacing : public engine::Behaviour, public engine::IMeshModifier {
public:
    // Vertices per character in the text's vertex stream.
    static constexpr int vertexPreChar = 6;

    // One line of the text in the vertex stream; both indices included.
    struct Line {
        Line(int startVertexIndex, int characterCount)
            : StartVertexIndex(startVertexIndex), EndVertexIndex(startVertexIndex + characterCount * vertexPreChar - 1),
              characterCount_(characterCount) {}
        int StartVertexIndex;
        int EndVertexIndex;
        int CharacterCount() const { return characterCount_; }

    private:
        int characterCount_;
    };

    TextSpacing() = default;
    TextSpacing(const TextSpacing&) = default;

    float Spacing = 0.0f;

    // Without a canvas text on the object logs "Missing Text component" and changes nothing.
    void ModifyMesh(engine::VertexStream& stream) override;
};
