/*
 * Exercises helpers for layout, coordinate conversion, child objects and components on small
 * scenes that each test builds for itself. The fixture resets the static screen state before and
 * after each test, because one test changes the size. It also renews the ZendaCoroutine instance,
 * so no delayed call is carried into a test. AdaptMiddle acts only after engine time has passed,
 * so its test advances the engine before looking at the layout, while the other helpers are
 * checked straight after the call.
 */
#include "foundation/ZendaExpand.h"

#include <string>
#include <vector>

#include "FoundationFixture.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Rigidbody2D.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/ZendaCoroutine.h"

using engine::GameObject;
using engine::LogLevel;
using engine::RectTransform;
using engine::Transform;

namespace {

class ZendaExpandTest : public foundationtest::FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        engine::Screen::Reset();
        ZendaCoroutine::ResetInstance();
    }
    void TearDown() override {
        engine::Screen::Reset();
        FoundationTest::TearDown();
    }
    // A parent rect at (7, 9) holding a left rect 100 wide and a right rect 60 wide.
    void BuildPair() {
        parent = GameObject::Create("pair")->AddComponent<RectTransform>();
        parent->SetAnchoredPosition({7.0f, 9.0f});
        left = GameObject::Create("left", parent->transform())->AddComponent<RectTransform>();
        left->SetSizeDelta({100.0f, 40.0f});
        right = GameObject::Create("right", parent->transform())->AddComponent<engine::Text>();
        right->rectTransform()->SetSizeDelta({60.0f, 40.0f});
    }
    // With centred pivots, the left rect at -50 spans -100 to 0 and the right one at 30 spans 0 to
    // 60. The middle of that span is -20, so the parent moves to x = (100 - 60) / 2 = 20. Its old
    // x of 7 is replaced, not added to, and its y of 9 stays.
    void ExpectCentred() const {
        EXPECT_FLOAT_EQ(left->anchoredPosition().x, -50.0f);
        EXPECT_FLOAT_EQ(left->anchoredPosition().y, 0.0f);
        EXPECT_FLOAT_EQ(right->rectTransform()->anchoredPosition().x, 30.0f);
        EXPECT_FLOAT_EQ(parent->anchoredPosition().x, 20.0f);
        EXPECT_FLOAT_EQ(parent->anchoredPosition().y, 9.0f);
    }
    RectTransform* parent = nullptr;
    RectTransform* left = nullptr;
    engine::Text* right = nullptr;
};

// Keeps the order of the input, so comparing the result checks the order of the children as well
// as their names.
std::vector<std::string> Names(const std::vector<Transform*>& transforms) {
    std::vector<std::string> names;
    for (Transform* t : transforms) {
        names.push_back(t->gameObject()->name());
    }
    return names;
}

} // namespace

TEST_F(ZendaExpandTest, IAdaptMiddleCentresThePair) {
    BuildPair();
    ZendaExpand::IAdaptMiddle(left, right->rectTransform());
    ExpectCentred();
}

TEST_F(ZendaExpandTest, AdaptMiddleWaitsATenthOfASecond) {
    BuildPair();
    ZendaExpand::AdaptMiddle(left->gameObject(), right);
    // The two advances add up to 0.11 s. The first stops short of the delay and the second passes
    // it, so neither check depends on landing exactly on 0.1 s.
    engine::Engine::Advance(0.05);
    EXPECT_FLOAT_EQ(parent->anchoredPosition().x, 7.0f);
    engine::Engine::Advance(0.06);
    ExpectCentred();

    // A left rect destroyed before the call: nothing runs.
    BuildPair();
    ZendaExpand::AdaptMiddle(left, right->rectTransform());
    engine::Destroy(left->gameObject());
    engine::Engine::Advance(0.2);
    // 0.2 s is well past the delay, so an x still at 7 means the adjustment was skipped and not
    // merely late.
    EXPECT_FLOAT_EQ(parent->anchoredPosition().x, 7.0f);
    EXPECT_EQ(Count(LogLevel::Error), 0);
}

TEST_F(ZendaExpandTest, WorldToZGUIPointMeasuresFromTheCanvasCentre) {
    // 720 x 1280 has the same proportions as the 1080 x 1920 canvas below, so the view's corner
    // falls on the canvas corner at (540, 960).
    engine::Screen::SetSize(720, 1280);
    auto* camera = GameObject::Create("cam")->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({2.0f, 3.0f, -10.0f});
    auto* canvas = GameObject::Create("canvas")->AddComponent<RectTransform>();
    canvas->SetSizeDelta({1080.0f, 1920.0f});
    const engine::Vector2 centre = ZendaExpand::WorldToZGUIPoint({2.0f, 3.0f, 0.0f}, camera, canvas);
    EXPECT_NEAR(centre.x, 0.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-3f);
    // The camera's top-right corner is half the canvas up and right.
    const engine::Vector3 corner = camera->ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
    const engine::Vector2 p = ZendaExpand::WorldToZGUIPoint(corner, camera, canvas);
    EXPECT_NEAR(p.x, 540.0f, 1e-2f);
    EXPECT_NEAR(p.y, 960.0f, 1e-2f);

    // The XZ form moves z into the y of the result: {1, 2, 3} gives y = 2 for XY and y = 3 for XZ.
    EXPECT_FLOAT_EQ(ZendaExpand::ToVector2XY({1, 2, 3}).y, 2.0f);
    EXPECT_FLOAT_EQ(ZendaExpand::ToVector2XZ({1, 2, 3}).y, 3.0f);
}

