/*
 * Checks the geometry a Sprite produces, from its local quad through world triangles to the
 * rectangle drawn on the screen. Expected values are worked out from the three frames of
 * spritetest::MakeAtlas at 100 pixels per unit, so changing those frames changes the numbers here.
 * The fixture resets the engine around each test and gathers error messages in one string. A test
 * makes its sprite with MakeSprite, sets properties, then reads back LocalGeometry, BuildGeometry
 * or a draw list.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "tests/engine/render/SpriteTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::Sprite;
using engine::SpriteMode;
using engine::Vector2;
using engine::Vector3;

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Screen::Reset();
        engine::Graphics::Reset();
        engine::Log::SetEchoToStderr(false);
        // The subscriber holds this, so it must not be called once the fixture is gone; TearDown
        // resets the log before that. Levels below Error are not gathered.
        engine::Log::Subscribe([this](engine::LogLevel level, std::string_view text) {
            if (level >= engine::LogLevel::Error) {
                errors += std::string(text) + "\n";
            }
        });
        atlas = spritetest::MakeAtlas();
        collection = std::make_shared<engine::SpriteCollection>("test", std::vector{atlas});
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Graphics::Reset();
        engine::Log::Reset();
    }
    // An unknown frame fails the test without stopping it, and the sprite is still returned. The
    // object is always named "sprite", which the error text and the draw list lookup further down
    // rely on.
    Sprite* MakeSprite(const std::string& frame, Vector3 position = Vector3::zero()) {
        auto* object = engine::GameObject::Create("sprite");
        object->transform()->SetPosition(position);
        auto* sprite = object->AddComponent<Sprite>();
        EXPECT_TRUE(sprite->SetSprite(collection, frame));
        return sprite;
    }

    std::shared_ptr<const engine::SpriteAtlas> atlas;
    std::shared_ptr<engine::SpriteCollection> collection;
    std::string errors;
};

// Flips and negative scales mirror the quad about the pivot, not about its centre, so two
// mirrorings on one axis cancel out. In "own scale" the pivot lies a quarter of the way across a
// quad 1 unit wide: x runs from -0.25 * 2 = -0.5 to 0.75 * 2 = 1.5, and y from 0 to 0.5 * 3 = 1.5.
TEST_F(SpriteTest, PivotScaleAndFlipsPlaceTheQuad) {
    struct Case {
        const char* name;
        Vector2 pivot;
        Vector2 scale;
        bool flipX, flipY;
        Vector2 min, max;
        // Where the upper-right corner of the image lands.
        Vector2 imageUpperRight;
    };
    // The "corner" frame is 100 x 50 pixels: 1 x 0.5 units.
    const Case cases[] = {
        {"frame pivot", {0, 0}, {1, 1}, false, false, {0, 0}, {1, 0.5f}, {1, 0.5f}},
        {"flip x", {0, 0}, {1, 1}, true, false, {-1, 0}, {0, 0.5f}, {-1, 0.5f}},
        {"flip y", {0, 0}, {1, 1}, false, true, {0, -0.5f}, {1, 0}, {1, -0.5f}},
        {"both flips", {0, 0}, {1, 1}, true, true, {-1, -0.5f}, {0, 0}, {-1, -0.5f}},
        {"centre pivot, flip x", {0.5f, 0.5f}, {1, 1}, true, false, {-0.5f, -0.25f}, {0.5f, 0.25f}, {-0.5f, 0.25f}},
        {"own scale", {0.25f, 0}, {2, 3}, false, false, {-0.5f, 0}, {1.5f, 1.5f}, {1.5f, 1.5f}},
        {"negative scale", {0, 0}, {-1, 1}, false, false, {-1, 0}, {0, 0.5f}, {-1, 0.5f}},
        {"negative scale and flip", {0, 0}, {-1, 1}, true, false, {0, 0}, {1, 0.5f}, {1, 0.5f}},
    };
    Sprite* sprite = MakeSprite("corner");
    // The texture coordinate identifies the image's corner wherever flips move it, since the
    // vertex order alone would not tell which part of the picture lands there.
    const Vector2 imageUpperRight = atlas->Find("corner")->uvs[engine::SpriteDefinition::UpperRight];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sprite->SetPivot(c.pivot);
        sprite->SetScale({c.scale.x, c.scale.y, 1});
        sprite->SetFlipX(c.flipX);
        sprite->SetFlipY(c.flipY);
        const engine::SpriteGeometry g = sprite->LocalGeometry();
        ASSERT_EQ(g.vertices.size(), 4u);
        Vector2 lo = g.vertices[0].position;
        Vector2 hi = lo;
        for (const auto& v : g.vertices) {
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
            if (v.uv == imageUpperRight) {
                EXPECT_EQ(v.position, c.imageUpperRight);
            }
        }
        EXPECT_EQ(lo, c.min);
        EXPECT_EQ(hi, c.max);
        spritetest::ExpectCounterClockwise(g);
        // The size drops the sign of the scale: a scale of (-1, 1) still gives (1, 0.5).
        EXPECT_EQ(sprite->size(), Vector2(std::fabs(c.scale.x), std::fabs(c.scale.y) * 0.5f));
    }
    sprite->UseFramePivot();
    EXPECT_EQ(sprite->pivot(), Vector2(0, 0));
}

TEST_F(SpriteTest, SlicedAndTiledSpritesSpanTheirPixelDimensions) {
    Sprite* sprite = MakeSprite("panel");
    // Dimensions start as the frame's size.
    EXPECT_EQ(sprite->dimensions(), Vector2(64, 32));
    sprite->SetMode(SpriteMode::Sliced);
    sprite->SetDimensions({200, 100});
    EXPECT_EQ(sprite->size(), Vector2(2, 1));
    engine::SpriteGeometry g = sprite->LocalGeometry();
    ASSERT_EQ(g.vertices.size(), 16u);
    // Borders 8, 4, 8, 12 pixels keep their size around the centre pivot.
    const float xs[4] = {-1, -0.92f, 0.92f, 1};
    // Pixels become units by dividing by 100: the bottom border ends at -0.5 + 0.04 = -0.46 and
    // the top one starts at 0.5 - 0.12 = 0.38.
    const float ys[4] = {-0.5f, -0.46f, 0.38f, 0.5f};
    // Vertices run left to right in rows from the bottom up, so i % 4 picks the column and i / 4
    // the row.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(g.vertices[i].position, Vector2(xs[i % 4], ys[i / 4])) << i;
    }

    // A width of 100 pixels takes tiles of 40, 40 and 20, each with four vertices of its own. The
    // third, cut tile holds vertices 8 to 11 and starts at -0.5 + 0.8 = 0.3.
    sprite->SetSprite("tile");
    sprite->SetMode(SpriteMode::Tiled);
    sprite->SetDimensions({100, 40});
    g = sprite->LocalGeometry();
    ASSERT_EQ(g.vertices.size(), 12u);
    EXPECT_EQ(g.vertices[8].position, Vector2(0.3f, -0.2f));
    EXPECT_EQ(g.vertices[11].position, Vector2(0.5f, 0.2f));
    // A negative dimension is held at 0, and a sprite without width yields no vertices.
    sprite->SetDimensions({-5, 40});
    EXPECT_EQ(sprite->dimensions(), Vector2(0, 40));
    EXPECT_TRUE(sprite->LocalGeometry().vertices.empty());
}

TEST_F(SpriteTest, WorldTrianglesCarryTransformTintAndTexture) {
    Sprite* sprite = MakeSprite("tile", {1, 2, 0});
    sprite->transform()->SetLocalScale({2, 2, 1});
    sprite->SetColor({1, 0, 0, 0.5f});
    engine::RenderGeometry out;
    sprite->BuildGeometry(out);
    ASSERT_EQ(out.vertices.size(), 6u);
    EXPECT_EQ(out.texture, atlas->texture());
    // The tile is 0.4 units square and doubled by the transform, so each corner lies 0.4 from the
    // centre on both axes. The alpha of 0.5 rounds up to 128.
    for (const auto& v : out.vertices) {
        EXPECT_NEAR(std::fabs(v.position.x - 1), 0.4f, 1e-5f);
        EXPECT_NEAR(std::fabs(v.position.y - 2), 0.4f, 1e-5f);
        EXPECT_EQ(v.color, engine::Color32(255, 0, 0, 128));
    }
    EXPECT_EQ(sprite->bounds(), engine::Bounds({1, 2, 0}, {0.8f, 0.8f, 0}));

    // A filled sprite draws its share but keeps the whole rectangle as its bounds.
    sprite->SetMode(SpriteMode::Filled);
    // Half the fill leaves the part to the left of the centre at x = 1.
    sprite->SetFillAmount(0.5f);
    engine::RenderGeometry half;
    sprite->BuildGeometry(half);
    ASSERT_EQ(half.vertices.size(), 6u);
    for (const auto& v : half.vertices) {
        EXPECT_LE(v.position.x, 1.0f + 1e-5f);
    }
    EXPECT_EQ(sprite->bounds(), engine::Bounds({1, 2, 0}, {0.8f, 0.8f, 0}));
    sprite->SetFillAmount(0.0f);
    engine::RenderGeometry none;
    sprite->BuildGeometry(none);
    EXPECT_TRUE(none.vertices.empty());
}

TEST_F(SpriteTest, FramesChangeOnlyToFramesThatExist) {
    Sprite* sprite = MakeSprite("tile");
    // A refused frame returns false and leaves the earlier one in place; the message names both
    // the object and the collection.
    EXPECT_FALSE(sprite->SetSprite("tile_99"));
    EXPECT_EQ(sprite->spriteName(), "tile");
    EXPECT_NE(errors.find("Sprite sprite: no frame \"tile_99\" in the collection test"), std::string::npos) << errors;

    auto other = std::make_shared<engine::SpriteCollection>("other", std::vector{spritetest::MakeAtlas("other")});
    EXPECT_TRUE(sprite->SetSprite(other, "corner"));
    EXPECT_EQ(sprite->collection(), other);
    EXPECT_EQ(sprite->CurrentSprite(), other->Find("corner"));

    auto* bare = engine::GameObject::Create("bare")->AddComponent<Sprite>();
    EXPECT_FALSE(bare->SetSprite("tile"));
    EXPECT_NE(errors.find("no frame \"tile\" in no collection"), std::string::npos);

    sprite->ClearSprite();
    EXPECT_EQ(sprite->spriteName(), "");
    engine::RenderGeometry out;
    sprite->BuildGeometry(out);
    EXPECT_TRUE(out.vertices.empty());
}

TEST_F(SpriteTest, DrawnWhereCameraAndTransformSay) {
    auto* camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({0, 0, -10});
    MakeSprite("tile", {1, 2, 0});
    const engine::DrawList frame = engine::Graphics::BuildDrawList();
    const auto items = frame.Find("sprite");
    ASSERT_EQ(items.size(), 1u);
    // 40 pixels square at 100 pixels per unit, centred 100 and 200 pixels from the screen's centre.
    const engine::Rect r = items[0]->ScreenRect();
    // The left edge at 440 plus half the tile's 40 pixels puts its centre at 460, which is 100
    // pixels right of 360.
    EXPECT_NEAR(r.x, 440, 1e-3);
    EXPECT_NEAR(r.y, 820, 1e-3);
    EXPECT_NEAR(r.width, 40, 1e-3);
    EXPECT_NEAR(r.height, 40, 1e-3);
    EXPECT_EQ(items[0]->texture, atlas->texture());
}

} // namespace
