// One stack for drawing and taps: canvases among the cameras at their stack depths.
#include "CanvasFixture.h"

#include "engine/core/Transform.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/TapItem.h"
#include "engine/input/TapRouter.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"

#include <memory>

namespace canvastest {
namespace {

using engine::Vector2;

constexpr int kSceneLayer = 1;
constexpr int kPopupLayer = 2;

// A scene camera (depth 0) with a tap item over the whole screen, a popup camera (depth 2) with a panel of 400 x 400
// pixels in the middle (160..560, 440..840) that takes taps, and a canvas whose button "page" covers 400..700 x
// 600..700: half on the panel, half beside it.
class CanvasStackTest : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        MakeCamera("sceneCam", 0.0f, kSceneLayer);
        MakeTapQuad("sceneBack", kSceneLayer, {7.2f, 12.8f}, {0.0f, 0.0f, 1.0f}, "scene");
        MakeCamera("popupCam", 2.0f, kPopupLayer);
        MakeTapQuad("panel", kPopupLayer, {4.0f, 4.0f}, {0.0f, 0.0f, 0.0f}, "popup");
    }

    static void MakeCamera(const std::string& name, float depth, int layer) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        auto* camera = o->AddComponent<engine::Camera>();
        camera->SetDepth(depth);
        camera->SetCullingMask(engine::Camera::LayerBit(layer));
        camera->SetClearFlags(engine::CameraClearFlags::Depth);
    }
    // A drawn square of that size in world units with a tap item that writes `tapped` to the trace on its click.
    void MakeTapQuad(const std::string& name, int layer, Vector2 size, engine::Vector3 position,
                     const std::string& tapped) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->SetLayer(layer);
        o->transform()->SetPosition(position);
        o->transform()->SetLocalScale({size.x, size.y, 1.0f});
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->positions = {{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}};
        mesh->uvs = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
        mesh->triangles = {0, 1, 2, 0, 2, 3};
        mesh->RecalculateBounds();
        o->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>());
        o->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 1.0f, 0.0f});
        auto* item = o->AddComponent<engine::TapItem>();
        item->onClick.Add(engine::Delegate<engine::TapItem*>::Static(
            tapped, [this, tapped](engine::TapItem*) { trace.push_back(tapped); }));
    }
    engine::Button* MakeButton(const std::string& name, engine::Transform* parent, engine::Rect area) {
        auto* button = MakeImage(name, parent, area)->gameObject()->AddComponent<engine::Button>();
        button->onClick.Add(Recorder(name));
        return button;
    }

    static std::vector<std::string> EntryNames(const engine::DrawList& list) {
        std::vector<std::string> names;
        for (const engine::CameraDraw& draw : list.cameras) {
            names.push_back(draw.cameraName);
        }
        return names;
    }
    static std::string TopDrawnAt(Vector2 point) {
        engine::Engine::Step();
        const engine::DrawItem* item = engine::Graphics::lastDrawList().TopItemAt(point);
        return item != nullptr ? item->objectName : "nothing";
    }
    static std::string ReachedAt(Vector2 point) {
        const engine::GameObject* object = engine::TapRouter::ReachAt(point).object;
        return object != nullptr ? object->name() : "nothing";
    }
    // What a tap there clicks.
    std::string Tapped(Vector2 point) {
        trace.clear();
        TapAt(point);
        return trace.size() == 1 ? trace.front() : "clicks: " + std::to_string(trace.size());
    }
};

TEST_F(CanvasStackTest, ACanvasBelowAPopupCameraNeitherDrawsOverItNorTakesItsTap) {
    const Vector2 onPanel{450, 650};
    const Vector2 besidePanel{650, 650};
    struct Case {
        const char* name;
        float stackDepth;
        Strings entries;
        const char* onPanel;     // drawn on top, reached and clicked there
        const char* besidePanel; // the same beside the panel
    };
    const float over = engine::Canvas::kOverEveryCamera;
    const std::vector<Case> cases = {
        {"over every camera: over the popup", over, {"sceneCam", "popupCam", "Canvas"}, "page", "page"},
        {"just over the popup's depth", 2.5f, {"sceneCam", "popupCam", "Canvas"}, "page", "page"},
        // A canvas lies under the cameras of its own depth.
        {"at the popup's depth: under it", 2.0f, {"sceneCam", "Canvas", "popupCam"}, "panel", "page"},
        {"between the scene and the popup", 1.0f, {"sceneCam", "Canvas", "popupCam"}, "panel", "page"},
        {"at the scene's depth: under both", 0.0f, {"Canvas", "sceneCam", "popupCam"}, "panel", "sceneBack"},
    };
    engine::Canvas* canvas = MakeCanvas();
    MakeButton("page", canvas->transform(), {400, 600, 300, 100});
    const auto clicked = [](const std::string& drawn) {
        return drawn == "panel" ? "popup" : drawn == "sceneBack" ? "scene" : drawn;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas->SetStackDepth(c.stackDepth);
        EXPECT_EQ(EntryNames(engine::Graphics::BuildDrawList()), c.entries);
        for (const auto& [point, top] : {std::pair{onPanel, c.onPanel}, std::pair{besidePanel, c.besidePanel}}) {
            SCOPED_TRACE(std::to_string(point.x) + ", " + std::to_string(point.y));
            EXPECT_EQ(TopDrawnAt(point), top);
            EXPECT_EQ(ReachedAt(point), top);
            EXPECT_EQ(Tapped(point), clicked(top));
        }
    }
    EXPECT_TRUE(errors.empty());
}

// The page framework's shape: one root canvas over every camera whose normal layer is a nested canvas stacked
// apart, under the popups, while its popup layer stays over them.
TEST_F(CanvasStackTest, ANestedCanvasThatOverridesSortingTakesItsOwnPlaceInTheStack) {
    engine::Canvas* global = MakeCanvas("Global");
    engine::RectTransform* normal = MakeRect("NormalRoot", global->transform(), {0, 0, 720, 1280});
    engine::Canvas* normalCanvas = normal->gameObject()->AddComponent<engine::Canvas>();
    normalCanvas->SetOverrideSorting(true);
    normalCanvas->SetStackDepth(2.0f);
    MakeButton("promo", normal->transform(), {400, 600, 300, 100});
    engine::RectTransform* popupLayer = MakeRect("PopupRoot", global->transform(), {0, 0, 720, 1280});
    MakeButton("tip", popupLayer->transform(), {0, 1100, 720, 100});

    const engine::DrawList list = engine::Graphics::BuildDrawList();
    EXPECT_EQ(EntryNames(list), (Strings{"sceneCam", "NormalRoot", "popupCam", "Global"}));
    EXPECT_EQ(list.ObjectNames(), (Strings{"sceneBack", "promo", "panel", "tip"}));
    // Laid out in its root canvas all the same.
    EXPECT_EQ(list.Find("promo")[0]->ScreenRect(), engine::Rect(400, 600, 300, 100));
    EXPECT_EQ(Tapped({450, 650}), "popup");
    EXPECT_EQ(Tapped({650, 650}), "promo");
    EXPECT_EQ(Tapped({360, 1150}), "tip");

    // Without the override it is part of the root canvas's tree again, over the popup.
    normalCanvas->SetOverrideSorting(false);
    EXPECT_EQ(EntryNames(engine::Graphics::BuildDrawList()), (Strings{"sceneCam", "popupCam", "Global"}));
    EXPECT_EQ(TopDrawnAt({450, 650}), "promo");
    EXPECT_EQ(Tapped({450, 650}), "promo");
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace canvastest
