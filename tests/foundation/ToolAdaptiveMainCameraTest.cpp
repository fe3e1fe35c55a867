/*
 * Checks how the main camera's orthographic size is derived from screen shape and orientation, and
 * that the result is announced once through ADAPTIVE_CAMERA. The component normally acts in its
 * first frame; Adapt may also be called earlier by hand, and then the start must not size the
 * camera a second time. The fixture's listener collects the announced values, so a test can check
 * both their number and the camera they carry. With a toolkit camera on the same object, that one
 * is reconfigured too, as it would otherwise overwrite the size.
 */
#include "foundation/ToolAdaptiveMainCamera.h"

#include "ScreenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ToolkitCamera.h"
#include "foundation/EventManager.h"

#include <optional>
#include <vector>

using engine::GameObject;
using engine::ScreenOrientation;

namespace {

class ToolAdaptiveMainCameraTest : public foundationtest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Listen();
    }
    // Has to be called again after each EventManager::Reset, which drops the listener. The lambda
    // holds the fixture's pointer and stores only the value under the ADAPTIVE_CAMERA key.
    void Listen() {
        EventManager::AddEventListener(EventKey::ADAPTIVE_CAMERA,
                                       EventManager::Listener::Static("heard", [this](EventMessageArgs* args) {
                                           heard.push_back(args->Get("ADAPTIVE_CAMERA"));
                                       }));
    }
    std::vector<engine::Variant> heard;
};

TEST_F(ToolAdaptiveMainCameraTest, SizeFollowsOrientationAndAspect) {
    struct Case {
        const char* what;
        int width, height;
        std::optional<ScreenOrientation> orientation; // else the one the size implies
        bool adapterHeight;
        float startSize;
        float expected;
    };
    // With the width kept, the start size is multiplied by the screen's height / width over the
    // design's 16 / 9: 6.4 x 2.1667 / 1.7778 = 7.8. With adapterHeight the start size is ignored:
    // the result is 6.4, or on narrower screens whatever shows 7.2 units across, such as 7.2 x
    // 2340 / 1080 / 2 = 7.8. Landscape keeps the portrait width of 7.2 units, which leaves 4.05
    // units of height and a size of 2.025. Other orientations leave the size alone.
    const Case cases[] = {
        {"portrait 9:16, width kept", 1080, 1920, {}, false, 6.4f, 6.4f},
        {"portrait 9:19.5, width kept", 1080, 2340, {}, false, 6.4f, 7.8f},
        {"portrait 3:4, width kept", 1536, 2048, {}, false, 6.4f, 4.8f},
        {"portrait, width kept from another size", 1080, 1920, {}, false, 5.0f, 5.0f},
        {"height kept, 2:3", 1080, 1620, {}, true, 5.0f, 6.4f},
        {"height kept, exactly the design", 720, 1280, {}, true, 5.0f, 6.4f},
        {"height kept, 3:4", 1536, 2048, {}, true, 5.0f, 6.4f},
        {"narrower than the design, 9:19.5", 1080, 2340, {}, true, 5.0f, 7.8f},
        {"narrower than the design, 9:21", 1080, 2520, {}, true, 5.0f, 8.4f},
        {"landscape left", 1920, 1080, {}, false, 6.4f, 6.4f * 0.5625f * 0.5625f},
        {"landscape right ignores adapterHeight", 1920, 1080, ScreenOrientation::LandscapeRight, true, 6.4f,
         6.4f * 0.5625f * 0.5625f},
        {"upside down stays", 1080, 2340, ScreenOrientation::PortraitUpsideDown, true, 5.0f, 5.0f},
        {"automatic rotation stays", 1080, 2340, ScreenOrientation::AutoRotation, false, 5.0f, 5.0f},
        {"not reported stays", 1080, 2340, ScreenOrientation::Unknown, false, 5.0f, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine::Reset();
        EventManager::Reset();
        Listen();
        heard.clear();
        SetPhone(c.width, c.height);
        // Set after SetPhone, because the phone's size implies an orientation of its own that
        // would replace this one.
        if (c.orientation) {
            engine::Screen::SetOrientation(*c.orientation);
        }
        auto* object = GameObject::Create("Main Camera");
        auto* camera = object->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(c.startSize);
        // The flag is assigned after the component is added. That is early enough, because the
        // size is not worked out until the first frame.
        object->AddComponent<ToolAdaptiveMainCamera>()->adapterHeight = c.adapterHeight;
        EXPECT_FLOAT_EQ(camera->orthographicSize(), c.startSize) << "nothing before the start";

        engine::Engine::Step();
        EXPECT_NEAR(camera->orthographicSize(), c.expected, 1e-4f);
        // Expected in every case, including those whose orientation leaves the size alone:
        // listeners are told of the camera even when nothing was changed.
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].GetObject<engine::Camera>(), camera);

        // A second pass would show in the width-kept cases, where 7.8 would grow to about 9.5.
        engine::Engine::Step();
        EXPECT_NEAR(camera->orthographicSize(), c.expected, 1e-4f) << "acts once";
        EXPECT_EQ(heard.size(), 1u);
    }
}

