/*
 * Checks the draw list that Graphics builds from a scene, and when a built frame is also
 * presented. The GraphicsTest cases make cameras and quads with the fixture's helpers, build a
 * list and compare its order, geometry, colours and materials with values worked out by hand. The
 * FramePresentTest cases start from one prepared scene, call Render repeatedly and compare
 * framesPresented before and after a change. A presented frame is also compared with geometry
 * built anew, so that data kept from an earlier frame cannot pass unnoticed.
 */
#include "RenderFixture.h"

#include "SpriteTestSupport.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/StoragePaths.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace render_test {
namespace {

using engine::Color;
using engine::DrawList;
using engine::Graphics;
using engine::Rect;
using engine::Vector3;
using Names = std::vector<std::string>;

using GraphicsTest = RenderFixture;

// Gives the names in draw order, so comparing them checks the order as well as the choice of
// items. A camera index outside the list throws from at().
Names NamesUnder(const DrawList& list, int camera) {
    Names names;
    for (const auto& item : list.cameras.at(static_cast<std::size_t>(camera)).items) {
        names.push_back(item.objectName);
    }
    return names;
}

TEST_F(GraphicsTest, CamerasDrawByDepthAndOnlyTheLayersTheyCull) {
    // The cameras are made in the order 5, 0, 2, so the sorted result cannot come from creation
    // order. The mask 1 << 5 selects layer 5 alone. Its complement is a negative int that widens
    // to 64 bits with its sign, so every other layer stays set.
    MakeCamera("ui", 5, 1 << 5);
    MakeCamera("world", 0, ~(1 << 5));
    MakeCamera("all", 2);
    MakeQuad("board", {0, 0, 0});
    MakeQuad("button", {0, 0, 0})->gameObject()->SetLayer(5);

    DrawList list = Graphics::BuildDrawList();
    ASSERT_EQ(list.cameras.size(), 3u);
    EXPECT_EQ(list.cameras[0].cameraName, "world");
    EXPECT_EQ(list.cameras[1].cameraName, "all");
    EXPECT_EQ(list.cameras[2].cameraName, "ui");
    EXPECT_EQ(NamesUnder(list, 0), Names{"board"});
    EXPECT_EQ(NamesUnder(list, 1), (Names{"board", "button"}));
    EXPECT_EQ(NamesUnder(list, 2), Names{"button"});
}

TEST_F(GraphicsTest, WithinACameraBackToFrontThenSceneOrderThenQueue) {
    MakeCamera("cam");
    // The camera stands at z -10 and looks along +z, so the distances are 8 for near, 13 for far
    // and 11 for the three ties. The ties must come out in scene order, a parent before its child
    // and the child before the next root object.
    MakeQuad("near", {0, 0, -2});
    MakeQuad("far", {0, 0, 3});
    engine::MeshRenderer* parent = MakeQuad("tieParent", {0, 0, 1});
    MakeQuad("tieChild", {0, 0, 1}, Color::white(), parent->transform());
    MakeQuad("tieLater", {0, 0, 1});
    // A higher render queue draws after everything of the lower queue, however far it is.
    engine::MeshRenderer* overlay = MakeQuad("overlay", {0, 0, 50});
    overlay->material()->SetRenderQueue(3100);
    // Neither a disabled renderer nor an inactive object may appear in the expected names below.
    MakeQuad("hidden", {0, 0, 0})->SetEnabled(false);
    MakeQuad("inactive", {0, 0, 0})->gameObject()->SetActive(false);

    EXPECT_EQ(Graphics::BuildDrawList().ObjectNames(),
              (Names{"far", "tieParent", "tieChild", "tieLater", "near", "overlay"}));

    // A turned camera sees the order from its own side.
    engine::Camera::AllCameras().front()->transform()->SetEulerAngles({0, 180, 0});
    // From z 60 looking back along -z, near is 62 away, the ties 59 and far 57, so near and far
    // change places while the ties keep scene order. The overlay is now the closest at 10 and
    // still comes last because of its queue.
    engine::Camera::AllCameras().front()->transform()->SetPosition({0, 0, 60});
    EXPECT_EQ(Graphics::BuildDrawList().ObjectNames(),
              (Names{"near", "tieParent", "tieChild", "tieLater", "far", "overlay"}));
}

TEST_F(GraphicsTest, ItemsCarryScreenSpaceTrianglesTextureAndColours) {
    MakeCamera("cam");
    engine::MeshRenderer* quad = MakeQuad("quad", {1, 2, 0}, Color(1, 0.5f, 0, 1));
    auto texture = std::make_shared<engine::Texture>(2, 2);
    quad->sharedMaterial()->SetMainTexture(texture);
    // UnitQuad hands out a const mesh, so the test copies it before adding one colour for each of
    // the four vertices.
    auto mesh = std::make_shared<engine::Mesh>(*UnitQuad());
    mesh->colours.assign(4, {255, 255, 255, 128});
    quad->GetComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    quad->transform()->SetLocalScale({2, 1, 1});

    DrawList list = Graphics::BuildDrawList();
    ASSERT_EQ(list.Find("quad").size(), 1u);
    const engine::DrawItem& item = *list.Find("quad").front();
    // The quad's two triangles are written out in full, three vertices each, rather than as four
    // shared corners.
    EXPECT_EQ(item.vertices.size(), 6u);
    // The camera shows 12.8 units over 1280 pixels, which is 100 pixels to the unit. The centre
    // (1, 2) lands at 360 + 100 = 460 across and 640 + 200 = 840 up, and the 200 x 100 quad
    // therefore starts at 360, 790.
    EXPECT_EQ(item.ScreenRect(), Rect(360, 790, 200, 100));
    // The z of a screen vertex is its distance along the camera's view: from -10 to 0 makes 10.
    EXPECT_FLOAT_EQ(item.vertices.front().position.z, 10.0f);
    EXPECT_EQ(item.texture, texture);
    EXPECT_EQ(item.color, Color(1, 0.5f, 0, 1));
    // A vertex colour is the mesh colour times the material colour: green is 255 x 0.5 = 127.5,
    // rounded to 128, blue is 0, and the alpha of 128 comes from the mesh.
    EXPECT_EQ(item.vertices.front().color, engine::Color32(255, 128, 0, 128));
    EXPECT_EQ(list.screenWidth, 720);
    EXPECT_EQ(list.screenHeight, 1280);
}

TEST_F(GraphicsTest, OwnMaterialIsACopyAndGreyShaderMarksTheItem) {
    MakeCamera("cam");
    engine::MeshRenderer* a = MakeQuad("a", {0, 0, 0}, Color::red());
    engine::MeshRenderer* b = MakeQuad("b", {0, 0, 0});
    b->SetSharedMaterial(a->sharedMaterial());
    auto shared = a->sharedMaterial();
    shared->SetName("tile");

    // The call to material() gives b a copy of its own and puts it in place of the shared one, so
    // the blue does not reach a. Later calls return that same copy.
    b->material()->SetColor(Color::blue());
    EXPECT_NE(b->sharedMaterial(), shared);
    EXPECT_EQ(b->sharedMaterial()->name(), "tile (copy)");
    EXPECT_EQ(shared->color(), Color::red()) << "the shared one is untouched";
    EXPECT_EQ(b->material(), b->sharedMaterial()) << "one copy, made once";

    // The shader is set after b has split off, so only a turns grey.
    ASSERT_TRUE(a->sharedMaterial()->SetShader(engine::Shader::kGreyName));
    DrawList list = Graphics::BuildDrawList();
    EXPECT_TRUE(list.Find("a").front()->grey);
    EXPECT_FALSE(list.Find("b").front()->grey);
    EXPECT_EQ(list.Find("b").front()->color, Color::blue());

    // A shader without a colour draws white whatever the colour says.
    EXPECT_FALSE(a->sharedMaterial()->SetShader("No/Such"));
    ASSERT_TRUE(a->sharedMaterial()->SetShader(engine::Shader::kOpaqueName));
    // The material was red, but this shader has no _Color property, so the item below must be
    // white.
    EXPECT_FALSE(a->sharedMaterial()->HasProperty("_Color"));
    EXPECT_EQ(Graphics::BuildDrawList().Find("a").front()->color, Color::white());
}

TEST_F(GraphicsTest, MeshBoundsFollowTheTransform) {
    engine::MeshRenderer* quad = MakeQuad("quad", {1, 2, 3});
    quad->transform()->SetLocalScale({2, 4, 1});
    engine::Bounds b = quad->bounds();
    EXPECT_EQ(b.center, Vector3(1, 2, 3));
    EXPECT_EQ(b.size, Vector3(2, 4, 0));
    // A quarter turn about z swaps the width and height of the box, from 2 x 4 to 4 x 2. The depth
    // stays 0 because the quad is flat.
    quad->transform()->SetEulerAngles({0, 0, 90});
    EXPECT_EQ(quad->bounds().size, Vector3(4, 2, 0));
    quad->GetComponent<engine::MeshFilter>()->SetSharedMesh(nullptr);
    EXPECT_EQ(quad->bounds().size, Vector3::zero());
    // This test makes no camera, so the list has no camera entries at all.
    EXPECT_TRUE(Graphics::BuildDrawList().cameras.empty());
}

TEST_F(GraphicsTest, FramesRenderThroughTheHookAfterAnEngineReset) {
    MakeCamera("cam");
    MakeQuad("quad", {0, 0, 0});
    engine::Engine::Step(2);
    EXPECT_EQ(Graphics::framesRendered(), 2);
    EXPECT_EQ(Graphics::lastDrawList().ObjectNames(), Names{"quad"});

    // Only the engine is reset, not Graphics, so the frame count goes on from 2 to 3. The old quad
    // is gone from the list, and stepping the engine must still render.
    engine::Engine::Reset();
    MakeCamera("cam");
    MakeQuad("again", {0, 0, 0});
    engine::Engine::Step(1);
    EXPECT_EQ(Graphics::framesRendered(), 3);
    EXPECT_EQ(Graphics::lastDrawList().ObjectNames(), Names{"again"});
}

// A small scene with one thing of each kind a frame can change: a textured quad, a text, a hidden object and a
// second camera that is off.
class FramePresentTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        engine::StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
        camera = MakeCamera("cam");
        texture = std::make_shared<engine::Texture>(2, 2, engine::Color32(200, 100, 50, 255));
        quad = MakeQuad("quad", {0, 0, 0}, Color(1, 1, 1, 1));
        quad->sharedMaterial()->SetMainTexture(texture);
        parent = engine::GameObject::Create("parent")->transform();
        // The child sits one unit beside its parent, so turning or scaling the parent moves it.
        // The cases change only the parent's transform and expect the child to be drawn anew.
        child = MakeQuad("child", {-1, 0, 0}, Color::white(), parent);
        text = engine::GameObject::Create("label")->AddComponent<engine::TextMesh>();
        text->SetText("Level 12");
        sprite = engine::GameObject::Create("sprite")->AddComponent<engine::Sprite>();
        sprite->transform()->SetPosition({0, -1, 0});
        // A fatal failure here ends SetUp at once, and GoogleTest then skips the test body, so no
        // case runs with the later pointers still null.
        ASSERT_TRUE(sprite->SetSprite(
            std::make_shared<engine::SpriteCollection>(
                "test", std::vector<std::shared_ptr<const engine::SpriteAtlas>>{spritetest::MakeAtlas()}),
            "panel"));
        hidden = MakeQuad("hidden", {1, 1, 0})->gameObject();
        hidden->SetActive(false);
        second = MakeCamera("second", 1);
        second->SetClearFlags(engine::CameraClearFlags::Depth);
        second->SetEnabled(false);
    }
    // ResetAll covers neither the font nor the storage paths, so both are put back here, after the
    // scene that used them has been reset.
    void TearDown() override {
        RenderFixture::TearDown();
        engine::Font::Reset();
        engine::StoragePaths::Reset();
    }

