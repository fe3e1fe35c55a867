/*
 * Runs the save or load panel. The opening parameter picks a row of kLooks, which sets the title,
 * the visible buttons and the arrow. Load first asks through the confirm popup, and its answer
 * comes back to OnConfirmClosed, which re-applies the listed achievements and moves on to the
 * success popup. Later leads to the save and load popup instead. Follow-up popups are opened only
 * if this one agreed to close.
 */
#include "screens/DataSyncPopupHandler.h"

#include "data/schema/DataContainer.h"
#include "data/schema/GameData.h"
#include "data/schema/Root.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/VoScene.h"
#include "screens/ConfirmPopupHandler.h"
#include "screens/DataSyncSaveLoadPopupHandler.h"
#include "screens/VoSuccessPopupHandler.h"

#include <string>
#include <vector>

// One hook shared by all instances, empty until it is assigned.
std::function<void(int groupIndex, int index)> DataSyncPopupHandler::achieveQuest;

namespace {

// An empty reference is skipped, so a panel without that part still works.
void ShowObject(const engine::Ref<engine::GameObject>& object, bool show) {
    if (engine::GameObject* target = object.Get())
        target->SetActive(show);
}

void Clear(const engine::Ref<engine::TextMesh>& text) {
    if (engine::TextMesh* mesh = text.Get())
        mesh->SetText("");
}

} // namespace

DataSyncPopupHandler::DataSyncPopupHandler() {
    AnswerMessage("DoDataExchange", &DataSyncPopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &DataSyncPopupHandler::OnEnterPopup);
    AnswerMessage("OnDidEnterPopup", &DataSyncPopupHandler::OnDidEnterPopup);
    AnswerMessage("OnLeavePopup", &DataSyncPopupHandler::OnLeavePopup);
    AnswerMessage("OnEscape", &DataSyncPopupHandler::OnEscape);
}

void DataSyncPopupHandler::OnEnterPopup(const engine::Variant& param) {
    VoKWSoundHelper::Play("popup_in");
    // On a wrong parameter Setup is not run, so the panel keeps its earlier mode and look.
    if (!param.Is<TYPE>()) {
        engine::Log::Error("DataSyncPopupHandler.OnEnterPopup : the parameter is not a sync type");
        return;
    }
    syncType = param.Get<TYPE>();
    Setup();
}

void DataSyncPopupHandler::OnDidEnterPopup() {
    VoKWSoundHelper::Play("popup_out");
}

void DataSyncPopupHandler::OnLeavePopup() {
    // These four references are bound in Setup; before its first run they are empty and clearing
    // them does nothing.
    Clear(localTime);
    Clear(localStage);
    Clear(cloudTime);
    Clear(cloudStage);
}

void DataSyncPopupHandler::Setup() {
    for (const Look& look : kLooks) {
        if (look.type != syncType)
            continue;
        if (engine::TextMesh* text = title.Get())
            text->SetText(look.title);
        ShowObject(saveBtn, look.showSave);
        ShowObject(loadBtn, look.showLoad);
        ShowObject(laterBtn, true);
        if (engine::Sprite* sprite = arrow.Get()) {
            // The same arrow serves both modes: turned by 180 degrees for a save, unturned for a
            // load.
            sprite->transform()->SetLocalEulerAngles({0.0f, 0.0f, look.arrowRotation});
            sprite->SetColor(look.arrowColor);
        }
        // The named references point at the layout's texts, in the order time, then stage.
        localTime = phoneTexts[0];
        localStage = phoneTexts[1];
        cloudTime = cloudTexts[0];
        cloudStage = cloudTexts[1];
        return;
    }
}

void DataSyncPopupHandler::SetQuestData() {
    Data::Root* root = DataContainer::Data();
    if (root == nullptr || root->gameData == nullptr) {
        engine::Log::Error("DataSyncPopupHandler.SetQuestData : no game record");
        return;
    }
    // Calling an empty std::function would throw, so without the hook the load goes on and marks
    // nothing.
    if (!achieveQuest)
        return;
    // A copy: achieving a quest may touch the record.
    const std::vector<int> indices = root->gameData->record().achievedQuestIndices;
    // An index packs group and place in one number: 305 is group 3, place 5. A group can therefore
    // hold places 0 to 99 only.
    for (const int index : indices)
        achieveQuest(index / 100, index % 100);
}

void DataSyncPopupHandler::OnClickLoad() {
    // The callback holds a Ref and not a bare `this`, because the answer comes later and the panel
    // may be gone by then; in that case it does nothing.
    VoScene::ShowPopup(ConfirmPopupHandler::kPopupName, ConfirmPopupHandler::TYPE::CONFIRM_LOAD,
                       [self = engine::Ref<DataSyncPopupHandler>(this)](const engine::Variant& result) {
                           if (DataSyncPopupHandler* handler = self.Get())
                               handler->OnConfirmClosed(result);
                       });
}

void DataSyncPopupHandler::OnConfirmClosed(const engine::Variant& result) {
    // Closing the question with its close button or escape gives no string, so this panel stays
    // open.
    const std::string* answer = result.GetIf<std::string>();
    if (answer == nullptr)
        return;
    if (*answer == "load") {
        SetQuestData();
        // The success popup appears only when ClosePopup returns true, so it is not opened over a
        // panel that stayed.
        if (VoScene::ClosePopup(kPopupName))
            VoScene::ShowPopup(VoSuccessPopupHandler::kPopupName, VoSuccessPopupHandler::TYPE::LOAD);
    } else if (*answer == "later") {
        VoScene::ClosePopup(kPopupName);
    }
}

void DataSyncPopupHandler::OnClickLater() {
    VoKWSoundHelper::Play("button_common");
    if (VoScene::ClosePopup(kPopupName))
        VoScene::ShowPopup(DataSyncSaveLoadPopupHandler::kPopupName);
}

void DataSyncPopupHandler::OnClickClose() {
    VoScene::ClosePopup(kPopupName);
}

void DataSyncPopupHandler::OnEscape() {
    // Escape is ignored while a popup change is reported, so it cannot start a second close on top
    // of it.
    if (VoScene::IsPopupShowing() || VoScene::IsPopupClosing())
        return;
    VoScene::ClosePopup(kPopupName);
}
