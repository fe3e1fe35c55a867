/*
 * Runs the chooser that leads to the sync panel. The constructor ties message names to methods,
 * and both choices go through OpenSync, which closes the chooser before it shows the next popup
 * with the chosen mode as parameter.
 */
#include "screens/DataSyncSaveLoadPopupHandler.h"

#include "engine/ui/ToolkitButton.h"
#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/VoScene.h"
#include "screens/DataSyncPopupHandler.h"

DataSyncSaveLoadPopupHandler::DataSyncSaveLoadPopupHandler() {
    AnswerMessage("DoDataExchange", &DataSyncSaveLoadPopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &DataSyncSaveLoadPopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &DataSyncSaveLoadPopupHandler::OnLeavePopup);
    AnswerMessage("OnEscape", &DataSyncSaveLoadPopupHandler::OnEscape);
}

void DataSyncSaveLoadPopupHandler::OnEnterPopup(const engine::Variant& /*param*/) {
    VoKWSoundHelper::Play("popup_in");
}

void DataSyncSaveLoadPopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
}

void DataSyncSaveLoadPopupHandler::OnClickSave() {
    OpenSync(saveBtn, false);
}

void DataSyncSaveLoadPopupHandler::OnClickLoad() {
    OpenSync(loadBtn, true);
}

void DataSyncSaveLoadPopupHandler::OpenSync(const engine::Ref<engine::GameObject>& button, bool load) {
    const engine::GameObject* object = button.Get();
    // An empty reference or an object without a ToolkitButton gives null here, and the tap then
    // goes ahead; only a button that is found and pressed stops it.
    const auto* item = object != nullptr ? object->GetComponent<engine::ToolkitButton>() : nullptr;
    if (item != nullptr && item->isPressed())
        return;
    // Played before the close is tried, so a refused close is still answered by the click sound.
    VoKWSoundHelper::Play("button_common");
    // The panel takes the chooser's place; a refused close (another popup moving) opens nothing over it.
    if (!VoScene::ClosePopup(kPopupName))
        return;
    VoScene::ShowPopup(DataSyncPopupHandler::kPopupName,
                       load ? DataSyncPopupHandler::TYPE::LOAD : DataSyncPopupHandler::TYPE::SAVE);
}

void DataSyncSaveLoadPopupHandler::OnClickClose() {
    VoKWSoundHelper::Play("button_common");
    VoScene::ClosePopup(kPopupName);
}

void DataSyncSaveLoadPopupHandler::OnEscape() {
    // Closes without the click sound that the close button plays.
    VoScene::ClosePopup(kPopupName);
}
