#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

Rect DrawItem::ScreenRect() const {
    if (vertices.empty()) {
        return {};
    }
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

} // namespace engine
