#pragma once
// The vertices of a text mesh handed to mesh modifiers before it is drawn: a triangle list (every three vertices
// one triangle). A text starts as six vertices per character, in the order top-left, top-right, bottom-right,
// bottom-right, bottom-left, top-left; a modifier may move, recolour, add or remove vertices, keeping a multiple
// of three.
#include "engine/render/UIVertex.h"

#include <vector>

namespace engine {

class VertexStream {
public:
    static constexpr int kVerticesPerCharacter = 6;
    enum CharacterVertex { TopLeft = 0, TopRight = 1, BottomRight = 2, BottomRight2 = 3, BottomLeft = 4, TopLeft2 = 5 };

    std::vector<UIVertex>& vertices() { return vertices_; }
    const std::vector<UIVertex>& vertices() const { return vertices_; }
    int size() const { return static_cast<int>(vertices_.size()); }
    bool empty() const { return vertices_.empty(); }
    void Clear() { vertices_.clear(); }
    void Add(const UIVertex& v) { vertices_.push_back(v); }
    // Adds the six vertices of one character quad from its corners.
    void AddQuad(const UIVertex& topLeft, const UIVertex& topRight, const UIVertex& bottomRight,
                 const UIVertex& bottomLeft);

private:
    std::vector<UIVertex> vertices_;
};

} // namespace engine
