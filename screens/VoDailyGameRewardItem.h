#pragma once
// One of the three monthly prizes of a daily pack, shown on the daily calendar's page of that month: a picture
// (coins, a booster or an outfit), its amount, the number of cleared days it needs (10, 14 or 17), and a claim
// button that shows a rewarded advertisement and grants the prize once the video has been watched. A claimed
// prize shows its stamp instead of the button. The claim is kept in the pack's record, so it survives restarts.
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"

#include <string>

namespace engine {
class GameObject;
class IColorTarget;
} // namespace engine
namespace Data {
class CharacterItem;
class DailyPack;
} // namespace Data

class VoDailyGameRewardItem : public engine::Behaviour {
public:
    VoDailyGameRewardItem() = default;
    VoDailyGameRewardItem(const VoDailyGameRewardItem&) = default;

    // The cleared levels slot `index` needs: 10, 14, 17; 0 for any other slot.
    static int ClaimThreshold(int index);

    // Takes the slot's kind and amount from the pack, finds the outfit of a "cloth" prize, writes the caption and
    // shows the slot. A "cloth" prize naming no outfit is logged and cannot be claimed.
    void Init(Data::DailyPack* pack, int slotIndex);
    void SetDayText();
    void SetUI();
    bool HasReceivedReward() const;
    bool IsPossibleClaimReward() const;
    // Enables or disables the object's box collider and sets the alpha of it and of its direct children.
    static void ActivateClaimBtn(engine::GameObject* object, bool activate);
    static void ChangeObjectAlpha(engine::IColorTarget* target, float alpha);
    void OnClickClaim();
    // Nothing plays the claim effect.
    void PlayClaimEffect() {}

    // Set in the scene.
    engine::Ref<engine::Sprite> rewardImage;
    engine::Ref<engine::TextMesh> rewardAmount;
    engine::Ref<engine::TextMesh> dayText;
    engine::Ref<engine::GameObject> claimBtnRoot;
    engine::Ref<engine::GameObject> claimedRoot;
    engine::Ref<engine::ParticleSystem> claimEffect;
    engine::Ref<engine::Sprite> stateImage;
    // Set in the scene: the box (slot units) a picture is fitted into, whole, between the caption and the claim
    // button; its centre beside the amount, and its centre for an outfit, which shows no amount.
    engine::Vector2 pictureBox{0.8f, 0.56f};
    engine::Vector3 pictureBesideAmount{-0.45f, 0.11f, -0.01f};
    engine::Vector3 pictureAlone{0.0f, 0.11f, -0.01f};

    int index = 0;
    std::string type;
    int amount = 0;
    Data::DailyPack* targetPack = nullptr;
    Data::CharacterItem* rewardCloth = nullptr;

private:
    // A "cloth" prize whose amount names no outfit: nothing to grant.
    bool IsBrokenCloth() const { return type == "cloth" && rewardCloth == nullptr; }
};