TEST_F(ZendaExpandTest, ChildrenFromATemplate) {
    GameObject* parentObj = GameObject::Create("list");
    GameObject* tessel = GameObject::Create("cell");
    // The template gets an offset and a scale that its copies must not keep: they start at
    // position 0 and scale 1 under the new parent. The collider, in contrast, must be copied.
    tessel->transform()->SetLocalPosition({4.0f, 4.0f, 0.0f});
    tessel->transform()->SetLocalScale({3.0f, 3.0f, 3.0f});
    tessel->AddComponent<engine::BoxCollider>();

    Transform* named = ZendaExpand::AddChildFromTessel(parentObj->transform(), tessel->transform(), "cell_1");
    Transform* unnamed = ZendaExpand::AddChildFromTessel(parentObj->transform(), tessel->transform(), "");
    ASSERT_NE(named, nullptr);
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(named->parent(), parentObj->transform());
    EXPECT_FLOAT_EQ(named->localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(named->localScale().x, 1.0f);
    EXPECT_NE(named->gameObject()->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(Names(ZendaExpand::GetChildren(parentObj->transform())),
              (std::vector<std::string>{"cell_1", "cell(Clone)"}));

    // A null template is reported in the log and answered with null, so a caller has to check the
    // result.
    EXPECT_EQ(ZendaExpand::AddChildFromTessel(parentObj->transform(), nullptr, "x"), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], (Line{LogLevel::Exception, "tessel is null"}));

    // The name is matched in part, so "_1" finds "cell_1". A null parent gives an absent optional,
    // which must be tested before it is dereferenced.
    EXPECT_EQ(Names(*ZendaExpand::GetChildsByName(parentObj->transform(), "_1")), (std::vector<std::string>{"cell_1"}));
    EXPECT_FALSE(ZendaExpand::GetChildsByName(nullptr, "cell").has_value());

    ZendaExpand::DestroyChildren(parentObj->transform());
    // The children are gone as soon as the call returns; no engine step is needed.
    EXPECT_FALSE(named->IsAlive());
    EXPECT_FALSE(unnamed->IsAlive());
}

TEST_F(ZendaExpandTest, ComponentsBelowTheObject) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root->transform());
    GameObject* b = GameObject::Create("b", a->transform());
    GameObject* off = GameObject::Create("off", root->transform());
    off->SetActive(false);
    for (GameObject* o : {root, a, b, off}) {
        o->AddComponent<engine::BoxCollider>();
    }
    // All four objects carry a collider. Leaving out the root itself and the inactive "off" gives
    // 2; asking for inactive objects too gives 3.
    EXPECT_EQ(ZendaExpand::GetComponentsInChildExceptSelf<engine::BoxCollider>(root, false).size(), 2u);
    const auto all = ZendaExpand::GetComponentsInChildExceptSelf<engine::BoxCollider>(root->transform(), true);
    ASSERT_EQ(all.size(), 3u);
    // The results go down each branch before the next one: a, then b below it, then off.
    EXPECT_EQ(all[0]->gameObject(), a);
    EXPECT_EQ(all[2]->gameObject(), off);

    EXPECT_FALSE(ZendaExpand::HasAnimation_(root));
    EXPECT_FALSE(ZendaExpand::HasRigidbody_(root));
    auto* animation = root->AddComponent<engine::Animation>();
    root->AddComponent<engine::Rigidbody2D>();
    EXPECT_TRUE(ZendaExpand::HasAnimation_(root));
    EXPECT_TRUE(ZendaExpand::HasRigidbody_(root));
    // The speed is read back per clip, so the animation needs a clip before SetSpeed_ can be
    // observed.
    animation->AddClip(std::make_shared<engine::AnimationClip>("idle", 1.0f));
    ZendaExpand::SetSpeed_(animation, 2.5f);
    EXPECT_FLOAT_EQ(animation->ClipSpeed("idle"), 2.5f);

    Transform* t = a->transform();
    t->SetLocalPosition({1, 2, 3});
    t->SetLocalEulerAngles({10, 20, 30});
    t->SetLocalScale({2, 2, 2});
    ZendaExpand::IdentityLocal(t);
    EXPECT_FLOAT_EQ(t->localPosition().z, 0.0f);
    // A unit quaternion with w = 1 has no rotation left, so this one component is enough to check
    // the reset.
    EXPECT_FLOAT_EQ(t->localRotation().w, 1.0f);
    EXPECT_FLOAT_EQ(t->localScale().x, 1.0f);
}
