/*
 * Fills a level cell from the saved data and passes on its taps. SetData looks the record up,
 * derives isOpened from it and switches the lock, gift, stars and thumbnail to match. A tap
 * arrives as a message, is checked in OnClickLevelItem against the network, isOpened and the tap
 * item, and ends in the onClickItem action with the levelNum that SetData stored.
 */
#include "screens/VoLevelItem.h"

#include "data/schema/DataContainer.h"
#include "data/schema/List.h"
#include "data/schema/Package.h"
#include "data/schema/Root.h"
#include "economy/VoGiftManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Variant.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/TapItem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "foundation/AppConfig.h"
#include "platform/PlatformControl.h"
#include "scene_framework/MsgBoxInfo.h"
#include "scene_framework/VoDirector.h"
#include "scene_framework/VoScene.h"

#include <algorithm>
#include <string>

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

// The saved record of a pack level, or null when the data has no such level.
Data::Level* FindLevel(int pack, int level) {
    // Both indices count from 0 and are checked before the casts, since a negative one would turn
    // into a huge unsigned index. The record returned stays owned by the data.
    Data::Root* root = DataContainer::Data();
    if (root == nullptr || pack < 0 || level < 0) {
        return nullptr;
    }
    const auto& packs = Data::Items(root->packages);
    if (static_cast<std::size_t>(pack) >= packs.size() || packs[static_cast<std::size_t>(pack)] == nullptr) {
        return nullptr;
    }
    const auto& levels = Data::Items(packs[static_cast<std::size_t>(pack)]->levels);
    if (static_cast<std::size_t>(level) >= levels.size()) {
        return nullptr;
    }
    return levels[static_cast<std::size_t>(level)].get();
}

} // namespace

VoLevelItem::VoLevelItem() {
    AnswerMessage(kClickMessage, &VoLevelItem::OnClickMessage);
}

void VoLevelItem::SetData(int pack, int level) {
    packNum = pack;
    levelNum = level;
    if (engine::TextMesh* text = levelIndex.Get()) {
        text->SetText(std::to_string(level + 1));
    }
    Data::Level* data = FindLevel(pack, level);
    // Outside debug builds a level without a record counts as locked. A debug build opens the
    // cell, but its stars still come from the record.
    isOpened = AppConfig::IsDebug() || (data != nullptr && data->record().isOpened);
    Show(lockedUI, !isOpened);
    Show(unlockedUI, isOpened);

    const bool giftShown = VoGiftManager::IsGiftLevel(pack, level) && !VoGiftManager::IsGiftReceived(pack, level);
    Show(giftIcon, giftShown);
    Show(giftShadow, giftShown);

    // A locked cell gives up its collider; OnClickLevelItem tests isOpened again for a click that
    // arrives all the same.
    if (engine::BoxCollider* collider = GetComponent<engine::BoxCollider>()) {
        collider->SetEnabled(isOpened);
    }
    if (engine::MeshRenderer* renderer = thumbRend.Get()) {
        renderer->SetSharedMaterial(isOpened ? normalMaterial : grayMaterial);
    }

    // A count outside 1 to 3 lights no star, so a stored 4 shows none rather than three, while 2
    // lights star1 and star2.
    const int stars = data != nullptr ? data->record().earnedStar : 0;
    const bool valid = stars >= 1 && stars <= 3;
    Show(star1, valid && stars >= 1);
    Show(star2, valid && stars >= 2);
    Show(star3, valid && stars >= 3);

    SetThumbnail(pack, level);
}

void VoLevelItem::SetThumbnail(int pack, int level) {
    engine::MeshFilter* filter = thumb.Get();
    if (filter == nullptr) {
        return;
    }
    // A refilled cell still carries the offset and scale of its former thumbnail, so both are
    // reset before the early return below.
    engine::Transform* place = filter->transform();
    place->SetLocalScale({1.0f, 1.0f, 1.0f});
    place->SetLocalPosition({0.0f, 0.0f, 0.0f});

    // The name uses the indices as they are: pack 0, level 4 looks for "lv_thumb_0_4", though its
    // label reads 5.
    const auto found = VoDirector::levelMeshes.find("lv_thumb_" + std::to_string(pack) + "_" + std::to_string(level));
    std::shared_ptr<const engine::Mesh> mesh = found != VoDirector::levelMeshes.end() ? found->second : nullptr;
    const float longest = mesh != nullptr ? std::max(mesh->bounds.size.x, mesh->bounds.size.y) : 0.0f;
    // A missing or empty mesh shows nothing; the reset above keeps it at scale 1 rather than dividing by zero.
    if (!(longest > 0.0f)) {
        filter->SetSharedMesh(nullptr);
        return;
    }
    filter->SetSharedMesh(mesh);
    const engine::MeshVec3& centre = mesh->bounds.center;
    place->SetLocalPosition({-(centre.x + 0.02f), -0.1f - centre.y, -2.5f});
    // Only ever enlarges: a longest side of 1.4 gives 2.1 / 1.4 = 1.5, while a side of 3 gives
    // 0.7, which is raised to 1.
    const float scale = std::max(kThumbBox / longest, 1.0f);
    place->SetLocalScale({scale, scale, 1.0f});
}

void VoLevelItem::OnClickMessage(const engine::Variant& item) {
    OnClickLevelItem(item.GetObject<engine::TapItem>());
}

void VoLevelItem::OnClickLevelItem(engine::TapItem* item) {
    // Comes first, so a cell without an action brings up no network message either.
    if (!onClickItem) {
        return;
    }
    if (!AppConfig::IsDebug()) {
        PlatformControl* platform = PlatformControl::Instance();
        if (platform == nullptr || !platform->IsNetConnect()) {
            VoScene::ShowPopup("MsgBoxPopup", engine::Variant::Record(MsgBoxInfo(kNetworkErrorText)));
            return;
        }
        if (!isOpened || (item != nullptr && item->isPressed())) {
            return;
        }
    }
    // Copied first: the action may refill this cell.
    const std::function<void(int)> action = onClickItem;
    action(levelNum);
}