public: // the cases' changes reach into the scene
    // A TEST_F body is a class derived from this one, and C++ would not let it reach protected
    // members through the plain FramePresentTest& that the cases take. The raw pointers belong to
    // the scene and are null until SetUp fills them.
    engine::Camera* camera = nullptr;
    std::shared_ptr<engine::Texture> texture;
    engine::MeshRenderer* quad = nullptr;
    engine::TextMesh* text = nullptr;
    engine::Transform* parent = nullptr;
    engine::MeshRenderer* child = nullptr;
    engine::Sprite* sprite = nullptr;
    engine::GameObject* hidden = nullptr;
    engine::Camera* second = nullptr;
};

// Four renders build four frames, but only the first is presented.
TEST_F(FramePresentTest, AnUnchangedFrameIsBuiltButNotPresented) {
    Graphics::Render();
    ASSERT_EQ(Graphics::framesPresented(), 1);
    for (int i = 0; i < 3; ++i) {
        Graphics::Render();
    }
    EXPECT_EQ(Graphics::framesRendered(), 4);
    EXPECT_EQ(Graphics::framesPresented(), 1);
    // The last draw list is still the frame as built.
    EXPECT_EQ(Graphics::lastDrawList().Find("quad").size(), 1u);
}

// Every item of the frame as its renderer builds it now, projected by its camera now: nothing kept from an earlier
// frame shows.
void ExpectDrawnAfresh(const DrawList& list) {
    for (const engine::CameraDraw& draw : list.cameras) {
        // The list must come from scene cameras and renderers that still exist. A fatal failure
        // leaves only this function, and the calling test goes on.
        ASSERT_NE(draw.camera.Get(), nullptr);
        const engine::Camera::Projection projection = draw.camera->projection();
        for (const engine::DrawItem& item : draw.items) {
            SCOPED_TRACE(item.objectName);
            ASSERT_NE(item.renderer.Get(), nullptr);
            engine::RenderGeometry fresh;
            item.renderer->BuildGeometry(fresh);
            EXPECT_EQ(item.texture, fresh.texture);
            EXPECT_EQ(item.color, fresh.color);
            EXPECT_EQ(item.grey, fresh.grey);
            // Must be fatal, since the loop below indexes both vertex arrays with one counter.
            ASSERT_EQ(item.vertices.size(), fresh.vertices.size());
            for (std::size_t i = 0; i < fresh.vertices.size(); ++i) {
                const engine::DrawVertex& v = item.vertices[i];
                // The renderer builds world positions while the list holds screen positions, so
                // the fresh ones are projected before comparing.
                const Vector3 p = projection.WorldToScreen(fresh.vertices[i].position);
                // The comparison is exact, because both sides should come from the same
                // arithmetic; a tolerance could hide a position left over from before a tiny move.
                if (!(v.position.x == p.x && v.position.y == p.y && v.position.z == p.z &&
                      v.uv.x == fresh.vertices[i].uv.x && v.uv.y == fresh.vertices[i].uv.y &&
                      v.color == fresh.vertices[i].color)) {
                    ADD_FAILURE() << "vertex " << i << " is not as drawn afresh";
                    // One report per item is enough, as a stale item usually has all its vertices
                    // wrong.
                    break;
                }
            }
        }
    }
}

