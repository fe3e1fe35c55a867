/*
 * Builds and refreshes the list of collection rows, lets the player claim a pack's reward and
 * hands the kept parameter back on the way out. Entry sets the scroll state first, then creates
 * the rows or updates the existing ones. The rows live in collectionItems, which the refresh and
 * the claim-button check both walk; scrolling repeats that check. A claim travels from a row's
 * callback to the handler, which changes the saved pack and outfit records and then refreshes the
 * same row.
 */
#include "screens/VoCollectionSceneHandler.h"

#include "data/schema/CharacterItem.h"
#include "data/schema/DataContainer.h"
#include "data/schema/GameData.h"
#include "data/schema/List.h"
#include "data/schema/Package.h"
#include "data/schema/Root.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveScope.h"
#include "engine/ui/ScrollableArea.h"
#include "engine/ui/ToolkitButton.h"
#include "foundation/VoKWPool.h"
#include "foundation/VoKWSoundHelper.h"
#include "foundation/ZendaHelper.h"
#include "platform/FirebaseControl.h"
#include "scene_framework/VoScene.h"
#include "screens/CollectionSceneItem.h"
#include "screens/VoCollectionHelpPopupHandler.h"

VoCollectionSceneHandler::VoCollectionSceneHandler() {
    AnswerMessage("DoDataExchange", &VoCollectionSceneHandler::DoDataExchange);
    AnswerMessage("OnEnterScene", &VoCollectionSceneHandler::OnEnterScene);
    AnswerMessage("OnLeaveScene", &VoCollectionSceneHandler::OnLeaveScene);
    AnswerMessage("OnEscape", &VoCollectionSceneHandler::OnEscape);
}

void VoCollectionSceneHandler::OnEnterScene(const engine::Variant& param) {
    OnScroll();
    if (param.GetArray() != nullptr) {
        prevParam = param;
    }
    if (collectionItems.empty()) {
        SetCollectionItems();
    } else {
        UpdateCollectionItems();
    }

    Data::Root* root = DataContainer::Data();
    if (root != nullptr && root->gameData != nullptr && root->gameData->record().isFirstCollectionScene) {
        VoScene::ShowPopup(VoCollectionHelpPopupHandler::kPopupName);
        // Cleared and saved as soon as the popup has been requested, not when it closes, so
        // quitting with the help still open counts as having seen it.
        root->gameData->record().isFirstCollectionScene = false;
        root->gameData->SaveContext();
    }
}

void VoCollectionSceneHandler::SetCollectionItems() {
    Data::Root* root = DataContainer::Data();
    if (root == nullptr) {
        return;
    }
    const auto& packs = Data::Items(root->packages);
    engine::Transform* parent = collections ? collections->transform() : transform();
    float y = START_Y;
    for (std::size_t i = 0; i < packs.size(); ++i) {
        if (packs[i] == nullptr || !packs[i]->isPublished) {
            continue;
        }
        auto* item = VoKWPool::GetItem<CollectionSceneItem>(CollectionSceneItem::kPoolName, parent);
        if (item == nullptr) {
            continue;
        }
        ZendaHelper::SetLayer(item->gameObject(), gameObject()->layer());
        // The row gets the pack's index in the full list, not its place on screen. With pack 1 of
        // three unpublished, packs 0 and 2 get rows at y 8.0 and 3.5, and the second is still
        // initialised with 2. Because y moves only after a row is added, skipped packs leave no
        // gap.
        item->Init(static_cast<int>(i));
        item->onClickClaim = [this](CollectionSceneItem* row) { OnClickClaimReward(row); };
        item->transform()->SetLocalPosition({0.0f, y, -0.1f});
        collectionItems.emplace_back(item);
        y -= ITEM_Y;
    }
    if (engine::ScrollableArea* area = collectionArea.Get()) {
        area->SetContentLength(static_cast<float>(packs.size()) * ITEM_Y);
    }
    // The OnScroll call at entry ran while the list was still empty, so new rows need their first
    // visibility check here.
    UpdateClaimsInView();
}

void VoCollectionSceneHandler::UpdateCollectionItems() {
    for (const engine::Ref<CollectionSceneItem>& item : collectionItems) {
        if (CollectionSceneItem* row = item.Get()) {
            row->UpdateItem();
        }
    }
}

void VoCollectionSceneHandler::OnScroll() {
    // The value runs from 0 at the top to 1 at the end; without a scroll area it counts as 0,
    // which hides the top shadow and shows the bottom one.
    const float value = collectionArea ? collectionArea->value() : 0.0f;
    if (engine::GameObject* shadow = topShadow.Get()) {
        shadow->SetActive(value != 0.0f);
    }
    if (engine::GameObject* shadow = bottomShadow.Get()) {
        shadow->SetActive(value != 1.0f);
    }
    UpdateClaimsInView();
}

void VoCollectionSceneHandler::UpdateClaimsInView() {
    engine::ScrollableArea* area = collectionArea.Get();
    if (area == nullptr) {
        return;
    }
    const float centre = area->transform()->position().y;
    // The area's position is taken as the middle of the window. With centre 0 and a visible length
    // of 10, a button at y 4.5 reaches 4.95 and is in view, while one at 4.6 reaches 5.05 and is
    // not.
    const float half = area->visibleAreaLength() * 0.5f;
    for (const engine::Ref<CollectionSceneItem>& item : collectionItems) {
        CollectionSceneItem* row = item.Get();
        engine::GameObject* button = row != nullptr ? row->claimBtnRoot.Get() : nullptr;
        if (button == nullptr) {
            continue;
        }
        const float y = button->transform()->position().y;
        row->SetClaimInView(y + kClaimHalfHeight <= centre + half && y - kClaimHalfHeight >= centre - half);
    }
}

void VoCollectionSceneHandler::OnClickBack(engine::ToolkitButton* button) {
    if (button != nullptr && button->isPressed()) {
        return;
    }
    VoKWSoundHelper::Play("button_common");
    VoScene::Back(prevParam);
}

void VoCollectionSceneHandler::OnEscape() {
    VoScene::Back(prevParam);
}

void VoCollectionSceneHandler::OnClickHelp() {
    if (VoScene::IsPopupShowing()) {
        return;
    }
    VoKWSoundHelper::Play("button_common");
    VoScene::ShowPopup(VoCollectionHelpPopupHandler::kPopupName);
}

void VoCollectionSceneHandler::OnClickClaimReward(CollectionSceneItem* item) {
    if (item == nullptr || item->targetPack() == nullptr || item->TargetReward() == nullptr) {
        return;
    }
    // The pack's mark, the outfit and what the claim's listeners record (its achievement) reach the disk in one
    // commit, so a kill cannot keep one without the other.
    engine::SaveScope claim;
    engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    if (store.GetInt(kClaimQuestKey, 0) == 0) {
        // Listeners run before the records below are marked, so one that reads them sees the state
        // before the claim.
        onClaimReward.Raise();
    }
    item->targetPack()->record().hasRewardReceived = true;
    item->targetPack()->SaveContext();
    item->TargetReward()->record().isCollected = true;
    item->TargetReward()->SaveContext();
    // A claim that could not be kept sounds no success; the player has been told.
    VoKWSoundHelper::Play(claim.Commit() ? "goal_complete" : "button_common");
    item->UpdateItem();
    // Packs are reported counting from 1, so index 0 is sent as 1.
    FirebaseControl::Instance()->EventGameCollection(item->PackIndex() + 1);
}
