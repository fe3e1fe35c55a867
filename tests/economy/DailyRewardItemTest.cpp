// A day cell's accessors: the picture name it reports is its sprite's, except for a bomb.
#include "tests/economy/EconomyPopupFixture.h"

#include "economy/DailyRewardItem.h"

namespace {

using RewardType = DailyRewardItem::RewardType;

// Adds nothing to the fixture; it only gives the suite its own name.
class DailyRewardItemTest : public economytest::EconomyPopupFixture {};

TEST_F(DailyRewardItemTest, ImageNameIsTheSpritesNameExceptTheFixedOneOfABomb) {
    auto atlas = engine::SpriteCollection::Get("atlases/economy");
    ASSERT_NE(atlas, nullptr);
    struct Case {
        RewardType type;
        const char* frame; // the cell's own sprite; null: none
        const char* imageName;
    };
    // The two bomb rows differ only in having a sprite, which shows that the type alone fixes that
    // name: "image_bomb" and no sprite both report "icon_props_bomb". The hint row shows that any
    // other type without a sprite reports an empty name.
    const Case cases[] = {
        {RewardType::COIN, "icon_top_coin", "icon_top_coin"},
        {RewardType::TIMER, "icon_props_timer", "icon_props_timer"},
        {RewardType::BOMB, "image_bomb", "icon_props_bomb"},
        {RewardType::BOMB, nullptr, "icon_props_bomb"},
        {RewardType::HINT, nullptr, ""},
    };
    for (const Case& c : cases) {
        // A new cell for each case, so that a row without a frame can't inherit the sprite of the
        // row before it.
        engine::GameObject* cell = engine::GameObject::Create("day");
        auto* day = cell->AddComponent<DailyRewardItem>();
        day->type = c.type;
        if (c.frame != nullptr) {
            auto* sprite = engine::GameObject::Create("itemImage", cell->transform())->AddComponent<engine::Sprite>();
            ASSERT_TRUE(sprite->SetSprite(atlas, c.frame));
            day->itemImage = sprite;
        }
        EXPECT_EQ(day->ImageName(), c.imageName) << (c.frame != nullptr ? c.frame : "no sprite");
    }
}

} // namespace