// A layout sizes its camera as it builds it; the start then changes nothing more, whatever the orientation.
TEST_F(ToolAdaptiveMainCameraTest, CalledAgainItSizesFromTheSizeOfTheFirstCall) {
    struct Case {
        const char* what;
        int width, height;
        bool adapterHeight;
        float expected;
    };
    // No size is set on these cameras, so the numbers rest on a starting size of 6.4: for 3:4 that
    // is 6.4 x 0.75 = 4.8.
    const Case cases[] = {
        {"landscape", 1920, 1080, false, 6.4f * 0.5625f * 0.5625f},
        {"portrait, width kept", 1536, 2048, false, 4.8f},
        {"portrait, height kept, narrower", 1080, 2400, true, 8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine::Reset();
        SetPhone(c.width, c.height);
        auto* object = GameObject::Create("cam");
        auto* camera = object->AddComponent<engine::Camera>();
        auto* adapt = object->AddComponent<ToolAdaptiveMainCamera>();
        adapt->adapterHeight = c.adapterHeight;
        adapt->Adapt();
        // Sizing from the current value would turn 4.8 into 3.6 here. The size found at the first
        // call has to be kept and used for every later one, the start included.
        adapt->Adapt();
        EXPECT_NEAR(camera->orthographicSize(), c.expected, 1e-4f);
        engine::Engine::Step(2);
        EXPECT_NEAR(camera->orthographicSize(), c.expected, 1e-4f) << "after the start";
    }
}

// A toolkit camera sizes the camera after every late update; it is set to show the same view.
TEST_F(ToolAdaptiveMainCameraTest, AToolkitCameraOnTheObjectKeepsTheAdaptedView) {
    struct Case {
        const char* what;
        int width, height;
        engine::ToolkitAutoScale mode;
        float expected;
        float viewWidth;
    };
    // The mode follows the screen's shape: width for screens narrower than 9:16, height for all
    // others, the exact design among them. The view is twice the size in height, so 3:4 shows 12.8
    // x 0.75 = 9.6 units across.
    const Case cases[] = {
        {"9:19.5 keeps the width", 1080, 2340, engine::ToolkitAutoScale::FitWidth, 7.8f, 7.2f},
        {"the design keeps the height", 720, 1280, engine::ToolkitAutoScale::FitHeight, 6.4f, 7.2f},
        {"3:4 keeps the height", 1536, 2048, engine::ToolkitAutoScale::FitHeight, 6.4f, 9.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine::Reset();
        SetPhone(c.width, c.height);
        auto* object = GameObject::Create("cam");
        auto* camera = object->AddComponent<engine::Camera>();
        auto* toolkit = object->AddComponent<engine::ToolkitCamera>();
        // Starts from a mode that none of the cases expects, so the component must have chosen the
        // one found afterwards.
        toolkit->SetAutoScale(engine::ToolkitAutoScale::None);
        object->AddComponent<ToolAdaptiveMainCamera>()->adapterHeight = true;
        // Several frames, so that the toolkit camera has written its own size over the adapted one
        // before the two are compared.
        engine::Engine::Step(3);
        EXPECT_EQ(toolkit->autoScale(), c.mode);
        EXPECT_NEAR(camera->orthographicSize(), c.expected, 1e-4f);
        EXPECT_NEAR(toolkit->screenExtents().width, c.viewWidth, 1e-3f);
        EXPECT_NEAR(toolkit->screenExtents().height, 2.0f * c.expected, 1e-3f);
    }
}

TEST_F(ToolAdaptiveMainCameraTest, WithoutCameraItWarnsAndAnnouncesNoCamera) {
    GameObject::Create("no camera")->AddComponent<ToolAdaptiveMainCamera>();
    engine::Engine::Step();
    EXPECT_EQ(Count(engine::LogLevel::Warning), 1);
    ASSERT_EQ(heard.size(), 1u);
    // The event goes out even without a camera and carries an empty value, so listeners must be
    // ready for that.
    EXPECT_TRUE(heard[0].IsNone());
}

} // namespace
