#pragma once
// One pack tile of the pack map. It shows its pack in one of three looks: locked (its own locked picture with the
// padlock and the star count), unlocked, or selected (the last played pack). A tap on an unlocked or selected tile
// loads the pack's level thumbnails and then opens its level select at the level last shown; on a locked tile the
// padlock and the rest of the tile open the two lock popups.
#include "engine/core/Ref.h"
#include "foundation/KWRecycler.h"

namespace Data {
class Package;
}
namespace engine {
class GameObject;
class Sprite;
class TapItem;
class TextMesh;
} // namespace engine

class PackageItem : public KWRecycler {
public:
    static constexpr const char* kPackImagePrefix = "packImage_";

    PackageItem() = default;
    PackageItem(const PackageItem&) = default;

    // Set by the layout.
    engine::Ref<engine::Sprite> packImage;
    engine::Ref<engine::GameObject> lockedUIRoot;
    engine::Ref<engine::GameObject> unlockedUIRoot;
    engine::Ref<engine::GameObject> selectUnLockUIRoot;
    engine::Ref<engine::TextMesh> needStarCount; // may be absent

    int packNum = -1;
    int lastLevelNum = 0;
    Data::Package* pack = nullptr;

    // Binds the tile to pack `n` and shows its state; a pack the data does not have only logs and keeps the
    // binding.
    void Init(int n);
    // Shows the state again from the pack record.
    void UpdateItem();
    void SetupItemByState(bool locked);

    // The unlocked and selected looks: ignored while the tap item is held or the thumbnails still load.
    void OnClickPackage(engine::TapItem* item);
    // The locked look's body ("UnLockTitlePopup") and its padlock ("PackageLockPopup"): nothing for pack 0,
    // under a popup's show or once the previous pack is cleared.
    void OnClickLock(engine::TapItem* item);
    void OnClickLockImage(engine::TapItem* item);
    void OnClickUnlockPackage(engine::TapItem* item);

    bool IsLoadingThumbnails() const { return loadingThumbnails; }

protected:
    void Start() override;

private:
    // Whether the lock popups may open for this tile now.
    bool CanShowLockPopup(const engine::TapItem* item) const;

    bool loadingThumbnails = false;
};
