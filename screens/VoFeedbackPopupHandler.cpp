/*
 * Closes the rating question through CloseWith, which both buttons share, and starts the store's
 * review only when that close was accepted. The reward is not given here at the tap but in the
 * callback handed to StartReview.
 */
#include "screens/VoFeedbackPopupHandler.h"

#include "economy/VoCoinManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/storage/SaveScope.h"
#include "foundation/EventManager.h"
#include "foundation/VoKWSoundHelper.h"
#include "platform/GGReviewControl.h"
#include "scene_framework/VoScene.h"

namespace {

constexpr int kFeedbackCoins = 2;

} // namespace

VoFeedbackPopupHandler::VoFeedbackPopupHandler() {
    AnswerMessage("DoDataExchange", &VoFeedbackPopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoFeedbackPopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoFeedbackPopupHandler::OnLeavePopup);
}

void VoFeedbackPopupHandler::OnEnterPopup(const engine::Variant& /*param*/) {
    VoKWSoundHelper::Play("popup_in");
}

void VoFeedbackPopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
}

void VoFeedbackPopupHandler::OnClickSure() {
    // The close decides first, so an ignored tap cannot start a review.
    if (!CloseWith(true))
        return;
    // Runs only after a launch that the store reports as successful.
    GGReviewControl::Instance()->StartReview([] {
        // The coins and what the feedback's listeners record reach the disk in one commit.
        engine::SaveScope feedback;
        EventManager::DispatchEvent(EventKey::GAME_FEEDBACK);
        // Must stay inside the lifetime of the SaveScope above, or the coins would be written
        // apart from the event's records.
        VoCoinManager::Add(kFeedbackCoins, "game");
    });
}

void VoFeedbackPopupHandler::OnClickClose() {
    CloseWith(false);
}

bool VoFeedbackPopupHandler::CloseWith(bool result) {
    // The sound comes after this test, so an ignored tap makes none.
    if (VoScene::IsPopupShowing()) {
        return false;
    }
    VoKWSoundHelper::Play("button_common");
    VoScene::ClosePopup(kPopupName, result);
    return true;
}
