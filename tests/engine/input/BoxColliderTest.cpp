/*
 * Checks what a box collider answers to a ray and which bounds it reports, calling the collider
 * directly with no camera or tap routing in between. A table places one box per row and compares
 * hit and distance, with the engine reset before each row. Two shorter tests cover the enabled and
 * active switches and the bounds of a turned box.
 */
#include "InputFixture.h"

#include <cmath>

namespace inputtest {
namespace {

using engine::BoxCollider;
using engine::Ray;
using engine::Vector3;

struct RayCase {
    const char* name;
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
    Vector3 size;
    Vector3 center;
    Ray ray;
    bool hit;
    // Compared only when `hit` is true; the zeros in the miss rows are filler.
    float distance;
};

// The ray starts at z = -10 and runs along +z, so a flat box at z = 2 is hit at 12, and a box 4
// deep around z = 0 at its front face, z = -2, at 8.
Ray Down(float x, float y) {
    return {{x, y, -10.0f}, Vector3::forward()};
}

class BoxColliderTest : public InputTest {};

TEST_F(BoxColliderTest, RaysHitTheTurnedScaledBox) {
    const Vector3 one = Vector3::one();
    const Vector3 flat{1, 1, 0};
    // Turned by 45 degrees, a unit box reaches 0.707 along x, so 0.65 hits, while (0.45, 0.45)
    // lies 0.636 out against a side at 0.5. A centre of 1 under scale 2 moves to x = 2 and the box
    // spans 1 to 3, so 2.9 hits. Distance is world length: the oblique ray covers 1 in x and 10 in
    // z, hence the root of 101.
    const RayCase cases[] = {
        {"flat box at its plane", {0, 0, 2}, {}, one, flat, {}, Down(0.2f, 0.3f), true, 12.0f},
        {"thick box at its front face", {}, {}, one, {2, 2, 4}, {}, Down(0, 0), true, 8.0f},
        {"minimum edge inside", {}, {}, one, flat, {}, Down(-0.5f, -0.5f), true, 10.0f},
        {"maximum edge outside", {}, {}, one, flat, {}, Down(0.5f, 0.0f), false, 0.0f},
        {"centre offset", {}, {}, one, flat, {1, 0, 0}, Down(1.2f, 0.0f), true, 10.0f},
        {"centre offset leaves the origin", {}, {}, one, flat, {1, 0, 0}, Down(0.0f, 0.0f), false, 0.0f},
        {"turned 45: along the diagonal", {}, {0, 0, 45}, one, flat, {}, Down(0.65f, 0.0f), true, 10.0f},
        {"turned 45: the old corner is out", {}, {0, 0, 45}, one, flat, {}, Down(0.45f, 0.45f), false, 0.0f},
        {"scaled: inside", {}, {}, {2, 3, 1}, flat, {}, Down(0.9f, 1.4f), true, 10.0f},
        {"scaled: outside", {}, {}, {2, 3, 1}, flat, {}, Down(1.1f, 0.0f), false, 0.0f},
        {"scaled centre moves", {}, {}, {2, 1, 1}, flat, {1, 0, 0}, Down(2.9f, 0.0f), true, 10.0f},
        {"flipped", {}, {}, {-1, 1, 1}, flat, {}, Down(0.3f, 0.0f), true, 10.0f},
        {"negative size", {}, {}, one, {-1, -1, 0}, {}, Down(0.3f, 0.3f), true, 10.0f},
        {"scaled to nothing", {}, {}, {0, 1, 1}, flat, {}, Down(0.0f, 0.0f), false, 0.0f},
        {"flat along two axes", {}, {}, one, {1, 0, 0}, {}, Down(0.0f, 0.0f), false, 0.0f},
        {"flat box seen edge-on", {}, {0, 90, 0}, one, flat, {}, Down(0.0f, 0.0f), false, 0.0f},
        {"behind the origin", {0, 0, -20}, {}, one, flat, {}, Down(0.0f, 0.0f), false, 0.0f},
        {"around the origin", {}, {}, one, {1, 1, 30}, {}, Down(0.0f, 0.0f), true, 0.0f},
        {"oblique ray", {1, 0, 0}, {}, one, flat, {}, Ray({0, 0, -10}, {0.1f, 0, 1}), true, std::sqrt(101.0f)},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        engine::GameObject* object = engine::GameObject::Create("box");
        object->transform()->SetPosition(c.position);
        object->transform()->SetEulerAngles(c.euler);
        object->transform()->SetLocalScale(c.scale);
        auto* box = object->AddComponent<BoxCollider>();
        box->SetSize(c.size);
        box->SetCenter(c.center);
        // No row expects -1, so a hit that left the distance unwritten would fail below, even in
        // the row that expects 0.
        float distance = -1.0f;
        EXPECT_EQ(box->Raycast(c.ray, &distance), c.hit);
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-4f);
        }
    }
}

TEST_F(BoxColliderTest, DisabledOrInactiveIsNeverHit) {
    engine::GameObject* object = MakeBox("box", {}, {1, 1, 0});
    auto* box = object->GetComponent<BoxCollider>();
    box->SetEnabled(false);
    EXPECT_FALSE(box->Raycast(Down(0, 0)));
    box->SetEnabled(true);
    object->SetActive(false);
    EXPECT_FALSE(box->Raycast(Down(0, 0)));
    // Hitting again after the switches are back on shows that the misses came from them and not
    // from a ray that passes the box by.
    object->SetActive(true);
    EXPECT_TRUE(box->Raycast(Down(0, 0)));
}

TEST_F(BoxColliderTest, BoundsTakeInTheTurnedBox) {
    engine::GameObject* object = MakeBox("box", {1, 2, 3}, {2, 2, 0});
    object->transform()->SetEulerAngles({0, 0, 45});
    engine::Bounds bounds = object->GetComponent<BoxCollider>()->bounds();
    EXPECT_EQ(bounds.center, Vector3(1, 2, 3));
    // A square of side 2 turned by 45 degrees spans its diagonal, 2 * 1.414 = 2.828, on both axes.
    EXPECT_NEAR(bounds.size.x, 2.0f * std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(bounds.size.y, 2.0f * std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(bounds.size.z, 0.0f, 1e-6f);
}

} // namespace
} // namespace inputtest
