/*
 * Fills one row of the collection list from a pack's record and its theme's reward outfit, and
 * decides when the claim button may be tapped. Init looks both up by pack index, and
 * SetCollectionState then redraws the row from the records as they stand, so it can be repeated
 * after they change. A tap arrives as a message, is checked against the same conditions as the
 * button's look, and goes on to the onClickClaim callback. The row itself never writes to a
 * record.
 */
#include "screens/CollectionSceneItem.h"

#include "board_view/RiZadezadTheme.h"
#include "board_view/ThemeManager.h"
#include "data/schema/CharacterItem.h"
#include "data/schema/DataContainer.h"
#include "data/schema/List.h"
#include "data/schema/Package.h"
#include "data/schema/Root.h"
#include "engine/core/IColorTarget.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteCollection.h"
#include "engine/text/TextFormat.h"

#include <algorithm>
#include <string>

namespace {

// Shared by the reward picture before it is received and by a claim button that is not yet active.
constexpr float kDimmedAlpha = 0.4f;

Data::Package* PackAt(int index) {
    Data::Root* root = DataContainer::Data();
    if (root == nullptr || index < 0)
        return nullptr;
    const auto& packs = Data::Items(root->packages);
    return static_cast<std::size_t>(index) < packs.size() ? packs[static_cast<std::size_t>(index)].get() : nullptr;
}

// The outfit comes from the theme with the same index as the pack, not from the pack's own data,
// so the two orders must match.
Data::CharacterItem* RewardOf(int packIndex) {
    ThemeManager* themes = ThemeManager::Instance();
    RiZadezadTheme* theme = themes != nullptr ? themes->GetTheme(packIndex) : nullptr;
    return theme != nullptr ? theme->CollectionReward() : nullptr;
}

// A missing atlas or frame clears the sprite, so a row used again for another pack does not keep
// the earlier picture.
void SetFrame(engine::Sprite* sprite, const char* atlasName, const std::string& frame) {
    if (sprite == nullptr)
        return;
    const auto atlas = engine::SpriteCollection::Get(atlasName);
    if (atlas != nullptr && atlas->Find(frame) != nullptr)
        sprite->SetSprite(atlas, frame);
    else
        sprite->ClearSprite();
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get())
        o->SetActive(active);
}

} // namespace

// Ties the message sent by the claim button's tap item to this row, so the template needs no
// direct link to the method.
CollectionSceneItem::CollectionSceneItem() {
    AnswerMessage(kClaimMessage, &CollectionSceneItem::OnClickClaimMessage);
}

void CollectionSceneItem::Init(int packIndex) {
    packIndex_ = packIndex;
    targetPack_ = PackAt(packIndex);
    targetReward_ = RewardOf(packIndex);
    if (targetPack_ == nullptr) {
        engine::Log::Error("CollectionSceneItem: no pack " + std::to_string(packIndex));
        return;
    }
    if (targetReward_ == nullptr)
        engine::Log::Error("CollectionSceneItem: the theme of pack " + std::to_string(packIndex) + " names no outfit");
    if (engine::TextMesh* text = titleText.Get())
        text->SetText(targetPack_->display);
    SetCollectionState();
}

