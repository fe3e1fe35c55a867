/*
 * Checks one outfit cell taken from the pool against the real outfit data. Init binds the cell to
 * an item by category and number, and from then on its price, lock and picture follow that item's
 * record, which the tests change directly. The second test covers the selection mark, the check
 * mark and the click callback, and what is left of them once the cell goes back to the pool. The
 * template has to be registered before a cell is taken, and the pool is cleared after each test.
 */
#include "tests/play/PlayFixture.h"

#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "foundation/VoKWPool.h"
#include "screens/CharacterSceneLayout.h"
#include "screens/VoCharacterItem.h"

#include <string>

namespace {

class VoCharacterItemTest : public playtest::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        ASSERT_NE(DataContainer::Data(), nullptr);
        RegisterCharacterItemTemplate();
        cell = VoKWPool::GetItem<VoCharacterItem>(VoCharacterItem::kPoolName);
        ASSERT_NE(cell, nullptr);
    }
    void TearDown() override {
        VoKWPool::Clear();
        PlayFixture::TearDown();
    }
    // The lookup result is dereferenced unchecked, so the name must be one in the loaded data.
    static Data::CharacterItem& Item(const char* name) {
        return *DataContainer::Data()->GetCharacterItemWithName(name);
    }
    // What the cell shows: "price" while the price shows, the lock's frame while the lock shows, the picture's
    // alpha.
    std::string Look() const {
        // Both parts empty leaves just the space and the alpha, hence " 1.0" for an owned outfit.
        // The alpha is cut to three characters: 0.4 prints as "0.400000" and becomes "0.4".
        std::string look = cell->priceRoot->activeSelf() ? "price" : "";
        if (cell->typeMark->gameObject()->activeSelf())
            look += cell->typeMark->spriteName();
        return look + " " + std::to_string(cell->image->color().a).substr(0, 3);
    }

    VoCharacterItem* cell = nullptr;
};

TEST_F(VoCharacterItemTest, TheCellShowsThePriceOrTheLockUntilTheOutfitIsOwned) {
    struct Case {
        const char* name;
        bool owned;
        const char* look;
    };
    const Case cases[] = {
        {"fedora", false, "price 1.0"},
        {"fedora", true, " 1.0"},
        {"witchhat", false, "lock_collection 0.4"},
        {"witchhat", true, " 1.0"},
        {"ribbon", false, "lock_challenge 0.4"},
        {"ribbon", true, " 1.0"},
    };
    // One cell serves all the cases, so each Init must also undo the look of the case before, such
    // as the dimmed picture of a locked hat.
    for (const Case& c : cases) {
        Data::CharacterItem& item = Item(c.name);
        item.record().isCollected = c.owned;
        cell->Init(item.category, item.number);
        EXPECT_EQ(Look(), c.look) << c.name << (c.owned ? " owned" : "");
        EXPECT_EQ(cell->image->spriteName(), "0_" + std::string(c.name) + "_s");
        EXPECT_EQ(cell->price->text(), std::to_string(item.price));
    }
    // The state follows the record every frame.
    Item("ribbon").record().isCollected = false;
    // No Init here: a frame alone has to bring the lock back after the record changed.
    Frames(1);
    EXPECT_EQ(Look(), "lock_challenge 0.4");
}

TEST_F(VoCharacterItemTest, SelectMarksOnlyAnUnownedOutfitAndTheTapNeedsACallback) {
    Data::CharacterItem& item = Item("afro");
    cell->Init(item.category, item.number);
    EXPECT_EQ(cell->Category, ItemCategory::HEAD);
    EXPECT_EQ(cell->Index, item.number);
    EXPECT_EQ(cell->Data(), &item);
    cell->Select();
    EXPECT_TRUE(cell->IsSelected);
    EXPECT_TRUE(cell->select->activeSelf());
    item.record().isCollected = true;
    // Selecting again after the record became owned must hide the mark that the first Select
    // showed.
    cell->Select();
    EXPECT_FALSE(cell->select->activeSelf());
    cell->SetChecked(true);
    EXPECT_TRUE(cell->checkMark->activeSelf());

    cell->OnClickItem(); // no callback: nothing
    int taps = 0;
    cell->onClickItem = [&taps](VoCharacterItem*) { ++taps; };
    cell->OnClickItem();
    EXPECT_EQ(taps, 1);

    // Given back: unselected and without its callback; Init shows it unchecked.
    cell->ReturnToPool();
    EXPECT_FALSE(cell->IsSelected);
    EXPECT_FALSE(cell->onClickItem);
    EXPECT_FALSE(cell->gameObject()->activeSelf());
    // The check mark set earlier was not taken off by hand, so this shows that a reused cell does
    // not start with the last user's check.
    cell->Init(item.category, item.number);
    EXPECT_FALSE(cell->IsChecked);
}

} // namespace
