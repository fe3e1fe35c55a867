#include "foundation/KunaiRotation.h"

#include "FoundationFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"

TEST(KunaiRotationTest, TurnsAboutItsOwnAxesByTheSpeedsTimesTheFrameTime) {
    engine::Engine::Reset();
    auto* object = engine::GameObject::Create("kunai");
    object->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto* rotation = object->AddComponent<KunaiRotation>();
    rotation->zSpeed = 90.0f;
    engine::Engine::Advance(0.1);
    engine::Engine::Advance(0.1);
    const float turned = 18.0f; // 90 degrees a second for two frames of 0.1 s
    // About its own z axis, which the x tilt has laid along the world's y axis.
    const engine::Quaternion expected =
        engine::Quaternion::Euler(90.0f, 0.0f, 0.0f) * engine::Quaternion::Euler(0.0f, 0.0f, turned);
    const engine::Vector3 probe(1.0f, 0.0f, 0.0f);
    const engine::Vector3 got = object->transform()->localRotation() * probe;
    const engine::Vector3 want = expected * probe;
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
    engine::Engine::Reset();
}
