/*
 * Answers questions about a built frame: whose item it is, what box its vertices fill, which items
 * carry a name, and which one lies on top at a pixel. Nothing here changes the list; names are
 * searched in drawing order, the topmost item in reverse. Find and TopItemAt return pointers into
 * the list's own vectors, so they must not be used after those are cleared or rebuilt.
 */
#include "engine/render/DrawList.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

const GameObject* DrawItem::DrawnObject() const {
    if (const Renderer* r = renderer.Get()) {
        return r->gameObject();
    }
    if (const Component* g = graphic.Get()) {
        return g->gameObject();
    }
    return nullptr;
}

Rect DrawItem::ScreenRect() const {
    if (vertices.empty()) {
        return {};
    }
    // Seeded from a real vertex, so the origin does not slip into the box.
    float x0 = vertices.front().position.x;
    float y0 = vertices.front().position.y;
    float x1 = x0;
    float y1 = y0;
    for (const DrawVertex& v : vertices) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

std::vector<const DrawItem*> DrawList::Find(std::string_view objectName) const {
    std::vector<const DrawItem*> found;
    for (const CameraDraw& camera : cameras) {
        for (const DrawItem& item : camera.items) {
            if (item.objectName == objectName) {
                found.push_back(&item);
            }
        }
    }
    return found;
}

std::vector<std::string> DrawList::ObjectNames() const {
    std::vector<std::string> names;
    for (const CameraDraw& camera : cameras) {
        for (const DrawItem& item : camera.items) {
            names.push_back(item.objectName);
        }
    }
    return names;
}

namespace {

// Twice the signed area of the triangle o, a, b: its sign tells on which side of the line from o
// to a the point b lies.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Whether the triangle covers the point (edges included), either way round; one without area covers nothing.
bool Covers(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, Vector2 p) {
    const Vector2 pa{a.position.x, a.position.y}, pb{b.position.x, b.position.y}, pc{c.position.x, c.position.y};
    if (Cross(pa, pb, pc) == 0.0f) {
        return false;
    }
    // A point inside is on the same side of all three edges, whichever the winding. For corners
    // (0, 0), (4, 0), (0, 4), the point (1, 1) gives 4, 8, 4 and is covered; (5, 1) gives 4, -8,
    // 20 and is not.
    const float d1 = Cross(pa, pb, p), d2 = Cross(pb, pc, p), d3 = Cross(pc, pa, p);
    const bool negative = d1 < 0.0f || d2 < 0.0f || d3 < 0.0f;
    const bool positive = d1 > 0.0f || d2 > 0.0f || d3 > 0.0f;
    return !(negative && positive);
}

} // namespace

const DrawItem* DrawList::TopItemAt(Vector2 point) const {
    for (auto camera = cameras.rbegin(); camera != cameras.rend(); ++camera) {
        if (!camera->pixelRect.Contains(point)) {
            continue;
        }
        for (auto item = camera->items.rbegin(); item != camera->items.rend(); ++item) {
            if (item->color.a <= 0.0f) {
                continue;
            }
            const std::vector<DrawVertex>& v = item->vertices;
            // Written as i + 3 <= size because size - 3 would wrap round for an empty list.
            for (std::size_t i = 0; i + 3 <= v.size(); i += 3) {
                const bool shows = v[i].color.a > 0 || v[i + 1].color.a > 0 || v[i + 2].color.a > 0;
                if (shows && Covers(v[i], v[i + 1], v[i + 2], point)) {
                    return &*item;
                }
            }
        }
    }
    return nullptr;
}

} // namespace engine
