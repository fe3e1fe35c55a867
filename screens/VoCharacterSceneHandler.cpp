/*
 * Runs the dress-up screen: a tab fills the grid with pooled cells, and a tap on a cell wears an
 * owned outfit, tries on a buyable one or opens a help popup. selectedItem ties the steps
 * together: the tap sets it, the purchase reads it, and a tab change or the leave rolls its outfit
 * back if it is still not owned. Ownership is read from the item's record each time, so a purchase
 * changes how the next tap is handled. Changes to owned outfits are saved at once, while one only
 * tried on is not.
 */
#include "screens/VoCharacterSceneHandler.h"

#include "data/schema/DataContainer.h"
#include "economy/VoCoinManager.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveScope.h"
#include "engine/ui/ScrollableArea.h"
#include "engine/ui/ToggleButtonGroup.h"
#include "engine/ui/ToolkitButton.h"
#include "foundation/EventManager.h"
#include "foundation/VoKWPool.h"
#include "foundation/VoKWSoundHelper.h"
#include "foundation/ZendaHelper.h"
#include "platform/FirebaseControl.h"
#include "scene_framework/VoScene.h"
#include "screens/VoCharacterItem.h"
#include "screens/VoDailyGameManager.h"
#include "screens/VoGuidePopup.h"
#include "screens/VoTobbin.h"

#include <algorithm>
#include <string_view>

namespace {

// Full sets are a category of their own, and the worn one is kept in the character record's
// setItemIndex, so SetContents looks it up separately.
constexpr int kSetCategory = 4;

// A null item counts as not owned, so callers that go on to use the item must check it for null
// themselves.
bool Owned(Data::CharacterItem* item) {
    return item != nullptr && item->record().isCollected;
}

// The analytics tag of the outfits the decorate event follows; 0 for the others.
int DecorateTag(std::string_view name) {
    constexpr std::pair<std::string_view, int> kTags[] = {
        {"cap", 1}, {"mustache", 2}, {"tshirt", 3}, {"ball", 4}, {"ghostcostume", 5}};
    for (const auto& [tagged, tag] : kTags) {
        if (tagged == name) {
            return tag;
        }
    }
    return 0;
}

// The outfits of the daily prizes the player cannot have reached yet: every daily pack's first "cloth" prize
// unless the challenge runs and the pack's month index is not above today's.
bool IsUnreachedDailyPrize(const Data::Root& root, const Data::CharacterItem& item) {
    const bool available = VoDailyGameManager::IsDailyGameAvailable();
    const int currentMonth = VoDailyGameManager::GetCurrentDailyMonth();
    const auto& packs = Data::Items(root.dailyPacks);
    for (std::size_t i = 0; i < packs.size(); ++i) {
        // With a current month of 2, packs 0 to 2 are passed over as reached and the search starts
        // at pack 3. When the daily game is not available, no pack is passed over.
        if (available && static_cast<int>(i) <= currentMonth) {
            continue;
        }
        const auto& types = Data::Items(packs[i]->rewardTypes);
        const auto& amounts = Data::Items(packs[i]->rewardAmounts);
        // Types and amounts are parallel lists; the shorter one ends the search, so a type without
        // an amount is ignored.
        for (std::size_t slot = 0; slot < types.size() && slot < amounts.size(); ++slot) {
            if (types[slot] != "cloth") {
                continue;
            }
            // For a "cloth" prize the amount is not a count but category * 100 + number: 203 means
            // category 2, number 3.
            if (amounts[slot] / 100 == item.category && amounts[slot] % 100 == item.number) {
                return true;
            }
            // Only the first "cloth" slot of a pack counts, so the search moves on to the next
            // pack even when that slot did not match.
            break;
        }
    }
    return false;
}

} // namespace

VoCharacterSceneHandler::VoCharacterSceneHandler()
    : CONTENTS_START_X(-4.0f), CONTENTS_START_Y(1.5f), CONTENTS_GAP_X(2.0f), CONTENTS_GAP_Y(2.4f) {
    AnswerMessage("DoDataExchange", &VoCharacterSceneHandler::DoDataExchange);
    AnswerMessage("OnEnterScene", &VoCharacterSceneHandler::OnEnterScene);
    AnswerMessage("OnLeaveScene", &VoCharacterSceneHandler::OnLeaveScene);
    AnswerMessage("OnEscape", &VoCharacterSceneHandler::OnEscape);
}

// Steps sent from this screen are 1 on entry, 3 after a purchase and 4 on a tab tap; step 2 comes
// from the cell itself. Once the guide is complete, or when there is none, nothing is sent.
void VoCharacterSceneHandler::GuideStep(int step) {
    const VoGuidePopup* guide = VoGuidePopup::Instance();
    if (guide != nullptr && !guide->IsGuideComplete()) {
        EventManager::DispatchEvent(EventKey::GUIDE_DEC, engine::Variant(step));
    }
}

