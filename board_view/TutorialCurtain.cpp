/*
 * Shades a sprite's rectangle except for a set of holes, by replacing the sprite with a mesh of
 * plain rectangles laid around them. SetHoles stores the holes and lays out at once, while
 * LateUpdate lays out again whenever the sprite's drawn area has changed. Both go through Layout,
 * which shows the sprite itself when there are no holes and otherwise builds the mesh on a child
 * object from what Pieces returns. Holes and area share one space, the local units of the
 * curtain's object.
 */
#include "board_view/TutorialCurtain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDefinition.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

namespace {

// The drawn rectangle of the sprite in its object's local units.
engine::Rect LocalArea(const engine::Sprite& sprite) {
    // A pivot is a fraction of the size, so a 10 x 6 sprite with pivot (0.5, 0.5) gives the
    // rectangle from (-5, -3) to (5, 3).
    const engine::Vector2 size = sprite.size();
    const engine::Vector2 pivot = sprite.pivot();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

} // namespace

// Returns rectangles that cover the area without the holes and don't overlap each other. An area
// from (0, 0) to (10, 10) with a hole from (4, 4) to (6, 6) has the edges 0, 4, 6, 10 and gives
// four pieces: the full width for y 0 to 4, x 0 to 4 and x 6 to 10 for y 4 to 6, and the full
// width for y 6 to 10. With no holes the area comes back whole.
std::vector<engine::Rect> TutorialCurtain::Pieces(engine::Rect area, const std::vector<engine::Rect>& holes) {
    std::vector<engine::Rect> clipped;
    for (const engine::Rect& hole : holes) {
        const float x0 = std::max(hole.xMin(), area.xMin());
        const float x1 = std::min(hole.xMax(), area.xMax());
        const float y0 = std::max(hole.yMin(), area.yMin());
        const float y1 = std::min(hole.yMax(), area.yMax());
        // Strict, so a hole that is empty, outside the area or only touching its border is
        // dropped.
        if (x0 < x1 && y0 < y1) {
            clipped.push_back(engine::Rect::MinMaxRect(x0, y0, x1, y1));
        }
    }
    // Bands between every horizontal edge of the holes; in each, the spans left of, between and right of the holes
    // that cross it. A piece that continues the one just below it with the same span is merged into it.
    std::vector<float> edges = {area.yMin(), area.yMax()};
    for (const engine::Rect& hole : clipped) {
        edges.push_back(hole.yMin());
        edges.push_back(hole.yMax());
    }
    std::sort(edges.begin(), edges.end());
    // Holes that share an edge, or reach the area's border, repeat a value; left in, it would make
    // a band of no height.
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    std::vector<engine::Rect> pieces;
    std::vector<std::size_t> below; // the pieces of the band below, by index into `pieces`
    for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
        const float y0 = edges[band];
        const float y1 = edges[band + 1];
        std::vector<std::pair<float, float>> blocked;
        for (const engine::Rect& hole : clipped) {
            // Every hole edge is a band edge, so a hole that passes this test spans the band's
            // full height.
            if (hole.yMin() < y1 && hole.yMax() > y0) {
                blocked.emplace_back(hole.xMin(), hole.xMax());
            }
        }
        std::sort(blocked.begin(), blocked.end());
        std::vector<std::pair<float, float>> open;
        float x = area.xMin();
        for (const auto& [from, to] : blocked) {
            if (from > x) {
                open.emplace_back(x, from);
            }
            // Holes may overlap or nest: after 2 to 8, a hole from 3 to 5 must not pull x back to
            // 5, or 5 to 8 would be shaded.
            x = std::max(x, to);
        }
        if (x < area.xMax()) {
            open.emplace_back(x, area.xMax());
        }
        std::vector<std::size_t> here;
        for (const auto& [from, to] : open) {
            const auto joined = std::find_if(below.begin(), below.end(), [&](std::size_t i) {
                return pieces[i].xMin() == from && pieces[i].xMax() == to && pieces[i].yMax() == y0;
            });
            if (joined != below.end()) {
                engine::Rect& piece = pieces[*joined];
                piece = engine::Rect::MinMaxRect(from, piece.yMin(), to, y1);
                here.push_back(*joined);
            } else {
                pieces.push_back(engine::Rect::MinMaxRect(from, y0, to, y1));
                here.push_back(pieces.size() - 1);
            }
        }
        below = std::move(here);
    }
    return pieces;
}

