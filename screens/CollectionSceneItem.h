#pragma once
// One row of the collection scene: a pack's four collectable counters (each shown up to 20 with its bar), the
// pack's title, its reward outfit and the claim button. The row reads the pack's record and the outfit's record
// each time it is refreshed; claiming is left to the callback the scene gives it.
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Variant.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "foundation/KWRecycler.h"
#include "foundation/qk2dProgress.h"

#include <array>
#include <functional>

namespace Data {
class CharacterItem;
class Package;
} // namespace Data

class CollectionSceneItem : public KWRecycler {
public:
    static constexpr const char* kPoolName = "CollectionSceneItem";
    static constexpr int COLLECTION_ITEM_MAX = 20;
    // The atlases of the counters' pictures and of the reward outfit's picture.
    static constexpr const char* kCollectAtlas = "atlases/collect";
    static constexpr const char* kOutfitAtlas = "atlases/dressup";

    // The claim button's tap item sends this to the row.
    static constexpr const char* kClaimMessage = "OnClickClaim";

    CollectionSceneItem();
    CollectionSceneItem(const CollectionSceneItem&) = default;

    // Set in the template.
    std::array<engine::Ref<engine::Sprite>, 4> collections;
    std::array<engine::Ref<engine::TextMesh>, 4> countsText;
    std::array<engine::Ref<qk2dProgress>, 4> progressBars;
    engine::Ref<engine::TextMesh> titleText;
    engine::Ref<engine::Sprite> rewardImage;
    engine::Ref<engine::GameObject> claimBtnRoot;
    engine::Ref<engine::GameObject> claimedRoot;
    engine::Ref<engine::Sprite> stateImage;

    std::function<void(CollectionSceneItem*)> onClickClaim;

    // Takes pack `packIndex` of the loaded data and its theme's reward outfit, then shows their state. A pack
    // outside the data leaves the row empty (logged); a theme naming no outfit shows no reward and keeps the claim
    // inactive (logged once per row set-up).
    void Init(int packIndex);
    void UpdateItem() { SetCollectionState(); }
    void SetCollectionState();
    // The reward outfit's record says it is owned.
    bool HasReceivedReward() const;
    // Every counter of the pack has reached 20 (and there is an outfit to claim).
    bool IsPossibleClaimReward() const;
    // The claim button's tap: the callback with this row, only while claimable and not received.
    void OnClickClaim();
    // Whether the claim button lies inside the list's visible window: outside it, where the list is masked, it
    // takes no taps.
    void SetClaimInView(bool inView);
    bool IsClaimInView() const { return claimInView_; }
    void PlayClaimEffect() {}
    void SetWingImage() {}
    void SetSubWingByIndex(int) {}

    // The box collider of `object` on or off; alpha 1 or 0.4 on the object's colour and its direct children's.
    static void ActivateClaimBtn(engine::GameObject* object, bool active);
    // Sets the alpha of every colour target on the object.
    static void ChangeObjectAlpha(engine::GameObject* object, float alpha);

    Data::Package* targetPack() const { return targetPack_; }
    Data::CharacterItem* TargetReward() const { return targetReward_; }
    int PackIndex() const { return packIndex_; }

private:
    void OnClickClaimMessage(const engine::Variant& tapped);
    // The claim button's collider: on only while it is in view, not received and claimable.
    void ApplyClaimTaps();

    bool claimInView_ = true;
    Data::Package* targetPack_ = nullptr;
    Data::CharacterItem* targetReward_ = nullptr;
    int packIndex_ = -1;
};