// Takes a plain function pointer, so a lambda passed here cannot capture anything. Cells that no
// longer exist are skipped.
void VoCharacterSceneHandler::ForEachCell(void (*action)(VoCharacterItem&)) {
    for (const auto& ref : characterItems) {
        if (VoCharacterItem* cell = ref.Get()) {
            action(*cell);
        }
    }
}

void VoCharacterSceneHandler::ShowPurchaseButton(bool shown) {
    if (engine::GameObject* button = purchaseBtn.Get()) {
        button->SetActive(shown);
    }
}

void VoCharacterSceneHandler::PlayWearEffect() {
    if (engine::ParticleSystem* effect = wearItemEffect.Get()) {
        effect->Play();
    }
}

void VoCharacterSceneHandler::OnEnterScene(const engine::Variant& param) {
    if (VoTobbin* view = tobbin.Get()) {
        // Init dresses the mascot, so it runs before the grid is filled and before any outfit can
        // be tried on.
        view->Init();
        view->transform()->SetLocalScale({1.2f, 1.2f, 1.0f});
        view->transform()->SetLocalPosition({0.0f, -2.6f, -1.0f});
    }
    // Only a parameter holding an array replaces the stored one; an entry without it keeps the
    // earlier one, which OnClickBack and OnEscape hand to VoScene::Back.
    if (param.GetArray() != nullptr) {
        prevParam = param;
    }
    if (engine::GameObject* shadow = topShadow.Get()) {
        shadow->SetActive(false);
    }
    if (engine::GameObject* shadow = bottomShadow.Get()) {
        shadow->SetActive(false);
    }
    ShowPurchaseButton(false);
    // The grid is filled once per entry: by the group's report, or here when tab 0 was already selected.
    engine::ToggleButtonGroup* tabs = toggleGroup.Get();
    if (tabs != nullptr && tabs->selectedIndex() != 0) {
        tabs->SetSelectedIndex(0);
    } else {
        SetContents(0);
    }
    GuideStep(1);
}

void VoCharacterSceneHandler::OnLeaveScene() {
    if (VoCharacterItem* cell = selectedItem.Get()) {
        // An outfit only tried on is taken off, so the save keeps the saved one.
        if (VoTobbin* view = tobbin.Get(); view != nullptr && cell->Data() != nullptr && !Owned(cell->Data())) {
            view->RollBack(*cell->Data());
        }
        cell->UnSelect();
        cell->SetChecked(false);
    }
    // Cleared so that SetContents on the next entry does not roll the same outfit back again.
    selectedItem = nullptr;
    ShowPurchaseButton(false);
    if (VoTobbin* view = tobbin.Get()) {
        // Runs after the roll-back above; saving first would store the outfit that was only tried
        // on.
        view->SaveCurrentWearing();
    }
}

// Acts on the pause only, not on the resume, and only while this screen is active, so a hidden
// screen does not write the outfit.
void VoCharacterSceneHandler::OnApplicationPause(bool paused) {
    if (!paused || !isActiveAndEnabled()) {
        return;
    }
    // While an outfit is only tried on the saved one stays; the leave's roll-back saves later.
    if (VoTobbin* view = tobbin.Get(); view != nullptr && !view->WearsUnownedItem()) {
        view->SaveCurrentWearing();
    }
}

void VoCharacterSceneHandler::OnChangeTab() {
    if (engine::ToggleButtonGroup* tabs = toggleGroup.Get()) {
        // The tab's index is used directly as the category, so the order of the tabs must follow
        // the category numbers, with the full sets at index 4.
        SetContents(tabs->selectedIndex());
    }
}

void VoCharacterSceneHandler::OnClickTab() {
    VoKWSoundHelper::Play("button_common");
    GuideStep(4);
}

void VoCharacterSceneHandler::OnScroll() {
    const engine::ScrollableArea* area = scrollArea.Get();
    if (area == nullptr) {
        return;
    }
    if (engine::GameObject* shadow = topShadow.Get()) {
        // The scroll value runs from 0 at the top to 1 at the end, so each shadow is hidden only
        // when its own end is reached exactly.
        shadow->SetActive(area->value() != 0.0f);
    }
    if (engine::GameObject* shadow = bottomShadow.Get()) {
        shadow->SetActive(area->value() != 1.0f);
    }
}

void VoCharacterSceneHandler::OnClickBack(engine::ToolkitButton* button) {
    if (button != nullptr && button->isPressed()) {
        return;
    }
    VoKWSoundHelper::Play("button_common");
    VoScene::Back(prevParam);
}

