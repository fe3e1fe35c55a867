/*
 * Checks how a stretcher fits the renderer on its object to the area a toolkit camera shows. Tests
 * set the screen, build a camera and a renderer, attach the stretcher and run one engine step, in
 * which the stretch happens. Sliced and tiled sprites get new dimensions in native pixels
 * according to the side settings, a simple sprite gets a new scale of its own, and any other
 * renderer has its object's local scale changed. Missing pieces give a warning and leave the sizes
 * alone. The last test covers reading and writing members by name.
 */
#include "foundation/Stretcher.h"

#include "ScreenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/Texture.h"
#include "engine/render/ToolkitCamera.h"

#include <memory>
#include <string>
#include <vector>

using engine::GameObject;
using engine::SpriteMode;
using engine::ToolkitAutoScale;
using engine::Vector2;
using engine::Vector3;

namespace {

// Draws nothing; its bounds are a 2 x 4 box scaled with its object.
class BoxRenderer : public engine::Renderer {
public:
    void BuildGeometry(engine::RenderGeometry& /*out*/) const override {}
    engine::Bounds bounds() const override {
        // The size follows the object's scale: at scale 3 the box measures 6 x 12. The stretcher
        // therefore has to leave the scale already present out of its result.
        const Vector3 s = transform()->lossyScale();
        return {transform()->position(), {2.0f * s.x, 4.0f * s.y, 0.0f}};
    }
};

class StretcherTest : public foundationtest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The 72 x 128 frame comes out as 7.2 x 12.8 units with the 10.0f given to the atlas
        // below, a size the test of other renderers divides by.
        auto texture = std::make_shared<engine::Texture>(72, 128, engine::Color32(255, 255, 255, 255));
        std::vector<engine::SpriteFrame> frames(1);
        frames[0].name = "panel";
        frames[0].width = 72;
        frames[0].height = 128;
        frames[0].border = {4, 4, 4, 4};
        collection = std::make_shared<engine::SpriteCollection>(
            "panels", std::vector{engine::SpriteAtlas::Create("panels", texture, frames, 10.0f)});
    }
    static engine::ToolkitCamera* MakeCamera(ToolkitAutoScale mode, Vector2 native = {720.0f, 1280.0f}) {
        auto* camera = GameObject::Create("toolkit camera")->AddComponent<engine::ToolkitCamera>();
        camera->SetAutoScale(mode);
        camera->SetNativeResolution(native);
        return camera;
    }
    // The object scale of 2 and the sprite scale of 0.5 are deliberately not 1, so that a stretch
    // that writes or reads the wrong one shows up in the checks.
    engine::Sprite* MakeSprite(SpriteMode mode, Vector2 dimensions = {200.0f, 100.0f}) {
        auto* object = GameObject::Create("stretched");
        object->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
        auto* sprite = object->AddComponent<engine::Sprite>();
        EXPECT_TRUE(sprite->SetSprite(collection, "panel"));
        sprite->SetMode(mode);
        sprite->SetDimensions(dimensions);
        sprite->SetScale({0.5f, 0.5f, 1.0f});
        return sprite;
    }
    // The fields are filled in after the component has been added, which works because the stretch
    // waits for the next engine step. Callers must not step before this returns.
    static Stretcher* AddStretcher(GameObject* object, engine::ToolkitCamera* camera, STRETCH_SIDE side,
                                   bool rateMaintain) {
        auto* stretcher = object->AddComponent<Stretcher>();
        stretcher->cam = camera;
        stretcher->side = side;
        stretcher->rateMaintain = rateMaintain;
        return stretcher;
    }
    std::shared_ptr<engine::SpriteCollection> collection;
};

