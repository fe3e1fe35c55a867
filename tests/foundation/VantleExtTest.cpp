/*
 * Checks static helpers that find or make child objects and components, and that read or write a
 * member by its name. What already exists must be returned rather than made again, so the tests
 * compare pointers and counts. The by-name access must answer a default without logging, which is
 * checked on the log lines the fixture collects.
 */
#include "foundation/VantleExt.h"

#include "FoundationFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"

using engine::GameObject;
using Kelpwise::VantleExt;

namespace {

class VantleExtTest : public foundationtest::FoundationTest {};

class Marker : public engine::Behaviour {};

} // namespace

TEST_F(VantleExtTest, NamedChildrenAreFoundByPathOrMadeAtTheParentsOrigin) {
    auto* root = GameObject::Create("root");
    // The parent is moved off the origin so that a child left at the world origin would show a
    // local position of (-5, -1, 0) instead of zero.
    root->transform()->SetPosition({5.0f, 1.0f, 0.0f});
    auto* made = VantleExt::CreateVantleWithName(root, "panel");
    EXPECT_EQ(made->transform()->parent(), root->transform());
    EXPECT_EQ(made->transform()->localPosition(), engine::Vector3::zero());
    EXPECT_EQ(made->name(), "panel");

    auto* deep = VantleExt::CreateVantleWithName(made, "icon");
    EXPECT_EQ(VantleExt::GetOrCreateVantleWithName(root, "panel/icon"), deep);
    EXPECT_EQ(VantleExt::GetOrCreateVantleWithName(root, "panel"), made);
    auto* fresh = VantleExt::GetOrCreateVantleWithName(root, "badge");
    EXPECT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->transform()->parent(), root->transform());
    // The two are panel and badge: icon sits under panel, and the lookups that found something
    // added nothing.
    EXPECT_EQ(root->transform()->childCount(), 2);
}

TEST_F(VantleExtTest, ComponentsAreMadeOnDemand) {
    auto* temp = VantleExt::CreateTemporaryVantleWithComponent<Marker>();
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->name(), engine::TypeFullName<Marker>());
    ASSERT_NE(temp->gameObject()->scene(), nullptr);
    EXPECT_EQ(temp->gameObject()->scene()->name(), "DontDestroyOnLoad") << "kept across scene loads";

    auto* holder = GameObject::Create("holder");
    auto* under = VantleExt::CreateTemporaryVantleWithComponent<Marker>(holder);
    EXPECT_EQ(under->transform()->parent(), holder->transform());

    auto* first = VantleExt::GetOrCreateComponent<Marker>(holder);
    EXPECT_EQ(VantleExt::GetOrCreateComponent<Marker>(holder), first);
    EXPECT_EQ(holder->GetComponents<Marker>().size(), 1u);
    EXPECT_EQ(VantleExt::GetOrCreateComponent<Marker>(nullptr), nullptr);
}

TEST_F(VantleExtTest, MembersByNameAnswerTheDefaultWhenThereIsNone) {
    auto* sprite = GameObject::Create("s")->AddComponent<engine::Sprite>();
    VantleExt::SetPropValue(sprite, "color", engine::Color::red());
    EXPECT_EQ(sprite->color(), engine::Color::red());
    EXPECT_EQ(VantleExt::GetPropValue<engine::Color>(sprite, "color"), engine::Color::red());

    // A write to a member the sprite lacks is dropped, leaving the colour red. Reads fall back in
    // the same way for a missing member, a null object, or a type that does not match: the colour
    // asked for as an int gives 0.
    VantleExt::SetPropValue(sprite, "alpha", engine::Color::blue());
    EXPECT_EQ(sprite->color(), engine::Color::red());
    EXPECT_EQ(VantleExt::GetPropValue<engine::Color>(sprite, "alpha"), engine::Color());
    EXPECT_EQ(VantleExt::GetPropValue<int>(sprite, "color"), 0);
    EXPECT_EQ(VantleExt::GetPropValue<engine::Color>(nullptr, "color"), engine::Color());
    EXPECT_TRUE(lines.empty()) << "a member that does not exist is no error";
}