void VoCharacterSceneHandler::OnEscape() {
    VoScene::Back(prevParam);
}

// Rebuilds the whole grid for one category. The old cells go back to the pool first, so they can
// be handed out again below, and the list and the selection are emptied before new cells arrive.
void VoCharacterSceneHandler::SetContents(int category) {
    for (const auto& ref : characterItems) {
        if (VoCharacterItem* cell = ref.Get()) {
            cell->ReturnToPool();
        }
    }
    characterItems.clear();
    // The selected cell may just have gone back to the pool, but its Release leaves the item set,
    // so the outfit can still be rolled back. This must come before the loop below, where Init may
    // bind the same cell to another outfit.
    if (VoCharacterItem* cell = selectedItem.Get()) {
        if (!Owned(cell->Data()) && cell->Data() != nullptr) {
            if (VoTobbin* view = tobbin.Get()) {
                view->RollBack(*cell->Data());
            }
        }
        cell->UnSelect();
    }
    selectedItem = nullptr;
    ShowPurchaseButton(false);

    Data::Root* root = DataContainer::Data();
    if (root == nullptr) {
        return;
    }
    std::vector<Data::CharacterItem*> items = root->GetCharacterItemsWithCategory(category);
    // An owned outfit (a worn one in particular) always shows.
    std::erase_if(items,
                  [root](Data::CharacterItem* item) { return !Owned(item) && IsUnreachedDailyPrize(*root, *item); });
    const int worn = category == kSetCategory ? root->character->record().setItemIndex
                                              : root->character->GetCategoryItemIndex(category);

    engine::Transform* parent = tabContent.Get() != nullptr ? tabContent->transform() : nullptr;
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* cell = VoKWPool::GetItem<VoCharacterItem>(VoCharacterItem::kPoolName, parent);
        // The position is computed from i, so an outfit without a cell leaves a gap and the others
        // keep their places.
        if (cell == nullptr) {
            continue;
        }
        if (parent != nullptr) {
            ZendaHelper::SetLayer(cell->gameObject(), parent->gameObject()->layer());
        }
        // Init clears the worn mark, so SetChecked has to follow it.
        cell->Init(category, items[i]->number);
        // The callback captures this handler; ReturnToPool drops it, so a cell waiting in the pool
        // cannot call back here.
        cell->onClickItem = [this](VoCharacterItem* tapped) { OnClickCharacterItem(tapped); };
        cell->SetChecked(Owned(items[i]) && items[i]->number == worn);
        const auto column = static_cast<float>(i % kColumns);
        const auto row = static_cast<float>(i / kColumns);
        // The first cell sits at (-4, 1.5), each further column adds 2 to x, and the second row is
        // at y 1.5 - 2.4 = -0.9.
        cell->transform()->SetLocalPosition(
            {CONTENTS_START_X + CONTENTS_GAP_X * column, CONTENTS_START_Y - CONTENTS_GAP_Y * row, -0.1f});
        cell->transform()->SetLocalScale(engine::Vector3::one());
        characterItems.emplace_back(cell);
    }

    // Rounds up, so a partly filled row counts as a full one: one outfit more than two full rows
    // gives 3 rows and a length of 3 * 2.4 = 7.2.
    const std::size_t rows = (items.size() + kColumns - 1) / kColumns;
    CalculateScrollAreaLength(CONTENTS_GAP_Y * static_cast<float>(rows));
    if (engine::GameObject* shadow = topShadow.Get()) {
        shadow->SetActive(false);
    }
    if (engine::GameObject* shadow = bottomShadow.Get()) {
        // The visible area is two rows high, so there is something below only when a third row
        // exists.
        shadow->SetActive(items.size() > 2 * kColumns);
    }
    if (engine::ScrollableArea* area = scrollArea.Get()) {
        area->SetValue(0.0f);
    }
}

void VoCharacterSceneHandler::CalculateScrollAreaLength(float length) {
    if (engine::ScrollableArea* area = scrollArea.Get()) {
        area->SetContentLength(length);
        // Two rows of 2.4 make 4.8 units; SetContents relies on the same two rows when it decides
        // on the bottom shadow.
        area->SetVisibleAreaLength(2.0f * CONTENTS_GAP_Y);
    }
}