// Redraws everything from the records. Without a pack it returns at once and leaves the row as it
// is.
void CollectionSceneItem::SetCollectionState() {
    if (targetPack_ == nullptr)
        return;
    const Data::PackageRecord& record = targetPack_->record();
    for (std::size_t i = 0; i < collections.size(); ++i) {
        SetFrame(collections[i].Get(), kCollectAtlas, "c_" + std::to_string(packIndex_) + "_" + std::to_string(i));
        // A record with fewer than four counts shows 0 for the missing ones. A count of 27 is
        // capped to "20/20" with a full bar, and 7 gives "7/20" and 35 percent.
        const int count = i < record.collectCount.size() ? record.collectCount[i] : 0;
        const int shown = std::min(count, COLLECTION_ITEM_MAX);
        if (engine::TextMesh* text = countsText[i].Get())
            text->SetText(engine::TextFormat::Format("{0}/{1}", shown, COLLECTION_ITEM_MAX));
        if (qk2dProgress* bar = progressBars[i].Get())
            bar->SetPercent(static_cast<float>(shown) / COLLECTION_ITEM_MAX * 100.0f);
    }

    const bool received = HasReceivedReward();
    if (engine::Sprite* image = rewardImage.Get()) {
        if (targetReward_ != nullptr) {
            // Category 2 and name "tshirt" give "2_tshirt_s", the thumbnail form that the closet
            // leaves out of its lists.
            SetFrame(image, kOutfitAtlas, std::to_string(targetReward_->category) + "_" + targetReward_->name + "_s");
            image->SetColor({1.0f, 1.0f, 1.0f, received ? 1.0f : kDimmedAlpha});
        } else {
            image->ClearSprite();
        }
    }
    SetActive(claimBtnRoot, !received);
    SetActive(claimedRoot, received);
    if (!received)
        ActivateClaimBtn(claimBtnRoot.Get(), IsPossibleClaimReward());
    // Must follow ActivateClaimBtn, which switches the collider by claimability alone. This adds
    // the in-view condition, without which a button hidden by the list's masks would take taps.
    ApplyClaimTaps();
}

void CollectionSceneItem::SetClaimInView(bool inView) {
    claimInView_ = inView;
    ApplyClaimTaps();
}

void CollectionSceneItem::ApplyClaimTaps() {
    engine::GameObject* button = claimBtnRoot.Get();
    auto* collider = button != nullptr ? button->GetComponent<engine::BoxCollider>() : nullptr;
    if (collider != nullptr)
        collider->SetEnabled(claimInView_ && !HasReceivedReward() && IsPossibleClaimReward());
}

void CollectionSceneItem::OnClickClaimMessage(const engine::Variant& /*tapped*/) {
    OnClickClaim();
}

// False without an outfit, so such a row shows the dimmed claim button and not the claimed mark.
bool CollectionSceneItem::HasReceivedReward() const {
    return targetReward_ != nullptr && targetReward_->record().isCollected;
}

bool CollectionSceneItem::IsPossibleClaimReward() const {
    if (targetPack_ == nullptr || targetReward_ == nullptr)
        return false;
    const std::vector<int>& counts = targetPack_->record().collectCount;
    return std::all_of(counts.begin(), counts.end(), [](int count) { return count >= COLLECTION_ITEM_MAX; });
}

// Checks the state again at the moment of the tap and does not rely on the collider having been
// switched off in time.
void CollectionSceneItem::OnClickClaim() {
    if (!IsPossibleClaimReward() || HasReceivedReward())
        return;
    if (onClickClaim)
        onClickClaim(this);
}

void CollectionSceneItem::ActivateClaimBtn(engine::GameObject* object, bool active) {
    if (object == nullptr)
        return;
    if (auto* collider = object->GetComponent<engine::BoxCollider>())
        collider->SetEnabled(active);
    const float alpha = active ? 1.0f : kDimmedAlpha;
    ChangeObjectAlpha(object, alpha);
    engine::Transform* t = object->transform();
    // Goes one level down only, so a colour target nested deeper under the button would keep its
    // alpha.
    for (int i = 0; i < t->childCount(); ++i)
        ChangeObjectAlpha(t->GetChild(i)->gameObject(), alpha);
}

void CollectionSceneItem::ChangeObjectAlpha(engine::GameObject* object, float alpha) {
    if (object == nullptr)
        return;
    for (engine::IColorTarget* target : object->GetComponents<engine::IColorTarget>()) {
        // Reads the colour back first so that only the alpha changes and the tint stays.
        engine::Color color = target->GetColor();
        color.a = alpha;
        target->SetColor(color);
    }
}