TEST_F(StretcherTest, SlicedAndTiledSpritesTakeTheVisibleAreaInPixels) {
    // Screens 1080 wide; fit height on 1080 x 2340 shows this many native pixels across.
    constexpr float kVisibleWidth = 1080.0f * 1280.0f / 2340.0f;
    constexpr auto kHeight = ToolkitAutoScale::FitHeight;
    constexpr auto kWidth = ToolkitAutoScale::FitWidth;
    constexpr auto kBoth = STRETCH_SIDE::BOTH;
    constexpr auto kAcross = STRETCH_SIDE::HORIZONTAL;
    constexpr auto kUp = STRETCH_SIDE::VIRTICAL;
    struct Case {
        const char* what;
        int height;
        ToolkitAutoScale mode;
        STRETCH_SIDE side;
        bool rateMaintain;
        Vector2 expected; // from 200 x 100
    };
    // Fit height shows 1280 native pixels upwards and 1080 x 1280 / 2340 = 590.77 across. Fit
    // width shows 720 across and 2340 x 720 / 1080 = 1560 upwards. Keeping the ratio on a
    // horizontal stretch halves the new width, as 200 x 100 does: 720 gives 360. A vertical
    // stretch leaves the width at 200 even with the ratio flag set.
    const Case cases[] = {
        {"fit height, both, 9:16", 1920, kHeight, kBoth, true, {720, 1280}},
        {"fit height, both, 9:19.5", 2340, kHeight, kBoth, true, {kVisibleWidth, 1280}},
        {"fit height, horizontal keeping the ratio", 2340, kHeight, kAcross, true, {kVisibleWidth, kVisibleWidth / 2}},
        {"fit height, horizontal", 2340, kHeight, kAcross, false, {kVisibleWidth, 100}},
        {"fit height, vertical keeping the ratio", 2340, kHeight, kUp, true, {200, 1280}},
        {"fit height, vertical", 2340, kHeight, kUp, false, {200, 1280}},
        {"fit width, both", 2340, kWidth, kBoth, true, {720, 1560}},
        {"fit width, horizontal keeping the ratio", 2340, kWidth, kAcross, true, {720, 360}},
        {"fit width, horizontal", 2340, kWidth, kAcross, false, {720, 100}},
        {"fit width, vertical keeping the ratio", 2340, kWidth, kUp, true, {200, 1560}},
        {"fit width, vertical stays", 2340, kWidth, kUp, false, {200, 100}},
        {"no auto-scale stays", 2340, ToolkitAutoScale::None, kBoth, true, {200, 100}},
    };
    // Both modes are held to the same table, since both are resized through their dimensions
    // rather than their scale.
    for (SpriteMode mode : {SpriteMode::Sliced, SpriteMode::Tiled}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (mode == SpriteMode::Tiled ? " (tiled)" : " (sliced)"));
            // Clears the objects of the previous case, so that the step below runs only this
            // case's stretcher.
            engine::Engine::Reset();
            SetPhone(1080, c.height);
            engine::ToolkitCamera* camera = MakeCamera(c.mode);
            engine::Sprite* sprite = MakeSprite(mode);
            AddStretcher(sprite->gameObject(), camera, c.side, c.rateMaintain);
            engine::Engine::Step();
            // Compared with a tolerance because the visible width is not a whole number.
            EXPECT_NEAR(sprite->dimensions().x, c.expected.x, 1e-2f);
            EXPECT_NEAR(sprite->dimensions().y, c.expected.y, 1e-2f);
            EXPECT_EQ(sprite->scale(), Vector3(0.5f, 0.5f, 1.0f)) << "scales are left alone";
            EXPECT_EQ(sprite->transform()->localScale(), Vector3(2.0f, 2.0f, 1.0f));
        }
    }
}

TEST_F(StretcherTest, TheNativeResolutionComesFromTheCameraInheritedFrom) {
    SetPhone(1080, 1920);
    // The two cameras differ in both settings, which shows where each value is taken from. The
    // native size comes from here: 960 high and 1080 x 960 / 1920 = 540 across. The mode comes
    // from the inheriting camera, since None here would have left the sprite at 200 x 100.
    engine::ToolkitCamera* settings = MakeCamera(ToolkitAutoScale::None, {640.0f, 960.0f});
    engine::ToolkitCamera* camera = MakeCamera(ToolkitAutoScale::FitHeight);
    camera->SetInheritSettings(settings);
    engine::Sprite* sprite = MakeSprite(SpriteMode::Sliced);
    AddStretcher(sprite->gameObject(), camera, STRETCH_SIDE::BOTH, true);
    engine::Engine::Step();
    EXPECT_EQ(sprite->dimensions(), Vector2(540.0f, 960.0f));
}

