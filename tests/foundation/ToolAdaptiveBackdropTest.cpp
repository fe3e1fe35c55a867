/*
 * Checks how a backdrop is enlarged when the camera shows more than the 7.2 x 12.8 unit design
 * screen. The fixture builds one texture collection per test, and its helpers supply cameras and
 * sliced sheets with tap boxes. Each test attaches the component, runs frames and reads the sizes
 * back. A sheet grows through its dimensions and box, an object without a sprite through its
 * scale. Both are measured against the sizes first found, so repeated frames must not add up.
 */
#include "foundation/ToolAdaptiveBackdrop.h"

#include "ScreenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/Texture.h"

#include <memory>
#include <vector>

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

class ToolAdaptiveBackdropTest : public foundationtest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        auto texture = std::make_shared<engine::Texture>(16, 16, engine::Color32(255, 255, 255, 255));
        std::vector<engine::SpriteFrame> frames(1);
        frames[0].name = "panel";
        frames[0].width = 16;
        frames[0].height = 16;
        atlas = std::make_shared<engine::SpriteCollection>(
            "panel", std::vector{engine::SpriteAtlas::Create("panel", texture, frames, 100.0f)});
    }
    // The mask holds a single layer, so a camera made here draws only the layer it is given. The
    // search for a camera depends on that, and on the depth to choose between several cameras of
    // one layer.
    static engine::Camera* MakeCamera(float size, int layer = 0, float depth = 0.0f) {
        auto* object = GameObject::Create("cam");
        object->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        auto* camera = object->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(size);
        camera->SetCullingMask(engine::Camera::LayerBit(layer));
        camera->SetDepth(depth);
        return camera;
    }
    // A sliced backdrop with a tap box, as a dimmer or a blocker is built.
    engine::Sprite* Sheet(Vector2 pixels, Vector3 box) {
        GameObject* object = GameObject::Create("bg");
        auto* sprite = object->AddComponent<engine::Sprite>();
        EXPECT_TRUE(sprite->SetSprite(atlas, "panel"));
        sprite->SetMode(engine::SpriteMode::Sliced);
        sprite->SetDimensions(pixels);
        object->AddComponent<engine::BoxCollider>()->SetSize(box);
        return sprite;
    }
    // Built anew in SetUp for each test, but shared by the cases within one test: the fixture's
    // pointer keeps the collection alive across Engine::Reset.
    std::shared_ptr<engine::SpriteCollection> atlas;
};

