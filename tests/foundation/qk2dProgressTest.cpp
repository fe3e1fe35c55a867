/*
 * Builds a real one-frame atlas and checks the quad that qk2dProgress generates from it. The
 * component puts its geometry into the object's MeshFilter and the MeshRenderer beside it does the
 * drawing, so the tests read positions, texture coordinates and tints from the shared mesh. The
 * sprite has to be set before Build; the fixture does both, so a test starts with a valid bar at
 * zero percent.
 */
#include "foundation/qk2dProgress.h"

#include "FoundationFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteCollection.h"

#include <vector>

using engine::MeshVec2;
using engine::MeshVec3;

namespace {

class qk2dProgressTest : public foundationtest::FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        // "bar": 100 x 50 pixels at the top-left of a 200 x 100 image, pivot centre: corners at +-0.5, +-0.25
        // and texture coordinates u 0..0.5, v 0.5..1.
        texture = std::make_shared<engine::Texture>(200, 100);
        std::vector<engine::SpriteFrame> frames(1);
        frames[0].name = "bar";
        frames[0].width = 100;
        frames[0].height = 50;
        std::string error;
        auto atlas = engine::SpriteAtlas::Create("bars", texture, frames, 100.0f, &error);
        ASSERT_NE(atlas, nullptr) << error;
        collection = std::make_shared<engine::SpriteCollection>("bars", std::vector{atlas});
        object = engine::GameObject::Create("progress");
        bar = object->AddComponent<qk2dProgress>();
        ASSERT_TRUE(bar->SetSprite(collection, "bar"));
        bar->Build();
    }
    // Looked up afresh on each call, because a side change puts another mesh into the filter; a
    // reference taken before such a change must not be used after it.
    const engine::Mesh& Mesh() const { return *object->GetComponent<engine::MeshFilter>()->sharedMesh(); }

    std::shared_ptr<engine::Texture> texture;
    std::shared_ptr<engine::SpriteCollection> collection;
    engine::GameObject* object = nullptr;
    qk2dProgress* bar = nullptr;
};

} // namespace

TEST_F(qk2dProgressTest, TheQuadGrowsFromTheLeftAndShowsTheLeftOrRightShareOfTheImage) {
    struct Case {
        float percent;
        bool leftDraw;
        float right;         // x of the right corners
        float uLeft, uRight; // u of the left and right corners
    };
    // The shown width is the clamped percent of 1 unit, and the shown u span is the same share of
    // 0.5. For 25 percent from the right, the right edge is -0.5 + 0.25 = -0.25 and u starts at
    // 0.5 - 0.25 * 0.5 = 0.375.
    const Case cases[] = {
        {0.0f, true, -0.5f, 0.0f, 0.0f},      {50.0f, true, 0.0f, 0.0f, 0.25f}, {50.0f, false, 0.0f, 0.25f, 0.5f},
        {25.0f, false, -0.25f, 0.375f, 0.5f}, {150.0f, true, 0.5f, 0.0f, 0.5f}, {-20.0f, false, -0.5f, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.percent) + (c.leftDraw ? " left" : " right"));
        bar->SetIsLeftDraw(c.leftDraw);
        bar->SetPercent(c.percent);
        // The getter returns the value as it was given, even 150 or -20; the limit shows in the
        // geometry alone.
        EXPECT_FLOAT_EQ(bar->Percent(), c.percent);
        const engine::Mesh& mesh = Mesh();
        const std::vector<MeshVec3> positions{
            {-0.5f, -0.25f, 0.0f}, {c.right, -0.25f, 0.0f}, {-0.5f, 0.25f, 0.0f}, {c.right, 0.25f, 0.0f}};
        EXPECT_EQ(mesh.positions, positions);
        const std::vector<MeshVec2> uvs{{c.uLeft, 0.5f}, {c.uRight, 0.5f}, {c.uLeft, 1.0f}, {c.uRight, 1.0f}};
        EXPECT_EQ(mesh.uvs, uvs);
        // Vertices run bottom-left, bottom-right, top-left, top-right, so both triangles share the
        // diagonal 0-3 and wind the same way.
        EXPECT_EQ(mesh.triangles, (std::vector<std::uint32_t>{0, 1, 3, 0, 3, 2}));
    }
}

TEST_F(qk2dProgressTest, ANewBarIsEmptyAndTheSpriteScaleAndTintReachTheDrawnMesh) {
    EXPECT_FLOAT_EQ(bar->Percent(), 0.0f);
    EXPECT_TRUE(bar->IsLeftDraw());
    EXPECT_FLOAT_EQ(Mesh().positions[1].x, Mesh().positions[0].x);

    bar->SetScale({2.0f, 3.0f, 1.0f});
    bar->SetColor(engine::Color::red());
    bar->SetPercent(50.0f);
    // Scale 2 x 3 turns the corners into +-1 and +-0.75. Half of the width of 2 from the left edge
    // ends at -1 + 1 = 0.
    EXPECT_EQ(Mesh().positions[3], (MeshVec3{0.0f, 0.75f, 0.0f}));
    EXPECT_EQ(Mesh().positions[0], (MeshVec3{-1.0f, -0.75f, 0.0f}));

    // A tint changed later shows after the frame's late update.
    bar->SetColor(engine::Color::blue());
    engine::Engine::Step();
    EXPECT_EQ(Mesh().colours[0], (engine::MeshColor32{0, 0, 255, 255}));

    // The mesh renderer draws it on the frame's atlas; the sprite itself adds nothing.
    engine::RenderGeometry drawn;
    object->GetComponent<engine::MeshRenderer>()->BuildGeometry(drawn);
    EXPECT_EQ(drawn.texture, texture);
    // Two triangles written out without shared vertices.
    EXPECT_EQ(drawn.vertices.size(), 6u);
    engine::RenderGeometry own;
    bar->BuildGeometry(own);
    EXPECT_TRUE(own.vertices.empty());
}

TEST_F(qk2dProgressTest, TheDrawSideRebuildsOnlyWhenItChanges) {
    bar->SetPercent(50.0f);
    const auto built = object->GetComponent<engine::MeshFilter>()->sharedMesh();
    // The side is already left, so setting it again must keep the very same mesh object.
    bar->SetIsLeftDraw(true);
    EXPECT_EQ(object->GetComponent<engine::MeshFilter>()->sharedMesh(), built);
    bar->SetIsLeftDraw(false);
    EXPECT_NE(object->GetComponent<engine::MeshFilter>()->sharedMesh(), built);
    EXPECT_FLOAT_EQ(Mesh().uvs[0].x, 0.25f);

    // A copy keeps the side but starts empty.
    auto* copy = engine::Instantiate(object)->GetComponent<qk2dProgress>();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->IsLeftDraw());
    EXPECT_FLOAT_EQ(copy->Percent(), 0.0f);
}
