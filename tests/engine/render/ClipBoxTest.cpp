// A clip box cuts what the renderers below it draw to its rectangle as the camera sees it: the design camera shows
// 100 pixels a unit with the origin at (360, 640).
#include "RenderFixture.h"

#include "engine/render/ClipBox.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace render_test {
namespace {

using engine::Graphics;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

using ClipBoxTest = RenderFixture;

std::optional<engine::DrawItem> Drawn(const engine::DrawList& list, const std::string& name) {
    const auto found = list.Find(name);
    if (found.size() != 1)
        return std::nullopt;
    return *found.front();
}

TEST_F(ClipBoxTest, RenderersBelowTheNearestEnabledBoxAreCutToItAsTheCameraSeesIt) {
    MakeCamera("cam");
    // A window of 4 x 2 local units on an object drawn at half size: 2 x 1 units, x 260..460 and y 590..690. The
    // quads below it are placed in the world and drawn at half size too: 50 pixels a side.
    engine::GameObject* list = engine::GameObject::Create("list");
    list->transform()->SetLocalScale({0.5f, 0.5f, 1.0f});
    list->AddComponent<engine::ClipBox>()->SetSize({4.0f, 2.0f});
    MakeQuad("inside", {-0.4f, 0.0f, 0.0f}, engine::Color::white(), list->transform());
    MakeQuad("acrossTheRightEdge", {1.0f, 0.25f, 0.0f}, engine::Color::white(), list->transform());
    MakeQuad("outside", {0.0f, 3.0f, 0.0f}, engine::Color::white(), list->transform());
    MakeQuad("free", {0.0f, 3.0f, 0.0f});
    // A box below the window clips its own renderers by itself; a disabled one clips nothing of its own.
    engine::GameObject* narrow = engine::GameObject::Create("narrow", list->transform());
    narrow->AddComponent<engine::ClipBox>()->SetSize({0.2f, 8.0f});
    MakeQuad("inNarrow", {0.0f, 0.0f, 0.0f}, engine::Color::white(), narrow->transform());
    engine::GameObject* off = engine::GameObject::Create("off", list->transform());
    off->AddComponent<engine::ClipBox>()->SetSize({0.1f, 0.1f});
    off->GetComponent<engine::ClipBox>()->SetEnabled(false);
    MakeQuad("inOff", {1.0f, -0.25f, 0.0f}, engine::Color::white(), off->transform());

    const engine::DrawList drawn = Graphics::BuildDrawList();
    const struct {
        const char* name;
        std::optional<Rect> rect; // none: no triangle drawn
    } cases[] = {
        {"inside", Rect::MinMaxRect(295.0f, 615.0f, 345.0f, 665.0f)},
        {"acrossTheRightEdge", Rect::MinMaxRect(435.0f, 640.0f, 460.0f, 690.0f)},
        {"outside", std::nullopt},
        {"free", Rect::MinMaxRect(310.0f, 890.0f, 410.0f, 990.0f)},
        {"inNarrow", Rect::MinMaxRect(355.0f, 615.0f, 365.0f, 665.0f)},
        {"inOff", Rect::MinMaxRect(435.0f, 590.0f, 460.0f, 640.0f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<engine::DrawItem> item = Drawn(drawn, c.name);
        ASSERT_TRUE(item.has_value());
        if (!c.rect) {
            EXPECT_TRUE(item->vertices.empty());
            continue;
        }
        ASSERT_FALSE(item->vertices.empty());
        const Rect r = item->ScreenRect();
        EXPECT_NEAR(r.xMin(), c.rect->xMin(), 0.01f);
        EXPECT_NEAR(r.xMax(), c.rect->xMax(), 0.01f);
        EXPECT_NEAR(r.yMin(), c.rect->yMin(), 0.01f);
        EXPECT_NEAR(r.yMax(), c.rect->yMax(), 0.01f);
    }

    // The cut edge takes the texture coordinate of where it cuts: half way across the quad.
    const std::optional<engine::DrawItem> cut = Drawn(drawn, "acrossTheRightEdge");
    ASSERT_TRUE(cut.has_value());
    float rightmostU = 0.0f;
    for (const engine::DrawVertex& v : cut->vertices)
        if (v.position.x > 459.99f)
            rightmostU = std::max(rightmostU, v.uv.x);
    EXPECT_NEAR(rightmostU, 0.5f, 1e-4f);
}

} // namespace
} // namespace render_test
