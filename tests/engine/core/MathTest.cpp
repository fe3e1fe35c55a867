/*
 * Checks the math types on their own and then the transform hierarchy built on them. The first
 * tests call plain functions and need no engine; the transform tests use the engine fixture,
 * because they create objects and read its error list. Expected values are mostly small enough to
 * work out by hand, and vectors are compared with a tolerance.
 */
#include "CoreFixture.h"
#include "engine/core/Color32.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

#include <cmath>

using namespace engine;

namespace {

// True when no component is NaN or infinite, which is what a division by a zero scale would
// produce.
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Allows 0.001 per component, enough to absorb the float error of sines, cosines and chained
// transforms.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

} // namespace

TEST(MathTest, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    // Angles come back wrapped into 0 to 360, so -90 reads 270 and 400 reads 40. With x at 90 the
    // y and z turns share one axis and can't be told apart; the whole turn is then expected in y,
    // with z at 0.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},           {{0, 0, 90}, {0, 0, 90}},   {{0, 0, -90}, {0, 0, 270}},
        {{30, 45, 60}, {30, 45, 60}},     {{-30, 0, 0}, {330, 0, 0}}, {{0, 400, 0}, {0, 40, 0}},
        {{10, 200, 350}, {10, 200, 350}}, {{90, 30, 0}, {90, 30, 0}}, // straight down: the y turn survives the gimbal
                                                                      // case
    };
    for (const Case& c : cases) {
        Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        ExpectNear(e, c.out);
        // The angles read back must also rebuild the same rotation, even where the numbers differ,
        // as with -30 and 330.
        EXPECT_TRUE(Quaternion::Euler(e) == Quaternion::Euler(c.in));
    }
}

TEST(MathTest, RotationsAndDegenerateInputs) {
    // Fixes the turning directions: a positive z angle takes right to up, and a positive y angle
    // takes forward to right.
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    // A zero length can't be divided by, so vectors stay zero, and a zero quaternion or a zero
    // axis gives the identity instead of NaN.
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
    EXPECT_EQ(Vector2::zero().normalized(), Vector2::zero());
    EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity());
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 0, 90)), 90.0f, 1e-3f);
    // 3 and 3.000001f are different floats, so vector equality has to work with a tolerance.
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f));
    EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(MathTest, ColoursConvertWithRoundingAndClamping) {
    // Channels scale by 255 and round to nearest: 0.5 gives 127.5 and so 128, and 0.2 gives 51.
    EXPECT_EQ(Color32(Color(1.0f, 0.5f, 0.0f, 0.2f)), Color32(255, 128, 0, 51));
    // Values outside 0 to 1 are clamped before the conversion, and NaN becomes 0.
    EXPECT_EQ(Color32(Color(2.0f, -1.0f, NAN, 1.0f)), Color32(255, 0, 0, 255));
    EXPECT_EQ(Color(Color32(255, 0, 51, 255)), Color(1.0f, 0.0f, 0.2f, 1.0f));
    EXPECT_TRUE(Rect(0, 0, 10, 5).Contains({0, 0}));
    // The lower corner belongs to the rectangle but the edge at x = 10 does not; y = 2 is within
    // range, so x alone decides.
    EXPECT_FALSE(Rect(0, 0, 10, 5).Contains({10, 2}));
}

class TransformTest : public coretest::CoreTest {};

TEST_F(TransformTest, WorldPlacementThroughAChain) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a->transform());
    a->transform()->SetLocalPosition({10, 0, 0});
    a->transform()->SetLocalEulerAngles({0, 0, 90});
    a->transform()->SetLocalScale({2, 2, 2});
    b->transform()->SetLocalPosition({1, 0, 0});
    // A child point is scaled, then turned, then moved by its parent: (1,0,0) becomes (2,0,0),
    // then (0,2,0), then (10,2,0).
    ExpectNear(b->transform()->position(), {10, 2, 0});
    ExpectNear(b->transform()->right(), {0, 1, 0});
    ExpectNear(b->transform()->eulerAngles(), {0, 0, 90});
    ExpectNear(b->transform()->lossyScale(), {2, 2, 2});

    // Setting a world position runs the chain backwards: (10,4,0) less the parent's position is
    // (0,4,0), turned back (4,0,0), and halved (2,0,0).
    b->transform()->SetPosition({10, 4, 0});
    ExpectNear(b->transform()->localPosition(), {2, 0, 0});
    ExpectNear(a->transform()->InverseTransformPoint({10, 4, 0}), {2, 0, 0});
}

TEST_F(TransformTest, ReparentKeepsWorldOrLocalPlacement) {
    GameObject* p = GameObject::Create("p");
    p->transform()->SetPosition({5, 5, 0});
    p->transform()->SetLocalScale({2, 1, 1});
    GameObject* c = GameObject::Create("c");
    c->transform()->SetPosition({7, 5, 0});

    // Keeping the world placement recomputes the local one: the offset of 2 in x divided by the
    // parent's scale of 2 gives 1, and the scale becomes 1/2.
    c->transform()->SetParent(p->transform(), true);
    ExpectNear(c->transform()->position(), {7, 5, 0});
    ExpectNear(c->transform()->localPosition(), {1, 0, 0});
    ExpectNear(c->transform()->localScale(), {0.5f, 1, 1});

    // Without that flag the local values stay as they are and now count from the world origin, so
    // the object jumps to (1,0,0).
    c->transform()->SetParent(nullptr, false);
    ExpectNear(c->transform()->position(), {1, 0, 0});
    ExpectNear(c->transform()->localScale(), {0.5f, 1, 1});

    // A parent inside the object's own subtree is refused.
    c->transform()->SetParent(p->transform());
    p->transform()->SetParent(c->transform());
    EXPECT_EQ(p->transform()->parent(), nullptr);
    EXPECT_EQ(errors.size(), 1u);
}

// Whatever the local x is, a parent scale of 0 flattens it, so the requested x of 3 reads back as
// 0 while y survives. The inverse has no true answer on that axis and merely has to stay finite.
TEST_F(TransformTest, ZeroScaleAxisGivesNoNaN) {
    GameObject* p = GameObject::Create("p");
    p->transform()->SetLocalScale({0, 1, 1});
    GameObject* c = GameObject::Create("c", p->transform());
    c->transform()->SetPosition({3, 4, 0});
    EXPECT_TRUE(Finite(c->transform()->localPosition()));
    ExpectNear(c->transform()->position(), {0, 4, 0});
    GameObject* d = GameObject::Create("d");
    // Keeping a world scale of 1 under this parent would call for 1/0 on the x axis.
    d->transform()->SetParent(p->transform(), true);
    EXPECT_TRUE(Finite(d->transform()->localScale()));
    EXPECT_TRUE(Finite(p->transform()->InverseTransformPoint({1, 1, 1})));
}

// The order goes from a, b, c to b, c, a and then to c, b, a. An index past the last child gives
// null.
TEST_F(TransformTest, SiblingOrder) {
    GameObject* p = GameObject::Create("p");
    GameObject* a = GameObject::Create("a", p->transform());
    GameObject* b = GameObject::Create("b", p->transform());
    GameObject* c = GameObject::Create("c", p->transform());
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(p->transform()->GetChild(0), b->transform());
    EXPECT_EQ(p->transform()->GetChild(2), a->transform());
    c->transform()->SetSiblingIndex(0);
    EXPECT_EQ(c->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 2);
    EXPECT_EQ(p->transform()->GetChild(3), nullptr);
}
