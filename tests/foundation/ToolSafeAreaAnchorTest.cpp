/*
 * Checks an anchor that holds an object at a fixed inset from the top or bottom of a camera's
 * view, inside the safe area. Only the world y is changed, worked out from the camera's height and
 * size, the screen band at that edge and the inset. It is placed on being enabled and again in
 * later frames, so it follows a camera that changes size.
 */
#include "foundation/ToolSafeAreaAnchor.h"

#include "ScreenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class ToolSafeAreaAnchorTest : public foundationtest::ScreenTest {
protected:
    static engine::Camera* MakeCamera(float size, float y = 0.0f) {
        auto* object = GameObject::Create("cam");
        object->transform()->SetPosition({0.0f, y, -10.0f});
        auto* camera = object->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(size);
        return camera;
    }
    // On an active object the component is enabled before these fields are filled in, so the
    // placement shows after the next frame. On an inactive one they are ready before the first
    // enable.
    static ToolSafeAreaAnchor* Anchor(GameObject* object, engine::Camera* camera, AdaptDir edge, float inset) {
        auto* anchor = object->AddComponent<ToolSafeAreaAnchor>();
        anchor->camera = camera;
        anchor->edge = edge;
        anchor->inset = inset;
        return anchor;
    }
};

TEST_F(ToolSafeAreaAnchorTest, SitsInsideTheSafeAreaAtItsEdgeOfTheView) {
    struct Case {
        const char* what;
        int width, height, top, bottom;
        bool testMode;
        float cameraSize, cameraY;
        AdaptDir edge;
        float inset;
        float y; // world y after the next frame
    };
    // For the top, y is camera y + size - band - inset, and for the bottom camera y - size + band
    // + inset. Below the notch: 7.8 - 0.6 - 0.7 = 6.5. With the camera at 2: 2 - 6.4 + 0.9 = -3.5.
    // A side edge leaves even y as it was, at 1.5.
    const Case cases[] = {
        {"the design: where the design puts it", 720, 1280, 0, 0, false, 6.4f, 0.0f, AdaptDir::Top, 0.7f, 5.7f},
        {"a taller view: at its top", 1080, 2400, 0, 0, false, 8.0f, 0.0f, AdaptDir::Top, 0.7f, 7.3f},
        // 90 of 2340 pixels: 0.6 of the 15.6 units; 60 pixels: 0.4.
        {"below the notch", 1080, 2340, 90, 60, false, 7.8f, 0.0f, AdaptDir::Top, 0.7f, 6.5f},
        {"above the home bar", 1080, 2340, 90, 60, false, 7.8f, 0.0f, AdaptDir::Bottom, 1.2f, -6.2f},
        {"test mode: 0.04 of the view", 1080, 2400, 0, 0, true, 8.0f, 0.0f, AdaptDir::Top, 1.0f, 8.0f - 0.64f - 1.0f},
        {"a camera away from the origin", 720, 1280, 0, 0, false, 6.4f, 2.0f, AdaptDir::Bottom, 0.9f, -3.5f},
        {"the sides have no band", 1080, 2340, 90, 60, false, 7.8f, 0.0f, AdaptDir::Left, 0.7f, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine::Reset();
        // Screen bands and test mode are kept outside the engine's objects, so they are set afresh
        // for every case before the anchor is made.
        ScreenAdaptControl::Reset();
        SetPhone(c.width, c.height, c.top, c.bottom);
        AppConfig::SetIsTestScreenAdapt(c.testMode);
        engine::Camera* camera = MakeCamera(c.cameraSize, c.cameraY);
        GameObject* bar = GameObject::Create("bar");
        // Three different values away from zero, so that a change to x or z would be noticed.
        bar->transform()->SetPosition({1.25f, 1.5f, 3.0f});
        Anchor(bar, camera, c.edge, c.inset);
        engine::Engine::Step();
        const Vector3 p = bar->transform()->position();
        EXPECT_NEAR(p.y, c.y, 1e-4f);
        EXPECT_EQ(p.x, 1.25f);
        EXPECT_EQ(p.z, 3.0f);
    }
}

// A screen's first frame shows it in place: it is placed as soon as it is enabled, and follows its camera after.
TEST_F(ToolSafeAreaAnchorTest, PlacedWhenEnabledAndFollowsTheCamera) {
    SetPhone(1080, 2400);
    engine::Camera* camera = MakeCamera(6.4f);
    GameObject* bar = GameObject::Create("bar");
    bar->SetActive(false);
    Anchor(bar, camera, AdaptDir::Top, 1.0f);
    EXPECT_EQ(bar->transform()->position().y, 0.0f) << "nothing while inactive";
    bar->SetActive(true);
    // The view's top is at 6.4 and the inset is 1, which gives 5.4 without a frame having run. At
    // size 8 the same inset gives 7.
    EXPECT_NEAR(bar->transform()->position().y, 5.4f, 1e-4f);
    camera->SetOrthographicSize(8.0f);
    engine::Engine::Step();
    EXPECT_NEAR(bar->transform()->position().y, 7.0f, 1e-4f);
}

TEST_F(ToolSafeAreaAnchorTest, WithoutCameraItStays) {
    GameObject* bar = GameObject::Create("bar");
    bar->transform()->SetPosition({0.0f, 2.0f, 0.0f});
    // With no camera given, none is searched for and the object keeps its place.
    Anchor(bar, nullptr, AdaptDir::Top, 1.0f);
    engine::Engine::Step(2);
    EXPECT_EQ(bar->transform()->position(), Vector3(0.0f, 2.0f, 0.0f));
}

} // namespace
