/*
 * Binds a tile to a pack record by index, then turns the record's lock flag and the game's last
 * played pack into one of three visible roots. Init stores the index, level and record pointer
 * that later calls rely on, and UpdateItem re-reads the record through that pointer. Taps on an
 * open tile go through a thumbnail load into the level scene, while taps on a locked one pass a
 * shared check before a popup opens.
 */
#include "screens/PackageItem.h"

#include "data/schema/DataContainer.h"
#include "data/schema/GameData.h"
#include "data/schema/List.h"
#include "data/schema/Package.h"
#include "data/schema/Root.h"
#include "engine/core/GameObject.h"
#include "engine/core/Variant.h"
#include "engine/input/TapItem.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/VoDirector.h"
#include "scene_framework/VoScene.h"

#include <string>

namespace {

const std::vector<std::unique_ptr<Data::Package>>* Packages() {
    Data::Root* root = DataContainer::Data();
    return root != nullptr ? &Data::Items(root->packages) : nullptr;
}

// The negative test runs before the cast to size_t, so the default packNum of -1 gives null
// instead of a huge index. With ten packs, 0 to 9 are valid.
Data::Package* PackAt(int index) {
    const auto* packs = Packages();
    if (packs == nullptr || index < 0 || static_cast<std::size_t>(index) >= packs->size()) {
        return nullptr;
    }
    return (*packs)[static_cast<std::size_t>(index)].get();
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

} // namespace

// Binds only if packNum already names a pack; otherwise the tile stays unbound without the log
// line Init would write.
void PackageItem::Start() {
    if (PackAt(packNum) != nullptr) {
        Init(packNum);
    }
}

void PackageItem::Init(int n) {
    Data::Package* bound = PackAt(n);
    if (bound == nullptr) {
        engine::Log::Info("Init 初始化扩展关卡");
        return;
    }
    packNum = n;
    pack = bound;
    // Copied at bind time. UpdateItem does not read it again, so a changed record reaches
    // OnClickPackage through another Init.
    lastLevelNum = bound->record().lastLevelIndex;
    SetupItemByState(bound->record().isLocked);
}

void PackageItem::UpdateItem() {
    if (pack != nullptr) {
        SetupItemByState(pack->record().isLocked);
    }
}

void PackageItem::SetupItemByState(bool locked) {
    if (locked) {
        Show(lockedUIRoot, true);
        Show(unlockedUIRoot, false);
        Show(selectUnLockUIRoot, false);
        if (engine::TextMesh* stars = needStarCount.Get(); stars != nullptr && pack != nullptr) {
            stars->SetText(std::to_string(pack->needStarCount));
        }
        return;
    }
    Data::Root* root = DataContainer::Data();
    // With lastPlayedPack at 3, tile 3 shows the selected root and tile 2 the unlocked one.
    // Without game data no tile counts as selected.
    const bool selected =
        root != nullptr && root->gameData != nullptr && root->gameData->record().lastPlayedPack == packNum;
    Show(lockedUIRoot, false);
    Show(unlockedUIRoot, !selected);
    Show(selectUnLockUIRoot, selected);
    if (!selected) {
        if (engine::Sprite* image = packImage.Get(); image != nullptr && image->collection() != nullptr) {
            image->SetSprite(kPackImagePrefix + std::to_string(packNum));
        }
    }
}

void PackageItem::OnClickPackage(engine::TapItem* item) {
    if ((item != nullptr && item->isPressed()) || loadingThumbnails || PackAt(packNum) == nullptr) {
        return;
    }
    VoKWSoundHelper::Play("button_common");
    // Blocks further taps until the callback clears it, so one tile cannot start two loads at
    // once.
    loadingThumbnails = true;
    const int packIndex = packNum;
    const int level = lastLevelNum;
    // The callback holds a Ref because the tile may be gone when the load ends. The indices are
    // captured by value, so the scene change goes ahead without the tile.
    VoDirector::BuildLevelMeshDic(packIndex, [self = engine::Ref<PackageItem>(this), packIndex, level] {
        if (PackageItem* tile = self.Get()) {
            tile->loadingThumbnails = false;
        }
        VoScene::ChangeTo("LevelScene", engine::VariantArray{engine::Variant(packIndex), engine::Variant(level)});
    });
}

bool PackageItem::CanShowLockPopup(const engine::TapItem* item) const {
    if ((item != nullptr && item->isPressed()) || packNum <= 0 || VoScene::IsPopupShowing()) {
        return false;
    }
    // packNum is above 0 here, so the index is never negative. Tile 3 opens its popup only while
    // pack 2 exists and is not cleared.
    Data::Package* previous = PackAt(packNum - 1);
    return previous != nullptr && !previous->record().isCleared;
}

void PackageItem::OnClickLock(engine::TapItem* item) {
    if (!CanShowLockPopup(item)) {
        return;
    }
    VoScene::ShowPopup("UnLockTitlePopup");
}

void PackageItem::OnClickLockImage(engine::TapItem* item) {
    if (!CanShowLockPopup(item)) {
        return;
    }
    VoScene::ShowPopup("PackageLockPopup", {}, [](const engine::Variant& result) {
        if (result.Get<bool>(false)) {
            engine::Log::Info("OnCloseLockPopup OnCloseLockPopup OnCloseLockPopup");
        }
    });
}

void PackageItem::OnClickUnlockPackage(engine::TapItem* /*item*/) {
    const std::string line = " 尝试解锁物品： package_" + (pack != nullptr ? pack->id : std::string());
    for (int i = 0; i < 3; ++i) {
        engine::Log::Info(line);
    }
}
