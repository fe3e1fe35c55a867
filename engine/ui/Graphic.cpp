/*
 * Finds a graphic's canvas, builds its mesh and tests points against its rectangle.
 * GetVertexStream has the derived class fill an empty stream through PopulateMesh, then passes it
 * to each modifier that counts, so each works on what the one before it left.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Transform.h"
#include "engine/render/IMeshModifier.h"
#include "engine/ui/Canvas.h"

namespace engine {

Canvas* Graphic::canvas() const {
    for (const Transform* t = transform(); t != nullptr; t = t->parent()) {
        // A disabled canvas is passed over in favour of one higher up.
        if (Canvas* c = t->GetComponent<Canvas>(); c != nullptr && c->enabled()) {
            return c;
        }
    }
    return nullptr;
}

VertexStream Graphic::GetVertexStream() const {
    VertexStream stream;
    PopulateMesh(stream);
    for (IMeshModifier* modifier : gameObject()->GetComponents<IMeshModifier>()) {
        const auto* behaviour = dynamic_cast<const Behaviour*>(modifier);
        if (behaviour == nullptr || behaviour->isActiveAndEnabled()) {
            modifier->ModifyMesh(stream);
        }
    }
    return stream;
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    const RectTransform* rt = rectTransform();
    return rt != nullptr && rt->screenRect().Contains(screenPoint);
}

} // namespace engine
