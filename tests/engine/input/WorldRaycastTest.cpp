// The nearest collider hit by a ray in world space, apart from any camera.
#include "InputFixture.h"

#include <functional>

namespace inputtest {
namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::Ray;
using engine::TapRouter;
using engine::Vector3;

constexpr int kUnseenLayer = 9;

// Three flat boxes stacked along the depth axis at x 0 (far at z 5, mid at z 2, near at z -1, which no camera
// would see), and two equal twins at x 3, z 0.
class WorldRaycastTest : public InputTest {
protected:
    void Build() {
        engine::Engine::Reset();
        far = MakeBox("far", {0, 0, 5}, {1, 1, 0});
        mid = MakeBox("mid", {0, 0, 2}, {1, 1, 0});
        near = MakeBox("near", {0, 0, -1}, {1, 1, 0}, kUnseenLayer);
        twinA = MakeBox("twin A", {3, 0, 0}, {1, 1, 0});
        twinB = MakeBox("twin B", {3, 0, 0}, {1, 1, 0});
    }

public:
    GameObject* far = nullptr;
    GameObject* mid = nullptr;
    GameObject* near = nullptr;
    GameObject* twinA = nullptr;
    GameObject* twinB = nullptr;
};

TEST_F(WorldRaycastTest, TheNearestEnabledColliderInFrontOfTheOriginWins) {
    struct Case {
        const char* name;
        std::function<void(WorldRaycastTest&)> change;
        Ray ray;
        const char* winner; // empty: nothing
        float distance;
    };
    const auto none = [](WorldRaycastTest&) {};
    const Ray forward({0, 0, -10}, Vector3::forward());
    const Case cases[] = {
        {"the nearest, on any layer, without a camera", none, forward, "near", 9.0f},
        {"a disabled collider is passed",
         [](WorldRaycastTest& t) { t.near->GetComponent<BoxCollider>()->SetEnabled(false); }, forward, "mid", 12.0f},
        {"an inactive object is passed", [](WorldRaycastTest& t) { t.near->SetActive(false); }, forward, "mid", 12.0f},
        {"what lies behind the origin is not hit", none, Ray({0, 0, 3}, Vector3::forward()), "far", 2.0f},
        {"backwards along the depth axis", none, Ray({0, 0, 3}, Vector3::back()), "mid", 1.0f},
        {"equally near: the later one", none, Ray({3, 0, -10}, Vector3::forward()), "twin B", 10.0f},
        {"a ray past every box", none, Ray({1.5f, 0, -10}, Vector3::forward()), "", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        c.change(*this);
        float distance = -1.0f;
        BoxCollider* hit = TapRouter::Raycast(c.ray, &distance);
        if (*c.winner == '\0') {
            EXPECT_EQ(hit, nullptr);
            continue;
        }
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->gameObject()->name(), c.winner);
        EXPECT_NEAR(distance, c.distance, 1e-4f);
    }
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace inputtest
