#include "scene_framework/PopupItem.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PopupItemTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }
};

// Next takes the first follow-up's four fields (unshown) and leaves the rest of the queue on the entry.
TEST_F(PopupItemTest, NextTakesTheFirstFollowUpAndKeepsTheRest) {
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B");
    engine::GameObject* c = engine::GameObject::Create("C");
    std::string called;
    PopupItem item(a, "pa", [&called](const engine::Variant&) { called += "a"; });
    item.hasShown = true;
    PopupItem second(b, "pb", [&called](const engine::Variant&) { called += "b"; });
    second.hasShown = true; // copied as it is: a follow-up that was shown keeps the mark
    item.Append(std::move(second));
    item.Append(PopupItem(c, "pc", nullptr));
    ASSERT_TRUE(item.HasNext());

    item.Next();
    EXPECT_EQ(item.popup.Get(), b);
    EXPECT_EQ(item.param, engine::Variant("pb"));
    EXPECT_TRUE(item.hasShown);
    item.callback({});
    EXPECT_EQ(called, "b");
    ASSERT_EQ(item.queue.size(), 1u);
    EXPECT_EQ(item.queue.front().popup.Get(), c);

    item.Next();
    EXPECT_EQ(item.popup.Get(), c);
    EXPECT_FALSE(item.hasShown);
    EXPECT_FALSE(item.callback);
    EXPECT_FALSE(item.HasNext());

    PopupItem copy = PopupItem::CopyOf(PopupItem(a, 1, nullptr));
    EXPECT_EQ(copy.popup.Get(), a);
    EXPECT_FALSE(copy.HasNext());
}

} // namespace
