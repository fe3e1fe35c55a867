/*
 * Checks a camera helper against a real engine camera: which screen edge a point touches, whether
 * an object shows, when a straight move is allowed, and how points convert between world and
 * viewport. The fixture builds one orthographic camera for each test, and the edge and visibility
 * cases mostly place points through that same camera, so the expected answers follow from a view
 * 5.625 wide and 10 high. Two later tests run components that set up a camera from the main camera
 * or from a parent camera, then read the settings back. Frame time, fed input and the aspect lock
 * take effect only after an engine step.
 */
#include "foundation/ToolsCamera.h"

#include "ScreenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "foundation/ToolsCameraOverlay.h"
#include "foundation/ToolsCameraWGUI.h"

#include <cmath>

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

// An orthographic camera of size 5 at (0, 0, -10) on the 720 x 1280 screen: viewport (x, y) at depth 10 is the
// world point ((x - 0.5) x 5.625, (y - 0.5) x 10, 0).
class ToolsCameraTest : public foundationtest::ScreenTest {
protected:
    void SetUp() override {
        // The base set-up must come first: its screen gives the camera the aspect 720 / 1280 =
        // 0.5625, and the world widths below rest on that (2 x 5 x 0.5625 = 5.625).
        ScreenTest::SetUp();
        tools = MakeTools<ToolsCamera>("camera", {0.0f, 0.0f, -10.0f});
        camera = tools->cameraThis();
        camera->SetOrthographicSize(5.0f);
    }
    void TearDown() override {
        // Fed mouse input is static engine state, so it is cleared here or the position from one
        // test would reach the next.
        engine::Input::Reset();
        ScreenTest::TearDown();
    }
    // The engine camera is added before T, so T has a camera on its own object to work with. The
    // parent is optional and the position is set before either component exists.
    template <class T> static T* MakeTools(const char* name, Vector3 position, engine::Transform* parent = nullptr) {
        auto* object = GameObject::Create(name, parent);
        object->transform()->SetPosition(position);
        object->AddComponent<engine::Camera>();
        return object->AddComponent<T>();
    }
    // Depth is measured from the camera along its view, and the camera stands at z = -10: depth 10
    // gives z = 0, depth 0 the camera's own plane, and a negative depth a point behind it.
    Vector3 At(float vx, float vy, float depth = 10.0f) const { return camera->ViewportToWorldPoint({vx, vy, depth}); }
    GameObject* Thing(Vector3 position) const {
        auto* object = GameObject::Create("thing");
        object->transform()->SetPosition(position);
        return object;
    }