// Splits the tap by what the player may do with the outfit: owned is worn or taken off and saved,
// buyable is tried on without saving, and the rest lead to a help popup. The mascot may be absent;
// the marks and the button are still updated then.
void VoCharacterSceneHandler::OnClickCharacterItem(VoCharacterItem* cell) {
    Data::CharacterItem* item = cell != nullptr ? cell->Data() : nullptr;
    if (item == nullptr) {
        return;
    }
    VoTobbin* view = tobbin.Get();
    if (engine::TextMesh* text = purchasePrice.Get()) {
        text->SetText(std::to_string(item->price));
    }
    if (Owned(item)) {
        VoKWSoundHelper::Play("tobbin_wear");
        ShowPurchaseButton(false);
        ForEachCell([](VoCharacterItem& c) { c.UnSelect(); });
        // The worn mark decides the direction: a tap on the outfit being worn takes it off, and a
        // tap on another owned one puts it on.
        if (cell->IsChecked) {
            if (view != nullptr) {
                view->Undress(*item);
            }
            ForEachCell([](VoCharacterItem& c) { c.SetChecked(false); });
        } else {
            PlayWearEffect();
            if (view != nullptr) {
                view->ChangeCloth(*item);
            }
            // Clearing every cell before marking the tapped one keeps a single worn mark in the
            // grid.
            ForEachCell([](VoCharacterItem& c) { c.SetChecked(false); });
            cell->SetChecked(true);
        }
        if (view != nullptr) {
            view->SaveCurrentWearing();
        }
        selectedItem = cell;
        return;
    }
    if (item->IsBuyable()) {
        VoKWSoundHelper::Play("tobbin_wear");
        PlayWearEffect();
        ForEachCell([](VoCharacterItem& c) { c.UnSelect(); });
        if (selectedItem.Get() == cell) {
            if (view != nullptr) {
                view->RollBack(*item);
            }
            ShowPurchaseButton(false);
        } else {
            cell->Select();
            if (view != nullptr) {
                view->ChangeCloth(*item);
            }
            ShowPurchaseButton(true);
        }
        selectedItem = cell;
        return;
    }
    VoKWSoundHelper::Play("button_common");
    ForEachCell([](VoCharacterItem& c) { c.UnSelect(); });
    if (view != nullptr) {
        view->RollBack(*item);
    }
    ShowPurchaseButton(false);
    // VoCharacterItem::SetItemState picks the lock by the same test, so the popup matches the lock
    // shown on the cell.
    VoScene::ShowPopup(item->IsDailyReward() ? "DailyGameHelpPopup" : "CollectionHelpPopup");
}

// Buys the selected outfit and puts it on. With too few coins the store opens instead and the
// method returns before changing anything, so the outfit stays selected and on trial.
void VoCharacterSceneHandler::OnClickPurchaseBtn() {
    VoCharacterItem* cell = selectedItem.Get();
    Data::CharacterItem* item = cell != nullptr ? cell->Data() : nullptr;
    if (item == nullptr) {
        return;
    }
    if (!VoCoinManager::HasEnoughCoin(item->price)) {
        VoKWSoundHelper::Play("button_common");
        VoScene::ShowPopup("StorePopup");
        return;
    }
    bool kept = false;
    {
        // The coins, the outfit, what the purchase's listeners record (its achievement) and the outfit worn reach
        // the disk in one commit, so a paid outfit is never lost and never left unpaid.
        engine::SaveScope purchase;
        item->record().isCollected = true;
        item->SaveContext();
        // The second argument names the purchase: an outfit called "cap" is passed as
        // "Character_cap".
        VoCoinManager::Use(item->price, "Character_" + item->name);
        engine::PreferenceStore& store = engine::PreferenceStore::Instance();
        // A missing key reads as 0, so the event is raised until a value other than 0 is stored.
        // It is raised inside the scope so that what its listeners save joins the same commit.
        if (store.GetInt(kPurchaseClothKey, 0) == 0) {
            onPurchaseCloth.Raise();
        }
        if (VoTobbin* view = tobbin.Get()) {
            view->ChangeCloth(*item);
            view->SaveCurrentWearing();
        }
        // Has to come after the last save of the purchase, since the scope ends with this block.
        kept = purchase.Commit();
    }
    // A purchase that could not be kept sounds no sale and shows no wear effect; the player has been told.
    VoKWSoundHelper::Play(kept ? "button_buy" : "button_common");
    ShowPurchaseButton(false);
    if (kept) {
        PlayWearEffect();
    }

    // SetItemState rereads each record now, so prices and locks are up to date without waiting for
    // the next Update.
    ForEachCell([](VoCharacterItem& c) {
        c.SetItemState();
        c.UnSelect();
        c.SetChecked(false);
    });
    cell->SetChecked(true);

    // For example "cap" sends 1 and "ball" sends 4, while an outfit outside the table gets 0 and
    // sends nothing.
    if (const int tag = DecorateTag(item->name); tag != 0) {
        FirebaseControl::Instance()->EventGameDecorateTag(tag);
    }
    GuideStep(3);
}
