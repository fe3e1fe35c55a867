#include "play/VoContinuePopupHandler.h"

#include "data/Wallet.h"
#include "engine/log/Log.h"
#include "foundation/VoKWSoundHelper.h"
#include "platform/VAZizAdLoadInterstitial.h"
#include "scene_framework/VoScene.h"

namespace {
bool IsOutOfTime(RiZadezadGameState state) {
    return state == RiZadezadGameState::TIMEOVER;
}
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get())
        o->SetActive(shown);
}
void SetText(const engine::Ref<engine::TextMesh>& mesh, const char* text) {
    if (engine::TextMesh* m = mesh.Get())
        m->SetText(text);
}
} // namespace

VoContinuePopupHandler::VoContinuePopupHandler() {
    AnswerMessage("DoDataExchange", &VoContinuePopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoContinuePopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoContinuePopupHandler::OnLeavePopup);
}

void VoContinuePopupHandler::OnEnterPopup(const engine::Variant& param) {
    VoKWSoundHelper::Play("popup_in");
    isDone = false;
    if (param.GetArray() != nullptr && ReadParam(param))
        SetUIWithType(type);
    // Every opening asks; the advertisement wrapper decides whether one shows.
    GoogleMobAds::VAZizAdLoadInterstitial::Instance().ShowMobAd({});
}

bool VoContinuePopupHandler::ReadParam(const engine::Variant& param) {
    const engine::VariantArray& values = *param.GetArray();
    const bool shaped = values.size() >= 4 && values[0].Is<RiZadezadGameState>() && values[1].Is<int>() &&
                        values[2].Is<bool>() && values[3].Is<bool>();
    const RiZadezadGameState state = shaped ? values[0].Get<RiZadezadGameState>() : RiZadezadGameState::READY;
    if (!shaped || (state != RiZadezadGameState::STUCK && state != RiZadezadGameState::TIMEOVER &&
                    state != RiZadezadGameState::LOSE)) {
        engine::Log::Error("VoContinuePopupHandler.OnEnterPopup : the parameter is not {STUCK, TIMEOVER or LOSE, int, "
                           "bool, bool}");
        return false;
    }
    type = state;
    needCoin = kBasePrice + kPriceStep * values[1].Get<int>();
    isTutorial = values[3].Get<bool>();
    return true;
}

void VoContinuePopupHandler::SetUIWithType(RiZadezadGameState state) {
    const bool outOfTime = IsOutOfTime(state);
    SetText(titleText, outOfTime ? "OUT OF TIME" : "OUT OF MOVES");
    SetText(descText, outOfTime ? "TIME IS OVER!\nNGET EXTRA TIME TO CONTINUE."
                                : "NO MORE POSSIBLE MOVES!\nNSHUFFLE TO CONTINUE.");
    Show(shuffleRoot, !outOfTime);
    Show(timerRoot, outOfTime);
    hasItem = Kelpwise::Wallet::GetItemCount(outOfTime ? "timer" : "shuffle") > 0;

    Show(tutorialBtnRoot, isTutorial);
    Show(normalBtnRoot, !isTutorial);
    Show(useBtnRoot, !isTutorial && hasItem);
}

void VoContinuePopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
}

void VoContinuePopupHandler::OnClickUse() {
    if (VoScene::IsPopupShowing() || isDone)
        return;
    isDone = true;
    VoKWSoundHelper::Play("button_common");
    CloseConitnuePopup("Use");
}

void VoContinuePopupHandler::OnClickFree() {
    if (VoScene::IsPopupShowing() || isDone)
        return;
    isDone = true;
    VoKWSoundHelper::Play("button_common");
    CloseConitnuePopup("Free");
}

void VoContinuePopupHandler::OnClickGiveUp() {
    if (VoScene::IsPopupShowing() || isDone)
        return;
    VoKWSoundHelper::Play("button_common");
    isDone = true;
    CloseConitnuePopup("GiveUp");
}

void VoContinuePopupHandler::CloseConitnuePopup(const std::string& answer) {
    VoScene::ClosePopup(gameObject()->name(), answer);
}