TEST_F(StretcherTest, OtherRenderersAreScaledOverTheVisibleArea) {
    SetPhone(1080, 2340);
    // About 5.908 units: the 12.8 units of height times the width-to-height ratio of the screen.
    const float visibleWidth = 12.8f * 1080.0f / 2340.0f; // world units, fit height

    engine::ToolkitCamera* camera = MakeCamera(ToolkitAutoScale::FitHeight);
    engine::Sprite* sprite = MakeSprite(SpriteMode::Simple); // 7.2 x 12.8 units at scale 1
    AddStretcher(sprite->gameObject(), camera, STRETCH_SIDE::VIRTICAL, false);

    auto* box = GameObject::Create("box");
    box->transform()->SetLocalScale({3.0f, 3.0f, 3.0f});
    box->AddComponent<BoxRenderer>();
    AddStretcher(box, camera, STRETCH_SIDE::BOTH, true);

    auto* bare = GameObject::Create("no renderer");
    bare->transform()->SetLocalScale({3.0f, 3.0f, 3.0f});
    AddStretcher(bare, camera, STRETCH_SIDE::BOTH, true);

    engine::Engine::Step();
    // The sprite's own scale takes the stretch; the side settings are not read.
    EXPECT_EQ(sprite->transform()->localScale(), Vector3::one());
    // The old sprite scale of 0.5 plays no part: 5.908 / 7.2 is about 0.82. The local scale, 2
    // before, must have gone back to 1, or the bounds checked below would be twice as wide.
    EXPECT_NEAR(sprite->scale().x, visibleWidth / 7.2f, 1e-4f);
    EXPECT_NEAR(sprite->scale().y, 1.0f, 1e-4f);
    EXPECT_EQ(sprite->scale().z, 1.0f);
    EXPECT_NEAR(sprite->bounds().size.x, visibleWidth, 1e-3f);
    // Without a sprite the local scale does.
    EXPECT_NEAR(box->transform()->localScale().x, visibleWidth / 2.0f, 1e-4f);
    // The box is 4 units high at scale 1, so the result is 3.2 whatever the starting scale of 3
    // was. Depth is set to 1 and not kept at 3.
    EXPECT_NEAR(box->transform()->localScale().y, 12.8f / 4.0f, 1e-4f);
    EXPECT_EQ(box->transform()->localScale().z, 1.0f);
    // An object without a renderer is left as it was and, as the count below shows, without a
    // warning.
    EXPECT_EQ(bare->transform()->localScale(), Vector3(3.0f, 3.0f, 3.0f));
    EXPECT_EQ(Count(engine::LogLevel::Warning), 0);
}

TEST_F(StretcherTest, MissingCameraOrAreaWarns) {
    engine::Sprite* noCamera = MakeSprite(SpriteMode::Sliced);
    AddStretcher(noCamera->gameObject(), nullptr, STRETCH_SIDE::BOTH, true);
    auto* empty = GameObject::Create("showing no frame");
    // No frame is set, so this sprite has no size to divide the visible area by. It has to be
    // skipped with its scale still at one.
    empty->AddComponent<engine::Sprite>();
    AddStretcher(empty, MakeCamera(ToolkitAutoScale::FitHeight), STRETCH_SIDE::BOTH, true);
    engine::Engine::Step();
    EXPECT_EQ(noCamera->dimensions(), Vector2(200.0f, 100.0f));
    EXPECT_EQ(empty->GetComponent<engine::Sprite>()->scale(), Vector3::one());
    // One warning for the stretcher without a camera and one for the sprite without an area.
    EXPECT_EQ(Count(engine::LogLevel::Warning), 2);
}

TEST_F(StretcherTest, MembersByName) {
    engine::Sprite* sprite = MakeSprite(SpriteMode::Sliced);
    const engine::Variant dimensions = Stretcher::GetPropValue(sprite, "dimensions");
    // An assertion rather than an expectation, because the next line dereferences the record.
    ASSERT_NE(dimensions.GetRecord<Vector2>(), nullptr);
    EXPECT_EQ(*dimensions.GetRecord<Vector2>(), Vector2(200.0f, 100.0f));

    EXPECT_TRUE(Stretcher::SetPropValue(sprite, "scale", engine::Variant::Record(Vector3(2.0f, 3.0f, 1.0f))));
    EXPECT_EQ(sprite->scale(), Vector3(2.0f, 3.0f, 1.0f));
    // The same call works on a transform, so the lookup by name is not tied to sprites.
    EXPECT_TRUE(
        Stretcher::SetPropValue(sprite->transform(), "localScale", engine::Variant::Record(Vector3(4.0f, 4.0f, 1.0f))));
    EXPECT_EQ(sprite->transform()->localScale(), Vector3(4.0f, 4.0f, 1.0f));
    EXPECT_EQ(Count(engine::LogLevel::Warning), 0);

    EXPECT_TRUE(Stretcher::GetPropValue(sprite, "alpha").IsNone());
    EXPECT_TRUE(Stretcher::GetPropValue(nullptr, "dimensions").IsNone());
    // The member exists, but a plain number is not a `Vector2` record, so the write is refused and
    // the old dimensions stay.
    EXPECT_FALSE(Stretcher::SetPropValue(sprite, "dimensions", engine::Variant(5.0f)));
    EXPECT_EQ(sprite->dimensions(), Vector2(200.0f, 100.0f));
    // One warning each for the unknown name, the null object and the value of the wrong type.
    EXPECT_EQ(Count(engine::LogLevel::Warning), 3);
}

} // namespace
