/*
 * Checks that a background sprite is stretched to fill the view of a camera announced through
 * ADAPTIVE_CAMERA. The event carries the camera, and the background reacts while it is dispatched,
 * so tests that announce by hand need no frame. It straightens the camera, moves to it and sets
 * its scale to view size over sprite size on each axis. Nothing is remembered for late listeners:
 * a background has to exist before the announcement. Without a sprite or a camera it only logs a
 * warning.
 */
#include "foundation/ToolAdaptiveBackground.h"

#include "ScreenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/Texture.h"
#include "foundation/EventManager.h"
#include "foundation/ToolAdaptiveMainCamera.h"

#include <memory>
#include <string>
#include <vector>

using engine::GameObject;
using engine::Vector3;

namespace {

// Compared as a whole line, so it has to match the logged text character for character. The same
// text serves for a missing sprite and for a missing camera.
const std::string kWarning = "TavenorWarning\uFF1AspriteRenderer为空或者camera为空";

class ToolAdaptiveBackgroundTest : public foundationtest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // A 7.2 x 12.8 world-unit frame: the design screen.
        auto texture = std::make_shared<engine::Texture>(72, 128, engine::Color32(255, 255, 255, 255));
        std::vector<engine::SpriteFrame> frames(1);
        frames[0].name = "bg";
        frames[0].width = 72;
        frames[0].height = 128;
        collection = std::make_shared<engine::SpriteCollection>(
            "bg", std::vector{engine::SpriteAtlas::Create("bg", texture, frames, 10.0f)});
    }
    GameObject* MakeBackground(bool withSprite = true) {
        auto* object = GameObject::Create("background");
        // None of the fits expected in these tests gives a scale of 3, so finding it afterwards
        // proves that the background was left alone.
        object->transform()->SetLocalScale({3.0f, 3.0f, 1.0f});
        if (withSprite) {
            EXPECT_TRUE(object->AddComponent<engine::Sprite>()->SetSprite(collection, "bg"));
        }
        object->AddComponent<ToolAdaptiveBackground>();
        return object;
    }
    static engine::Camera* MakeCamera(float size, bool orthographic = true) {
        auto* object = GameObject::Create("Main Camera");
        // Off the origin and turned by 30 degrees, so that both taking over the position and
        // resetting the rotation show up in the checks.
        object->transform()->SetPosition({1.0f, 2.0f, -10.0f});
        object->transform()->SetEulerAngles({0.0f, 0.0f, 30.0f});
        auto* camera = object->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(size);
        camera->SetOrthographic(orthographic);
        return camera;
    }
    // Stands in for the main camera's own announcement, which lets a test choose the view size and
    // projection directly.
    static void Announce(engine::Camera* camera) {
        EventManager::DispatchEvent(EventKey::ADAPTIVE_CAMERA, engine::Variant(camera));
    }
    std::shared_ptr<engine::SpriteCollection> collection;
};