TEST_F(FramePresentTest, EachOneStepChangePresentsTheNextFrameOnce) {
    struct Case {
        const char* change;
        std::function<void(FramePresentTest&)> apply;
    };
    // The cases run on one scene and are not undone, so each must differ from what the earlier
    // ones left. Cases that disable the quad or destroy the sprite come after those that use them.
    // The last two leave the scene as it is and still expect a present.
    const std::vector<Case> cases = {
        // 100 screen pixels to the unit.
        {"a sprite moved by one pixel",
         [](FramePresentTest& t) {
             t.quad->transform()->SetPosition({0.01f, 0, 0});
         }},
        {"an alpha one step down",
         [](FramePresentTest& t) { t.quad->sharedMaterial()->SetColor(Color(1, 1, 1, 254.0f / 255.0f)); }},
        {"a texture's pixels rewritten",
         [](FramePresentTest& t) { t.texture->SetPixel(1, 1, engine::Color32(200, 100, 51, 255)); }},
        {"a camera's clear colour", [](FramePresentTest& t) { t.camera->SetBackgroundColor(Color(0, 0, 0.01f)); }},
        {"a camera moved by one pixel",
         [](FramePresentTest& t) {
             t.camera->transform()->SetPosition({0, 0.01f, -10});
         }},
        {"a parent moved by one pixel",
         [](FramePresentTest& t) {
             t.parent->SetLocalPosition({0.01f, 0, 0});
         }},
        {"a parent turned",
         [](FramePresentTest& t) {
             t.parent->SetLocalEulerAngles({0, 0, 1});
         }},
        {"a parent scaled",
         [](FramePresentTest& t) {
             t.parent->SetLocalScale({1.01f, 1, 1});
         }},
        {"a mesh replaced",
         [](FramePresentTest& t) {
             auto mesh = std::make_shared<engine::Mesh>(*UnitQuad());
             mesh->positions[2].x += 0.01f;
             t.child->GetComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
         }},
        {"a mesh's colours",
         [](FramePresentTest& t) {
             auto mesh = std::make_shared<engine::Mesh>(*UnitQuad());
             mesh->colours.assign(4, {255, 255, 255, 254});
             t.child->GetComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
         }},
        {"a material's texture",
         [](FramePresentTest& t) {
             t.child->sharedMaterial()->SetMainTexture(std::make_shared<engine::Texture>(2, 2));
         }},
        {"a material's shader",
         [](FramePresentTest& t) { t.child->sharedMaterial()->SetShader(engine::Shader::kGreyName); }},
        {"a material replaced",
         [](FramePresentTest& t) {
             // Copying the current material keeps its texture and shader, so the alpha is the only
             // visible difference.
             auto material = std::make_shared<engine::Material>(*t.child->sharedMaterial());
             material->SetColor(Color(1, 1, 1, 254.0f / 255.0f));
             t.child->SetSharedMaterial(material);
         }},
        {"a sprite's frame", [](FramePresentTest& t) { ASSERT_TRUE(t.sprite->SetSprite("tile")); }},
        {"a sprite's tint", [](FramePresentTest& t) { t.sprite->SetColor(Color(1, 1, 1, 254.0f / 255.0f)); }},
        {"a sprite flipped", [](FramePresentTest& t) { t.sprite->SetFlipX(true); }},
        {"a sprite's own scale",
         [](FramePresentTest& t) {
             t.sprite->SetScale({1.01f, 1, 1});
         }},
        {"a sprite's pivot",
         [](FramePresentTest& t) {
             t.sprite->SetPivot({0.6f, 0.5f});
         }},
        {"a sprite sliced",
         [](FramePresentTest& t) {
             // Two setters run before the next render, and together they must still cost only one
             // present.
             t.sprite->SetMode(engine::SpriteMode::Sliced);
             t.sprite->SetDimensions({80, 32});
         }},
        {"a text's characters", [](FramePresentTest& t) { t.text->SetText("Level 13"); }},
        {"a text's colour", [](FramePresentTest& t) { t.text->SetColor(Color(1, 1, 1, 254.0f / 255.0f)); }},
        {"a renderer disabled", [](FramePresentTest& t) { t.quad->SetEnabled(false); }},
        {"an object destroyed", [](FramePresentTest& t) { engine::Destroy(t.sprite->gameObject()); }},
        {"an object activated", [](FramePresentTest& t) { t.hidden->SetActive(true); }},
        {"a camera enabled", [](FramePresentTest& t) { t.second->SetEnabled(true); }},
        {"the screen resized", [](FramePresentTest&) { ASSERT_TRUE(engine::Screen::SetSize(720, 1560)); }},
        {"the window exposed", [](FramePresentTest&) { Graphics::RequestPresent(); }},
        {"a new back end", [](FramePresentTest&) { Graphics::SetBackend(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // These renders settle the scene, so that the count taken next is not raised later by
        // anything but the case's own change.
        Graphics::Render();
        Graphics::Render();
        const int before = Graphics::framesPresented();
        c.apply(*this);
        Graphics::Render();
        // Exactly one more: a missed change would leave the count as it was.
        EXPECT_EQ(Graphics::framesPresented(), before + 1);
        ExpectDrawnAfresh(Graphics::lastDrawList());
        Graphics::Render();
        EXPECT_EQ(Graphics::framesPresented(), before + 1) << "the changed picture is presented once";
    }
}

} // namespace
} // namespace render_test
