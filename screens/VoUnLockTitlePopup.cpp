/*
 * Answers the popup's messages by name, through the bindings made in the constructor, plays a
 * sound on entering and leaving, and closes the popup by its name.
 */
#include "screens/VoUnLockTitlePopup.h"

#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/VoScene.h"

VoUnLockTitlePopup::VoUnLockTitlePopup() {
    AnswerMessage("DoDataExchange", &VoUnLockTitlePopup::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoUnLockTitlePopup::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoUnLockTitlePopup::OnLeavePopup);
    AnswerMessage("OnEscape", &VoUnLockTitlePopup::OnEscape);
}

void VoUnLockTitlePopup::OnEnterPopup(const engine::Variant& /*param*/) {
    VoKWSoundHelper::Play("popup_in");
}

void VoUnLockTitlePopup::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
}

void VoUnLockTitlePopup::OnClickClose() {
    // Drops the tap before any sound or close while IsPopupShowing holds; OnEscape makes no such
    // check.
    if (VoScene::IsPopupShowing())
        return;
    VoKWSoundHelper::Play("button_common");
    VoScene::ClosePopup(kPopupName, false);
}

void VoUnLockTitlePopup::OnEscape() {
    VoScene::ClosePopup(kPopupName, false);
}