void TutorialCurtain::SetHoles(std::vector<engine::Rect> holes) {
    holes_ = std::move(holes);
    // The area alone doesn't reveal new holes, so the layout must be marked stale or Layout would
    // return early.
    laidOut_ = false;
    Layout();
}

void TutorialCurtain::LateUpdate() {
    Layout();
}

void TutorialCurtain::Layout() {
    engine::Sprite* sprite = GetComponent<engine::Sprite>();
    if (sprite == nullptr) {
        return;
    }
    const engine::Rect area = LocalArea(*sprite);
    // LateUpdate calls this repeatedly; the mesh is rebuilt only for new holes or a changed size
    // or pivot.
    if (laidOut_ && area == laidOutArea_) {
        return; // laid out for this size already
    }
    laidOut_ = true;
    laidOutArea_ = area;
    // Sprite and shade are never enabled together by this method, so the curtain isn't drawn
    // twice.
    sprite->SetEnabled(holes_.empty());
    if (!shade_) {
        engine::GameObject* shade = engine::GameObject::Create(kShadeName, transform());
        shade->SetLayer(gameObject()->layer());
        shade->AddComponent<engine::MeshFilter>();
        shade->AddComponent<engine::MeshRenderer>();
        shade_ = shade;
    }
    engine::GameObject* shade = shade_.Get();
    shade->SetActive(!holes_.empty());
    if (holes_.empty()) {
        return;
    }
    // The corners sample a small box in the middle of the curtain's frame, so the shade is the frame's fill
    // without its rim.
    const engine::SpriteDefinition* frame = sprite->CurrentSprite();
    auto* renderer = shade->GetComponent<engine::MeshRenderer>();
    if (frame == nullptr || renderer == nullptr) {
        return;
    }
    if (!renderer->sharedMaterial() || renderer->sharedMaterial()->mainTexture() != frame->texture) {
        auto material = std::make_shared<engine::Material>();
        material->SetMainTexture(frame->texture);
        renderer->SetSharedMaterial(std::move(material));
    }
    // Taking the extremes of all the corners makes the box independent of their order. A u range
    // of 0.2 to 0.7 gives 0.4 to 0.5.
    engine::Vector2 low = frame->uvs[0];
    engine::Vector2 high = frame->uvs[0];
    for (const engine::Vector2& uv : frame->uvs) {
        low = {std::min(low.x, uv.x), std::min(low.y, uv.y)};
        high = {std::max(high.x, uv.x), std::max(high.y, uv.y)};
    }
    const engine::Vector2 inLow = low + (high - low) * 0.4f;
    const engine::Vector2 inHigh = low + (high - low) * 0.6f;
    const engine::Color32 tint(sprite->color());
    const engine::MeshColor32 colour{tint.r, tint.g, tint.b, tint.a};
    auto mesh = std::make_shared<engine::Mesh>();
    for (const engine::Rect& piece : Pieces(area, holes_)) {
        // Corners and triangles in a sprite's order (lower-left, lower-right, upper-left, upper-right).
        const auto first = static_cast<std::uint32_t>(mesh->positions.size());
        mesh->positions.push_back({piece.xMin(), piece.yMin(), 0.0f});
        mesh->positions.push_back({piece.xMax(), piece.yMin(), 0.0f});
        mesh->positions.push_back({piece.xMin(), piece.yMax(), 0.0f});
        mesh->positions.push_back({piece.xMax(), piece.yMax(), 0.0f});
        mesh->uvs.push_back({inLow.x, inLow.y});
        mesh->uvs.push_back({inHigh.x, inLow.y});
        mesh->uvs.push_back({inLow.x, inHigh.y});
        mesh->uvs.push_back({inHigh.x, inHigh.y});
        mesh->colours.insert(mesh->colours.end(), 4, colour);
        for (std::uint32_t corner : {0u, 1u, 2u, 1u, 3u, 2u}) {
            mesh->triangles.push_back(first + corner);
        }
    }
    mesh->RecalculateBounds();
    shade->GetComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
}