    ToolsCamera* tools = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(ToolsCameraTest, EdgesAndViewportBorders) {
    struct Case {
        Vector2 viewport;
        ToolsCamera::Edge edge;
        bool inViewport;
    };
    const Case cases[] = {
        {{-0.2f, 1.5f}, ToolsCamera::Edge::Left, false}, // x is tested first
        {{0.5f, 0.5f}, ToolsCamera::Edge::None, true},
        {{0.0f, 0.5f}, ToolsCamera::Edge::Left, true}, // a border counts as the edge and as inside
        {{1.0f, 1.0f}, ToolsCamera::Edge::Right, true},
        {{1.2f, -0.3f}, ToolsCamera::Edge::Right, false},
        {{0.5f, 0.0f}, ToolsCamera::Edge::Down, true},
        {{0.5f, -0.1f}, ToolsCamera::Edge::Down, false},
        {{0.7f, 1.0f}, ToolsCamera::Edge::Up, true},
        {{0.7f, 1.01f}, ToolsCamera::Edge::Up, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "viewport " << c.viewport.x << ", " << c.viewport.y);
        EXPECT_EQ(tools->IsEdge(At(c.viewport.x, c.viewport.y)), c.edge);
        EXPECT_EQ(tools->InViewport(At(c.viewport.x, c.viewport.y)), c.inViewport);
    }
    // Depth -30 puts the point at z = -40, behind the camera, and it still counts as inside.
    EXPECT_TRUE(tools->InViewport(At(0.5f, 0.5f, -30.0f))) << "depth is not tested";
}

// The outline pulls the tested point towards the view centre before the border test. Viewport x
// 1.05 lies 0.05 x 5.625 = 0.28 world units past the border, so an outline of 0.5 brings it in and
// 0.2 does not. Depth is judged apart from that: no outline rescues a point behind the camera or
// beyond the far plane.
TEST_F(ToolsCameraTest, VisibilityWithAnOutline) {
    // With the far plane at 50, the case at depth 60 lies clearly beyond it.
    camera->SetFarClipPlane(50.0f);
    struct Case {
        const char* what;
        Vector3 position;
        float outline;
        bool visible;
    };
    const Case cases[] = {
        {"inside, no outline", At(0.9f, 0.2f), 0.0f, true},
        {"just outside, no outline", At(1.05f, 0.5f), 0.0f, false},
        {"overlapping by less than the outline", At(1.05f, 0.5f), 0.5f, true},
        {"overlapping by more than the outline", At(1.05f, 0.5f), 0.2f, false},
        {"an outline longer than the way to the centre stops there", At(3.0f, 3.0f), 1000.0f, true},
        {"behind the camera", At(0.5f, 0.5f, -5.0f), 1.0f, false},
        {"at the camera's plane", At(0.5f, 0.5f, 0.0f), 0.0f, false},
        {"beyond the far plane", At(0.5f, 0.5f, 60.0f), 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tools->IsVisible(Thing(c.position)->transform(), c.outline), c.visible);
    }
}

// This variant folds the view onto its upper-right quarter, so one pair of borders serves for all
// four. The right border is at x = 2.8125: 2.9 is outside, and 2.9 - 0.2 = 2.7 is inside. The
// margin cases sit at viewport x 0.9995 and 0.998, on either side of 0.999.
TEST_F(ToolsCameraTest, VisibilityAgainstTheUpperAndRightBorders) {
    struct Case {
        const char* what;
        Vector3 position;
        float outline;
        bool visible;
    };
    const Case cases[] = {
        {"inside", {2.0f, 4.0f, 0.0f}, 0.0f, true},
        {"past the right border", {2.9f, 4.0f, 0.0f}, 0.0f, false},
        {"pulled back in by the outline", {2.9f, 4.9f, 0.0f}, 0.2f, true},
        {"the lower-left quarter mirrors the upper-right", {-2.9f, -4.9f, 0.0f}, 0.2f, true},
        {"far left counts as far right", {-3.0f, 0.0f, 0.0f}, 0.0f, false},
        {"within the 0.001 margin of the border", {0.4995f * 5.625f, 0.0f, 0.0f}, 0.0f, false},
        {"just clear of the margin", {0.498f * 5.625f, 0.0f, 0.0f}, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tools->IsVisible1(Thing(c.position)->transform(), c.outline), c.visible);
    }

    // A camera turned round (its right along -x) at (0, 0, 10): the tested x is mirrored.
    auto* turned = MakeTools<ToolsCamera>("turned", {0.0f, 0.0f, 10.0f});
    turned->transform()->SetEulerAngles({0.0f, 180.0f, 0.0f});
    turned->cameraThis()->SetOrthographicSize(5.0f);
    // The turned camera also sees the z = 0 plane at depth 10, so its borders are again 2.8125
    // from the centre. The outline must still pull towards that centre: 2.7 is inside, while 3.1
    // would stay out.
    EXPECT_FALSE(turned->IsVisible1(Thing({2.9f, 0.0f, 0.0f})->transform(), 0.0f));
    EXPECT_TRUE(turned->IsVisible1(Thing({2.9f, 0.0f, 0.0f})->transform(), 0.2f));
}

// A move is tried in full and refused if its end point passes the limit; a refusal returns the
// start unchanged and does not cut the move short at the border. From y = 4.9 a step of 0.2 would
// end at 5.1, past the top at 5. The optional limits are viewport values: 0.8 is y = 3, so 2.9 +
// 0.2 is refused, and 0.2 is y = -3, so -2.5 - 0.2 is allowed.
TEST_F(ToolsCameraTest, MovesOnlyStraightAndWithinTheLimits) {
    // A frame has to pass so that there is a frame time to size the speed by.
    engine::Engine::Step();
    const float speed = 0.2f / engine::Time::deltaTime(); // 0.2 world units this frame
    ASSERT_GT(engine::Time::deltaTime(), 0.0f);
    struct Case {
        const char* what;
        Vector3 from;
        Vector3 direction;
        std::optional<Vector4> edge;
        bool moves;
    };
    const Case cases[] = {
        {"up inside", {0.0f, 4.0f, 0.0f}, Vector3::up(), {}, true},
        {"up past the top", {0.0f, 4.9f, 0.0f}, Vector3::up(), {}, false},
        {"down past the bottom", {0.0f, -4.9f, 0.0f}, Vector3::down(), {}, false},
        {"left inside", {0.0f, 0.0f, 0.0f}, Vector3::left(), {}, true},
        {"left past the left", {-2.7f, 0.0f, 0.0f}, Vector3::left(), {}, false},
        {"right past the right", {2.7f, 0.0f, 0.0f}, Vector3::right(), {}, false},
        {"right inside", {2.5f, 0.0f, 0.0f}, Vector3::right(), {}, true},
        {"diagonal never moves", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {}, false},
        {"a longer up is not up", {0.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 0.0f}, {}, false},
        {"nearly up is up", {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f + 1e-7f, 0.0f}, {}, true},
        {"up past a lower limit", {0.0f, 2.9f, 0.0f}, Vector3::up(), Vector4(0.8f, 0.2f, 0.2f, 0.8f), false},
        {"down within a raised limit", {0.0f, -2.5f, 0.0f}, Vector3::down(), Vector4(0.8f, 0.2f, 0.2f, 0.8f), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector3 got = tools->MoveInViewport(c.from, c.direction, speed, c.edge);
        EXPECT_EQ(got, c.moves ? c.from + c.direction * 0.2f : c.from);
    }
}

TEST_F(ToolsCameraTest, ConversionsBetweenWorldAndViewport) {
    // The point lies a quarter of the view from the centre both ways: 0.25 x 5.625 = 1.40625 and
    // 0.25 x 10 = 2.5, hence viewport (0.75, 0.75). An extra depth argument replaces the point's
    // own depth, so depth 20 from z = -10 gives z = 10, and depth 4 gives z = -6.
    const Vector3 world(1.40625f, 2.5f, 0.0f);
    EXPECT_EQ(tools->WorldToView(world), Vector3(0.75f, 0.75f, 10.0f));
    EXPECT_EQ(tools->WorldToView(world, 3.0f), Vector3(0.75f, 0.75f, 3.0f));
    EXPECT_EQ(tools->ViewToWorld({0.75f, 0.75f, 10.0f}), world);
    EXPECT_EQ(tools->ViewToWorld({0.75f, 0.75f, 10.0f}, 20.0f), Vector3(1.40625f, 2.5f, 10.0f));
    EXPECT_EQ(tools->WorldToViewToWorld(world, 4.0f), Vector3(1.40625f, 2.5f, -6.0f));

    // Into another camera: the same viewport place in a size-2 view at (100, 0).
    auto* other = MakeTools<ToolsCamera>("other", {100.0f, 0.0f, 0.0f});
    // Size 2 makes a view 2.25 wide and 4 high, so the same quarter offsets become 0.5625 and 1
    // around x = 100.
    other->cameraThis()->SetOrthographicSize(2.0f);
    EXPECT_EQ(tools->WorldToCameraWorld(world, other, 5.0f), Vector3(100.5625f, 1.0f, 5.0f));

    // A perspective view: the same viewport place twice as far is twice as wide.
    auto* wide = MakeTools<ToolsCamera>("perspective", Vector3::zero());
    wide->cameraThis()->SetOrthographic(false);
    // At 90 degrees the half-height equals the depth, so (1, 1) at depth 2 is halfway out and
    // becomes (2, 2) at depth 4.
    wide->cameraThis()->SetFieldOfView(90.0f);
    EXPECT_EQ(wide->WorldToViewToWorld({1.0f, 1.0f, 2.0f}, 4.0f), Vector3(2.0f, 2.0f, 4.0f));

    // Mouse positions are fed in pixels: 540 / 720 = 0.75 and 320 / 1280 = 0.25. The step lets the
    // fed move become the current position.
    engine::Input::FeedMouseMove({540.0f, 320.0f});
    engine::Engine::Step();
    EXPECT_EQ(tools->MouseViewportPoint(), Vector2(0.75f, 0.25f));
}

TEST_F(ToolsCameraTest, LocksTheRecordedAspectAtTheEndOfTheFirstFrame) {
    auto* locked = MakeTools<ToolsCamera>("locked", Vector3::zero());
    // Setting the field alone changes nothing on the engine camera, which still reports 720 / 1280
    // until the first frame has ended.
    locked->aspect = 1.5f;
    EXPECT_FLOAT_EQ(locked->cameraThis()->aspect(), 0.5625f);
    engine::Engine::Step();
    EXPECT_FLOAT_EQ(locked->cameraThis()->aspect(), 1.5f);
    // Unrecorded (0): the camera keeps following its view rectangle.
    SetPhone(1080, 1620);
    engine::Engine::Step();
    EXPECT_FLOAT_EQ(tools->cameraThis()->aspect(), 1080.0f / 1620.0f);
}

TEST_F(ToolsCameraTest, WithoutCameraQueriesAnswerNeutrally) {
    auto* bare = GameObject::Create("bare")->AddComponent<ToolsCamera>();
    engine::Engine::Step();
    EXPECT_EQ(bare->cameraThis(), nullptr);
    EXPECT_FALSE(bare->IsVisible(bare->transform(), 0.0f));
    EXPECT_EQ(bare->IsEdge(Vector3::zero()), ToolsCamera::Edge::None);
    EXPECT_FALSE(bare->InViewport(Vector3::zero()));
    EXPECT_EQ(bare->MoveInViewport(Vector3::zero(), Vector3::up(), 1.0f), Vector3::zero());
    // Four warnings are expected over the whole test, as many as there are queries after
    // cameraThis(), so a query that turns silent or warns twice breaks the count.
    EXPECT_EQ(Count(engine::LogLevel::Warning), 4);
}

TEST_F(ToolsCameraTest, UICameraTakesTheMainCamerasViewport) {
    camera->SetIsMainCamera(true);
    camera->SetRect({0.1f, 0.0f, 0.8f, 1.0f});
    auto* ui = MakeTools<ToolsCameraWGUI>("ui", Vector3::zero());
    // The camera starts out perspective so that the switch to orthographic shows.
    ui->cameraThis()->SetOrthographic(false);
    ui->SetUICamera();
    EXPECT_EQ(ui->mainCamera.Get(), camera);
    EXPECT_EQ(ui->cameraThis()->clearFlags(), engine::CameraClearFlags::Depth);
    EXPECT_TRUE(ui->cameraThis()->orthographic());
    EXPECT_EQ(ui->cameraThis()->rect(), engine::Rect(0.1f, 0.0f, 0.8f, 1.0f));

    // Taking the mark off the fixture's camera leaves no main camera to be found, so the next
    // set-up has no picture to lie over and must not end with a depth-only clear.
    camera->SetIsMainCamera(false);
    auto* alone = MakeTools<ToolsCameraWGUI>("alone", Vector3::zero());
    alone->SetUICamera();
    EXPECT_EQ(alone->cameraThis()->clearFlags(), engine::CameraClearFlags::SolidColor) << "no main camera";
}

TEST_F(ToolsCameraTest, OverlayCameraMatchesItsParentAtItsDistance) {
    auto* parent = MakeTools<ToolsCamera>("parent", Vector3::zero());
    engine::Camera* parentCamera = parent->cameraThis();
    parentCamera->SetOrthographic(false);
    parentCamera->SetFieldOfView(60.0f);
    parentCamera->SetNearClipPlane(1.0f);
    parentCamera->SetFarClipPlane(80.0f);
    parentCamera->SetRect({0.0f, 0.25f, 1.0f, 0.5f});
    auto* overlay = MakeTools<ToolsCameraOverlay>("overlay", Vector3::zero(), parent->transform());
    overlay->SetOverlayCamera();
    const engine::Camera* own = overlay->cameraThis();
    EXPECT_EQ(own->clearFlags(), engine::CameraClearFlags::Depth);
    EXPECT_FALSE(own->orthographic());
    // The test leaves the overlay's distance as it comes. Half of the 60 degree view at distance 6
    // is 6 x tan 30 = 3.464, the orthographic size that shows the same height there; it is filled
    // in although the camera itself stays perspective like its parent.
    EXPECT_NEAR(own->orthographicSize(), 6.0f * std::tan(30.0f * engine::Mathf::Deg2Rad), 1e-4f);
    EXPECT_FLOAT_EQ(own->nearClipPlane(), 1.0f);
    EXPECT_FLOAT_EQ(own->farClipPlane(), 80.0f);
    EXPECT_EQ(own->rect(), engine::Rect(0.0f, 0.25f, 1.0f, 0.5f));

    auto* orphan = MakeTools<ToolsCameraOverlay>("orphan", Vector3::zero());
    orphan->SetOverlayCamera();
    EXPECT_TRUE(orphan->cameraThis()->orthographic()) << "no parent camera: unchanged";
}

} // namespace