TEST_F(ToolAdaptiveBackgroundTest, FillsTheCameraView) {
    struct Case {
        const char* what;
        int width, height;
        bool orthographic;
        Vector3 scale;
    };
    // The view is 12.8 units high and 12.8 x width / height wide; dividing by the 7.2 x 12.8
    // sprite gives the scale. For 1536 x 2048 that is 9.6 / 7.2 = 1.333 across and 1 down. The
    // axes are scaled separately, so the picture may be distorted. A perspective camera gives no
    // size to work from, and its view is taken as 1 x 1 unit.
    const Case cases[] = {
        {"9:16 shows the design", 1080, 1920, true, {1.0f, 1.0f, 0.0f}},
        {"9:19.5 at the design size is narrower", 1080, 2340, true, {12.8f / 2340 * 1080 / 7.2f, 1.0f, 0.0f}},
        {"3:4 is wider", 1536, 2048, true, {12.8f / 2048 * 1536 / 7.2f, 1.0f, 0.0f}},
        {"a perspective view counts as 1 x 1", 1080, 1920, false, {1.0f / 7.2f, 1.0f / 12.8f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine::Reset();
        // The event table is reset as well as the engine, so that a case is heard only by the
        // background it creates itself.
        EventManager::Reset();
        SetPhone(c.width, c.height);
        GameObject* background = MakeBackground();
        engine::Camera* camera = MakeCamera(6.4f, c.orthographic);
        Announce(camera);

        EXPECT_EQ(camera->transform()->rotation().eulerAngles(), Vector3::zero());
        // x and y come from the camera, while the depth is 10 with the camera at -10, which puts
        // the background 20 units away from it.
        EXPECT_EQ(background->transform()->localPosition(), Vector3(1.0f, 2.0f, 10.0f));
        const Vector3 scale = background->transform()->localScale();
        EXPECT_NEAR(scale.x, c.scale.x, 1e-4f);
        EXPECT_NEAR(scale.y, c.scale.y, 1e-4f);
        // The depth scale becomes exactly 0, not the 1 it started with; a change here would also
        // alter what children of the background inherit.
        EXPECT_EQ(scale.z, 0.0f);
    }
    EXPECT_EQ(Count(engine::LogLevel::Warning), 0);
}

// On a tall phone the main camera keeps the design width, and the background fills it edge to edge.
TEST_F(ToolAdaptiveBackgroundTest, FollowsTheMainCameraWhenItStarts) {
    SetPhone(1080, 2340);
    // Created before the frame in which the camera starts, because that start sends the only
    // announcement.
    GameObject* background = MakeBackground();
    engine::Camera* camera = MakeCamera(5.0f);
    camera->gameObject()->AddComponent<ToolAdaptiveMainCamera>()->adapterHeight = true;
    engine::Engine::Step();
    const Vector3 scale = background->transform()->localScale();
    // The camera goes from size 5 to 7.8, a view of 7.2 x 15.6 units. The sprite already has the
    // width, and its height is stretched by 15.6 / 12.8 = 1.21875.
    EXPECT_NEAR(scale.x, 1.0f, 1e-4f);
    EXPECT_NEAR(scale.y, 15.6f / 12.8f, 1e-4f);
}

TEST_F(ToolAdaptiveBackgroundTest, ABackgroundWokenAfterTheCameraStartedKeepsItsSize) {
    engine::Camera* camera = MakeCamera(5.0f);
    camera->gameObject()->AddComponent<ToolAdaptiveMainCamera>();
    // The announcement goes out in this frame, before the background exists. The three frames that
    // follow bring no second one, so scale and position stay as they were made.
    engine::Engine::Step();
    GameObject* late = MakeBackground();
    engine::Engine::Step(3);
    EXPECT_EQ(late->transform()->localScale(), Vector3(3.0f, 3.0f, 1.0f));
    EXPECT_EQ(late->transform()->localPosition(), Vector3::zero());
}

TEST_F(ToolAdaptiveBackgroundTest, MissingSpriteOrCameraWarnsAndChangesNothing) {
    struct Case {
        const char* what;
        bool sprite;
        bool camera;
    };
    const Case cases[] = {
        {"no sprite", false, true},
        {"no camera in the announcement", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine::Reset();
        EventManager::Reset();
        // Cleared for each case, since exactly one logged line is expected from each.
        lines.clear();
        GameObject* background = MakeBackground(c.sprite);
        engine::Camera* camera = MakeCamera(6.4f);
        if (c.camera) {
            Announce(camera);
        } else {
            // An empty value still reaches the listener, which has to test for the camera before
            // using it.
            EventManager::DispatchEvent(EventKey::ADAPTIVE_CAMERA, engine::Variant());
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], Line(engine::LogLevel::Warning, kWarning));
        EXPECT_EQ(background->transform()->localScale(), Vector3(3.0f, 3.0f, 1.0f));
        // Both parts are checked before anything is touched. In the case without a sprite the
        // camera is valid and was delivered, and still must not be straightened.
        EXPECT_NE(camera->transform()->rotation().eulerAngles(), Vector3::zero()) << "the camera stays turned";
    }
}

} // namespace
