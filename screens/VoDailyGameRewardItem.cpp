/*
 * Fills one prize slot from a daily pack, draws it as locked, ready or taken, and pays it out
 * after a rewarded video. Init copies the slot's kind and amount into the fields, then SetDayText
 * and SetUI draw from them. Whether the prize is taken or earned is not stored here: both are read
 * from the pack at each call, so SetUI can be run again whenever the pack changes. OnClickClaim
 * only hands a callback to the advertisement loader; that callback marks the prize, pays it and
 * redraws the slot.
 */
#include "screens/VoDailyGameRewardItem.h"

#include "data/Wallet.h"
#include "data/schema/CharacterItem.h"
#include "data/schema/DailyPack.h"
#include "data/schema/DataContainer.h"
#include "data/schema/List.h"
#include "economy/VoCoinManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteCollection.h"
#include "engine/storage/SaveScope.h"
#include "foundation/VoKWSoundHelper.h"
#include "game_helpers/CommonFunc.h"
#include "platform/VAZizAdLoadRewarded.h"
#include "screens/Closet.h"

#include <algorithm>

namespace {

// The picture, the amount and the claim button share this alpha while the prize cannot be claimed
// yet.
constexpr float kDimmed = 0.4f;

// The kind is also the end of the sprite name ("icon_props_bomb") and the key given to the wallet,
// so a new booster needs all three to agree.
bool IsBooster(const std::string& kind) {
    return kind == "hint" || kind == "shuffle" || kind == "bomb" || kind == "timer";
}

// Scales the picture to the largest size that fits the box whole, keeping its shape, and puts it at `centre`.
void FitPicture(engine::Sprite* image, engine::Vector2 box, engine::Vector3 centre) {
    const engine::Vector2 size = image->size();
    // The smaller ratio wins: a 2 by 1 picture in a 0.8 by 0.56 box gets min(0.4, 0.56) = 0.4 and
    // becomes 0.8 by 0.4. A picture without a size keeps scale 1, which avoids a division by zero.
    const float scale = size.x > 0.0f && size.y > 0.0f ? std::min(box.x / size.x, box.y / size.y) : 1.0f;
    image->transform()->SetLocalScale({scale, scale, 1.0f});
    image->transform()->SetLocalPosition(centre);
}

// Switches the whole game object of the component, not the component alone. A reference left empty
// in the scene is passed over.
void Show(engine::Component* component, bool shown) {
    if (component != nullptr) {
        component->gameObject()->SetActive(shown);
    }
}

void Show(engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

} // namespace

int VoDailyGameRewardItem::ClaimThreshold(int slot) {
    // SetDayText spells out the same three numbers, so a change here must be made there too.
    switch (slot) {
    case 0:
        return 10;
    case 1:
        return 14;
    case 2:
        return 17;
    default:
        return 0;
    }
}

void VoDailyGameRewardItem::Init(Data::DailyPack* pack, int slotIndex) {
    targetPack = pack;
    index = slotIndex;
    // The same slot object is filled again for each page, so what the previous month left is
    // cleared before anything is read.
    type.clear();
    amount = 0;
    rewardCloth = nullptr;
    if (pack != nullptr && slotIndex >= 0) {
        // Kinds and amounts are two lists matched by position. Each is checked against its own
        // length, so a short amount list leaves the amount at 0 while the kind still stands.
        const auto& types = Data::Items(pack->rewardTypes);
        const auto& amounts = Data::Items(pack->rewardAmounts);
        const auto slot = static_cast<std::size_t>(slotIndex);
        if (slot < types.size()) {
            type = types[slot];
        }
        if (slot < amounts.size()) {
            amount = amounts[slot];
        }
    }
    if (type == "cloth") {
        if (const Data::Root* root = DataContainer::Data()) {
            // For an outfit the amount is a packed number, not a quantity: 312 looks up the pair 3
            // and 12.
            rewardCloth = root->GetCharacterItemWithNumber(amount / 100, amount % 100);
        }
        if (rewardCloth == nullptr) {
            engine::Log::Error("VoDailyGameRewardItem.Init : no outfit " + std::to_string(amount) + " for slot " +
                               std::to_string(index));
        }
    }
    SetDayText();
    // Comes last because the claim check inside it needs both the kind and the outfit found above.
    SetUI();
}

void VoDailyGameRewardItem::SetDayText() {
    engine::TextMesh* text = dayText.Get();
    if (text == nullptr) {
        return;
    }
    switch (index) {
    case 0:
        text->SetText("10DAYS");
        break;
    case 1:
        text->SetText("14DAYS");
        break;
    case 2:
        text->SetText("17DAYS");
        break;
    default:
        break;
    }
}

void VoDailyGameRewardItem::SetUI() {
    const bool received = HasReceivedReward();
    Show(stateImage.Get(), received);
    // The outfit branch below hides the amount again, so this line has to run before it.
    Show(rewardAmount.Get(), !received);

    engine::Sprite* image = rewardImage.Get();
    engine::TextMesh* amountText = rewardAmount.Get();
    if (type == "coin" || IsBooster(type)) {
        if (image != nullptr) {
            const bool coin = type == "coin";
            // The sprite is set before FitPicture runs, because the scale is worked out from the
            // size of the picture being shown.
            image->SetSprite(engine::SpriteCollection::Get("atlases/economy"),
                             coin ? std::string("icon_top_coin") : "icon_props_" + type);
            FitPicture(image, pictureBox, pictureBesideAmount);
        }
        if (amountText != nullptr) {
            amountText->SetText("x" + std::to_string(amount));
        }
    } else if (type == "cloth") {
        Show(amountText, false);
        // The outfit's thumbnail from the dress-up atlas.
        if (image != nullptr && rewardCloth != nullptr) {
            image->SetSprite(engine::SpriteCollection::Get(Closet::kAtlas),
                             std::to_string(rewardCloth->category) + "_" + rewardCloth->name + "_s");
            FitPicture(image, pictureBox, pictureAlone);
        }
    }

    const bool claimable = IsPossibleClaimReward();
    // A taken prize stays at full strength even when the claim check says no, as it does for an
    // outfit that was not found.
    const float alpha = received || claimable ? 1.0f : kDimmed;
    ChangeObjectAlpha(image, alpha);
    ChangeObjectAlpha(amountText, alpha);

    Show(claimBtnRoot.Get(), !received);
    Show(claimedRoot.Get(), received);
    if (!received) {
        ActivateClaimBtn(claimBtnRoot.Get(), claimable);
    }
}

bool VoDailyGameRewardItem::HasReceivedReward() const {
    if (targetPack == nullptr || index < 0) {
        return false;
    }
    const auto& flags = targetPack->record().isRewardReceived;
    // A flag list too short for this slot counts as not taken.
    return static_cast<std::size_t>(index) < flags.size() && flags[static_cast<std::size_t>(index)];
}

// Does not look at whether the prize was already taken; callers combine it with HasReceivedReward.
// Slot 1 is refused at 13 cleared levels and allowed at 14.
bool VoDailyGameRewardItem::IsPossibleClaimReward() const {
    if (targetPack == nullptr || IsBrokenCloth()) {
        return false;
    }
    return targetPack->ClearedLevelCount() >= ClaimThreshold(index);
}

void VoDailyGameRewardItem::ActivateClaimBtn(engine::GameObject* object, bool activate) {
    if (object == nullptr) {
        return;
    }
    if (engine::BoxCollider* collider = object->GetComponent<engine::BoxCollider>()) {
        collider->SetEnabled(activate);
    }
    const float alpha = activate ? 1.0f : kDimmed;
    ChangeObjectAlpha(CommonFunc::FindColoredObject(object), alpha);
    engine::Transform* transform = object->transform();
    for (int i = 0; i < transform->childCount(); ++i) {
        ChangeObjectAlpha(CommonFunc::FindColoredObject(transform->GetChild(i)->gameObject()), alpha);
    }
}

void VoDailyGameRewardItem::ChangeObjectAlpha(engine::IColorTarget* target, float alpha) {
    if (target == nullptr) {
        return;
    }
    // The colour is read back first so that only the alpha changes and the tint stays.
    engine::Color color = target->GetColor();
    color.a = alpha;
    target->SetColor(color);
}

void VoDailyGameRewardItem::OnClickClaim() {
    // Both conditions are tested again at the tap, before a video is asked for.
    if (!IsPossibleClaimReward() || HasReceivedReward()) {
        return;
    }
    VoKWSoundHelper::Play("goal_complete");
    // What is granted is fixed at the tap: a page change while the video plays sets the slot up anew.
    auto grant = [self = engine::Ref<VoDailyGameRewardItem>(this), pack = targetPack, slot = index, kind = type,
                  count = amount, cloth = rewardCloth] {
        if (pack == nullptr || slot < 0 || static_cast<std::size_t>(slot) >= pack->record().isRewardReceived.size()) {
            return;
        }
        // A video that ends after the prize was taken by another pays nothing more.
        if (pack->record().isRewardReceived[static_cast<std::size_t>(slot)]) {
            engine::Log::Warning("VoDailyGameRewardItem: the month's prize " + std::to_string(slot) +
                                 " was taken already; the video pays nothing");
            return;
        }
        // The mark that the prize was taken and the prize itself reach the disk in one commit.
        engine::SaveScope claim;
        // From here on HasReceivedReward answers true, and a second callback for this slot is
        // turned back by the check above.
        pack->record().isRewardReceived[static_cast<std::size_t>(slot)] = true;
        pack->SaveContext();
        if (kind == "coin") {
            VoCoinManager::Add(count, "");
        } else if (IsBooster(kind)) {
            Kelpwise::Wallet::Gain(kind, count);
        } else if (kind == "cloth" && cloth != nullptr) {
            // An outfit is a flag on its own record, so that record needs its own save; the amount
            // is not used as a count.
            cloth->record().isCollected = true;
            cloth->SaveContext();
        }
        // A failed commit has been told to the player; the prize stays taken in memory and goes with the next save
        // that succeeds, so the slot shows it taken either way.
        claim.Commit();
        // The slot may be gone or show another month by now. It is redrawn only if it still holds
        // the same pack; otherwise the next Init for that pack reads the mark.
        if (VoDailyGameRewardItem* item = self.Get(); item != nullptr && item->targetPack == pack) {
            item->SetUI();
        }
    };
    // Nothing is marked or paid until the loader runs the callback.
    GoogleMobAds::VAZizAdLoadRewarded::Instance().ShowMobAd(grant);
}
