#pragma once
// Recolours a canvas text from top to bottom: each character is cut into horizontal bands of equal height, one
// fewer than there are colours, whose edges take the colours in order. With fewer than two colours the text
// shows nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/render/IMeshModifier.h"
#include "engine/ui/Text.h"

#include <vector>

class TextGradient : public engine::Behaviour, public engine::IMeshModifier {
public:
    using RequiredComponents = engine::Requires<engine::Text>;

    TextGradient() = default;
    TextGradient(const TextGradient&) = default;

    std::vector<engine::Color> colors;
    // Multiplies the text's own vertex colours by the band colours instead of replacing them.
    bool MultiplyTextColor = false;

    void ModifyMesh(engine::VertexStream& stream) override;
};
