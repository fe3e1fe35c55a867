/*
 * Shows one outfit in a pooled cell and reports its taps. Init binds the cell to a data item, and
 * Update then rereads that item's record through SetItemState, so a purchase shows without anyone
 * telling the cell. Release drops the callback before the cell waits in the pool.
 */
#include "screens/VoCharacterItem.h"

#include "data/schema/DataContainer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Variant.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "foundation/EventManager.h"
#include "foundation/VoKWPool.h"
#include "screens/VoGuidePopup.h"

namespace {

// Name returns a reference, so its empty answer needs a string that outlives the call.
const std::string kNoName;

// The head accessory sold as the first purchase: one coin whatever the data says.
constexpr int kOneCoinCategory = 0;
constexpr int kOneCoinNumber = 1;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) {
        o->SetActive(shown);
    }
}

} // namespace

VoCharacterItem::VoCharacterItem() {
    AnswerMessage(kClickMessage, &VoCharacterItem::OnClickMessage);
}

const std::string& VoCharacterItem::Name() const {
    return item != nullptr ? item->name : kNoName;
}

// The marks are cleared first because a pooled cell may still carry them. An unknown outfit is
// logged and leaves item null, which SetItemState, Select and Name all allow for.
void VoCharacterItem::Init(int category, int number) {
    UnSelect();
    SetChecked(false);
    Category = static_cast<ItemCategory>(category);
    Index = number;
    Data::Root* root = DataContainer::Data();
    item = root != nullptr ? root->GetCharacterItemWithNumber(category, number) : nullptr;
    if (item == nullptr) {
        engine::Log::Error("VoCharacterItem.Init : no outfit " + std::to_string(category) + "/" +
                           std::to_string(number));
        return;
    }
    if (engine::Sprite* picture = image.Get()) {
        // Category 0 with the name "cap" gives the frame "0_cap_s".
        const std::string frame = std::to_string(category) + "_" + item->name + "_s";
        if (!picture->SetSprite(engine::SpriteCollection::Get(kAtlas), frame)) {
            // Without this a reused cell would go on showing its previous outfit.
            picture->ClearSprite();
        }
    }
    if (category == kOneCoinCategory && number == kOneCoinNumber) {
        // Writes to the shared data item and not just to this cell, so the purchase, which reads
        // the same item, charges 1 too.
        item->price = 1;
    }
    if (engine::TextMesh* text = price.Get()) {
        text->SetText(std::to_string(item->price));
    }
    SetItemState();
}

void VoCharacterItem::SetItemState() {
    if (item == nullptr) {
        return;
    }
    const bool owned = item->record().isCollected;
    engine::Sprite* picture = image.Get();
    // Both branches set the price, the lock and the colour, since a reused cell may come from an
    // outfit of the other kind.
    if (item->IsBuyable()) {
        Show(priceRoot, !owned);
        if (engine::Sprite* mark = typeMark.Get()) {
            mark->gameObject()->SetActive(false);
        }
        if (picture != nullptr) {
            picture->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        }
        return;
    }
    if (picture != nullptr) {
        picture->SetColor({1.0f, 1.0f, 1.0f, owned ? 1.0f : 0.4f});
    }
    Show(priceRoot, false);
    if (engine::Sprite* mark = typeMark.Get()) {
        mark->gameObject()->SetActive(!owned);
        const char* lock = item->IsDailyReward() ? "lock_challenge" : "lock_collection";
        // This runs every frame, so the sprite is set only when it differs.
        if (!owned && mark->spriteName() != lock) {
            mark->SetSprite(lock);
        }
    }
}

void VoCharacterItem::Select() {
    IsSelected = true;
    // IsSelected is set for an owned outfit too, but the try-on mark stays hidden for it.
    Show(select, item != nullptr && !item->record().isCollected);
}

void VoCharacterItem::UnSelect() {
    IsSelected = false;
    Show(select, false);
}

void VoCharacterItem::SetChecked(bool checked) {
    IsChecked = checked;
    Show(checkMark, checked);
}

void VoCharacterItem::ReturnToPool() {
    VoKWPool::Abandon(gameObject());
}

void VoCharacterItem::Release() {
    UnSelect();
    onClickItem = nullptr;
    KWRecycler::Release();
}

void VoCharacterItem::OnClickItem() {
    if (!onClickItem) {
        return;
    }
    // Nothing of the cell is used after the callback, so the callback may give the cell back to
    // the pool.
    onClickItem(this);
    const VoGuidePopup* guide = VoGuidePopup::Instance();
    if (guide != nullptr && !guide->IsGuideComplete()) {
        EventManager::DispatchEvent(EventKey::GUIDE_DEC, engine::Variant(2));
    }
}

void VoCharacterItem::OnClickMessage(const engine::Variant& /*tapped*/) {
    OnClickItem();
}