TEST_F(ToolAdaptiveBackdropTest, GrowsWithTheViewBeyondTheDesignScreen) {
    struct Case {
        const char* what;
        int width, height;
        float cameraSize;
        Vector2 dimensions; // of the sheet laid out at 760 x 1340 with a box of 7.2 x 12.8
        Vector3 box;
        float rootScale; // of a root of pieces laid out at scale 2
    };
    // Each axis grows by view over design, and never below 1. At size 8 the view is 16 units high,
    // so 16 / 12.8 = 1.25 turns 1340 into 1675 and leaves the width of 760 alone. A root takes the
    // larger ratio for both axes, so its pieces keep their proportions: 2 x 1.25 = 2.5. In the
    // last case the view is only 12.8 x 1080 / 2400 = 5.76 units wide, and nothing shrinks.
    const Case cases[] = {
        {"the design", 720, 1280, 6.4f, {760.0f, 1340.0f}, {7.2f, 12.8f, 0.5f}, 2.0f},
        {"9:20 keeping the width: 16 units high", 1080, 2400, 8.0f, {760.0f, 1675.0f}, {7.2f, 16.0f, 0.5f}, 2.5f},
        {"3:4 keeping the height: 9.6 units wide",
         1536,
         2048,
         6.4f,
         {1013.333f, 1340.0f},
         {9.6f, 12.8f, 0.5f},
         2.0f * 9.6f / 7.2f},
        {"a narrower view is not made smaller", 1080, 2400, 6.4f, {760.0f, 1340.0f}, {7.2f, 12.8f, 0.5f}, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Pointers from the previous case are not used past this reset; camera, sheet and root are
        // all created again below.
        engine::Engine::Reset();
        SetPhone(c.width, c.height);
        engine::Camera* camera = MakeCamera(c.cameraSize);
        engine::Sprite* sheet = Sheet({760.0f, 1340.0f}, {7.2f, 12.8f, 0.5f});
        // The object is already active here, so the component wakes before its camera is assigned.
        // The sizes are therefore read only after frames have run.
        sheet->gameObject()->AddComponent<ToolAdaptiveBackdrop>()->camera = camera;
        GameObject* root = GameObject::Create("PlaySceneBackground");
        root->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
        root->AddComponent<ToolAdaptiveBackdrop>()->camera = camera;
        // Two frames rather than one, to show that the growth is not applied again: 1340 x 1.25
        // twice would give 2093.75 instead of 1675.
        engine::Engine::Step(2);

        // The expected 1013.333 is itself rounded, which is why the dimensions get a wider
        // tolerance than the box and the scale.
        EXPECT_NEAR(sheet->dimensions().x, c.dimensions.x, 1e-2f);
        EXPECT_NEAR(sheet->dimensions().y, c.dimensions.y, 1e-2f);
        const Vector3 box = sheet->gameObject()->GetComponent<engine::BoxCollider>()->size();
        EXPECT_NEAR(box.x, c.box.x, 1e-4f);
        EXPECT_NEAR(box.y, c.box.y, 1e-4f);
        // The depth of the box is no part of the view and has to come through exactly unchanged.
        EXPECT_EQ(box.z, c.box.z);
        EXPECT_EQ(sheet->transform()->localScale(), Vector3::one()) << "a sheet keeps its scale";
        const Vector3 scale = root->transform()->localScale();
        EXPECT_NEAR(scale.x, c.rootScale, 1e-4f);
        EXPECT_NEAR(scale.y, c.rootScale, 1e-4f);
        EXPECT_EQ(scale.z, 1.0f);
    }
}

// Later fits start from the sizes found at the first, so a view that changes back brings them back.
TEST_F(ToolAdaptiveBackdropTest, FollowsItsCameraFromTheSizesItStartedWith) {
    SetPhone(1080, 2400);
    engine::Camera* camera = MakeCamera(8.0f);
    engine::Sprite* sheet = Sheet({720.0f, 1280.0f}, {0.0f, 0.0f, 0.0f});
    // Switched off first so that the camera can be assigned before the component is enabled for
    // the first time; the check right after SetActive(true) needs no frame.
    sheet->gameObject()->SetActive(false);
    sheet->gameObject()->AddComponent<ToolAdaptiveBackdrop>()->camera = camera;
    sheet->gameObject()->SetActive(true);
    EXPECT_NEAR(sheet->dimensions().y, 1600.0f, 1e-2f) << "fitted as soon as it is enabled";
    // The view is 16 units high, so 1280 becomes 1600. Three more frames must leave it there,
    // where a fit based on the current size would reach 2000 after one.
    engine::Engine::Step(3);
    EXPECT_NEAR(sheet->dimensions().y, 1600.0f, 1e-2f);
    // Back to a 12.8 unit view, whose ratio is 1. Only a fit from the remembered 1280 can return
    // to 1280; one starting from 1600 would stay at 1600.
    camera->SetOrthographicSize(6.4f);
    engine::Engine::Step();
    EXPECT_NEAR(sheet->dimensions().y, 1280.0f, 1e-2f);
}

// Without a camera of its own it takes the one of highest depth that draws its layer, once the frame runs.
TEST_F(ToolAdaptiveBackdropTest, WithoutACameraItFindsTheOneThatDrawsItsLayer) {
    SetPhone(1080, 2400);
    // Each camera would give a different height, so the result tells which was taken: 2400 for
    // size 12, 1600 for size 8 and 2000 for size 10. The first has the highest depth but draws
    // layer 3, and the third draws layer 8 at a lower depth than the second.
    MakeCamera(12.0f, 3, 5.0f);
    MakeCamera(8.0f, 8, 1.0f);
    MakeCamera(10.0f, 8, -1.0f);
    engine::Sprite* sheet = Sheet({720.0f, 1280.0f}, {0.0f, 0.0f, 0.0f});
    sheet->gameObject()->SetLayer(8);
    auto* backdrop = sheet->gameObject()->AddComponent<ToolAdaptiveBackdrop>();
    // Adding the component does not look for a camera yet, so the sheet still has its own height
    // until the first frame.
    EXPECT_NEAR(sheet->dimensions().y, 1280.0f, 1e-2f);
    engine::Engine::Step();
    EXPECT_NEAR(sheet->dimensions().y, 1600.0f, 1e-2f);
    // The camera that was found is stored in the public field, where a caller would otherwise have
    // put one.
    EXPECT_EQ(backdrop->camera.Get()->orthographicSize(), 8.0f);
}

} // namespace
