/*
 * Fills in the offer to go on with a stopped level and turns one tap into its answer. Entry reads
 * the parameter into type, needCoin and isTutorial, and the mission row, texts and buttons are set
 * from these. Use, free and give-up taps share AnswerTap, while coins and the rewarded video have
 * paths of their own; all of them end in CloseConitnuePopup, which logs the answer and closes the
 * popup with it. isDone marks an opening as answered, and opening_ tells a late reward whether its
 * opening is still the current one.
 */
#include "play/VoContinuePopupHandler.h"

#include "data/Wallet.h"
#include "data/schema/DataContainer.h"
#include "economy/VoCoinManager.h"
#include "engine/storage/SaveScope.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "foundation/VoKWSoundHelper.h"
#include "platform/FirebaseControl.h"
#include "platform/VAZizAdLoadInterstitial.h"
#include "platform/VAZizAdLoadRewarded.h"
#include "play/UIUX.h"
#include "play/VoPlaySceneHandler.h"
#include "scene_framework/VoDirector.h"
#include "scene_framework/VoScene.h"

namespace {

constexpr const char* kStorePopup = "StorePopup";

// The one test that splits the offer in two: TIMEOVER takes the timer side, and STUCK and LOSE
// both take the shuffle side.
bool IsOutOfTime(RiZadezadGameState state) {
    return state == RiZadezadGameState::TIMEOVER;
}
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get())
        o->SetActive(shown);
}
void SetText(const engine::Ref<engine::TextMesh>& mesh, const std::string& text) {
    if (engine::TextMesh* m = mesh.Get())
        m->SetText(text);
}
void SetScale(engine::GameObject* object, engine::Vector3 scale) {
    if (object != nullptr)
        object->transform()->SetLocalScale(scale);
}

// Null when there is no current scene or it has no play handler; callers must then do without the
// mission row or the author info.
VoPlaySceneHandler* PlayScene() {
    engine::GameObject* scene = VoScene::CurrentScene();
    return scene != nullptr ? scene->GetComponent<VoPlaySceneHandler>() : nullptr;
}

// A still copy of `source` under `parent` on `layer`: the active objects with their names, places, pictures and
// texts, nothing that runs, takes input or belongs to a pool.
engine::GameObject* StillCopy(const engine::GameObject& source, engine::Transform* parent, int layer) {
    engine::GameObject* copy = engine::GameObject::Create(source.name(), parent);
    copy->SetLayer(layer);
    // Local values are copied, so each nested copy keeps its place relative to its copied parent.
    const engine::Transform* from = source.transform();
    copy->transform()->SetLocalPosition(from->localPosition());
    copy->transform()->SetLocalRotation(from->localRotation());
    copy->transform()->SetLocalScale(from->localScale());
    if (const auto* sprite = source.GetComponent<engine::Sprite>())
        copy->AddComponent<engine::Sprite>(*sprite);
    if (const auto* text = source.GetComponent<engine::TextMesh>())
        copy->AddComponent<engine::TextMesh>(*text);
    // An inactive child is skipped with everything below it. The active state of the object first
    // passed in is not tested.
    for (int i = 0; i < from->childCount(); ++i) {
        const engine::GameObject* child = from->GetChild(i)->gameObject();
        if (child->activeSelf())
            StillCopy(*child, copy->transform(), layer);
    }
    return copy;
}

// The code of an answer in the continue log line.
const char* LogCode(const std::string& answer) {
    if (answer == "ShowAd")
        return "0";
    if (answer == "Coin")
        return "1";
    if (answer == "GiveUp")
        return "2";
    if (answer == "Free")
        return "3";
    if (answer == "Use")
        return "4";
    // An answer without a code is logged as empty brackets.
    return "";
}

} // namespace

VoContinuePopupHandler::VoContinuePopupHandler() {
    AnswerMessage("DoDataExchange", &VoContinuePopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoContinuePopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoContinuePopupHandler::OnLeavePopup);
    AnswerMessage("OnEscape", &VoContinuePopupHandler::OnEscape);
}

// isDone, topMissionRoot and opening_ are left out and start at their defaults. With
// topMissionRoot copied, one handler's DestroyTopMission would destroy the row the other one
// shows. A new layout reference must be added to this list by hand, or copies lose it.
VoContinuePopupHandler::VoContinuePopupHandler(const VoContinuePopupHandler& other)
    : engine::Behaviour(other), IPopupWnd(other), type(other.type), needCoin(other.needCoin),
      isTutorial(other.isTutorial), hasItem(other.hasItem), cam(other.cam), curtain(other.curtain),
      titleText(other.titleText), descText(other.descText), shuffleRoot(other.shuffleRoot), timerRoot(other.timerRoot),
      normalBtnRoot(other.normalBtnRoot), useBtnRoot(other.useBtnRoot), coinBtnRoot(other.coinBtnRoot),
      continueText(other.continueText), coinAmount(other.coinAmount), tutorialBtnRoot(other.tutorialBtnRoot),
      itemInfo(other.itemInfo), heartInfo(other.heartInfo), topTimer(other.topTimer),
      topMissionParent(other.topMissionParent) {}

void VoContinuePopupHandler::OnEnterPopup(const engine::Variant& param) {
    VoKWSoundHelper::Play("popup_in");
    // Reset before the parameter is read, so the popup can be answered again even when the
    // parameter is refused, and a reward from an earlier opening no longer matches.
    isDone = false;
    ++opening_;
    // ReadParam dereferences the array, so the null test must come first. SetTopUI runs before
    // Init because Init shows the row it makes, and both Init and SetUIWithType need the type that
    // ReadParam stores.
    if (param.GetArray() != nullptr && ReadParam(param)) {
        SetTopUI();
        Init();
        SetUIWithType(type);
    }
    // Every opening asks; the advertisement wrapper decides whether one shows.
    GoogleMobAds::VAZizAdLoadInterstitial::Instance().ShowMobAd({});
}

bool VoContinuePopupHandler::ReadParam(const engine::Variant& param) {
    const engine::VariantArray& values = *param.GetArray();
    // The size is tested first, so the indexes after it stay in range. The types are tested here
    // because Get is called below without another check.
    const bool shaped = values.size() >= 4 && values[0].Is<RiZadezadGameState>() && values[1].Is<int>() &&
                        values[2].Is<bool>() && values[3].Is<bool>();
    const RiZadezadGameState state = shaped ? values[0].Get<RiZadezadGameState>() : RiZadezadGameState::READY;
    if (!shaped || (state != RiZadezadGameState::STUCK && state != RiZadezadGameState::TIMEOVER &&
                    state != RiZadezadGameState::LOSE)) {
        engine::Log::Error("VoContinuePopupHandler.OnEnterPopup : the parameter is not {STUCK, TIMEOVER or LOSE, int, "
                           "bool, bool}");
        return false;
    }
    // The fields are written only after the whole check, so a refused parameter leaves the earlier
    // values as they were. With 2 continues bought in the level, the price is 60 + 10 * 2 = 80.
    type = state;
    needCoin = kBasePrice + kPriceStep * values[1].Get<int>();
    isTutorial = values[3].Get<bool>();
    return true;
}

void VoContinuePopupHandler::SetTopUI() {
    // Comes before the early return, so a row from an earlier opening goes even when no new one
    // can be made.
    DestroyTopMission();
    const VoPlaySceneHandler* play = PlayScene();
    const engine::GameObject* row = play != nullptr ? play->UIMission() : nullptr;
    engine::GameObject* parent = topMissionParent.Get();
    if (row == nullptr || parent == nullptr)
        return;
    engine::GameObject* copy = StillCopy(*row, parent->transform(), gameObject()->layer());
    // StillCopy has taken over the row's position under its old parent, which means nothing here;
    // zero puts the copy at the origin of topMissionParent. Its children keep their offsets.
    copy->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    topMissionRoot = copy;
}

void VoContinuePopupHandler::Init() {
    if (DataContainer::GetPostfix() == VoDirector::kDataSet) {
        SetScale(descText.Get() != nullptr ? descText->gameObject() : nullptr, {1.0f, 1.0f, 1.0f});
        SetScale(itemInfo.Get(), {0.8f, 0.8f, 1.0f});
        // Zero width and height keep heartInfo out of sight for this data set, although Show
        // activates it just below.
        SetScale(heartInfo.Get(), {0.0f, 0.0f, 1.0f});
    }
    Show(heartInfo, true);
    Show(topMissionRoot, true);
    Show(topTimer, IsOutOfTime(type));
}

void VoContinuePopupHandler::SetUIWithType(RiZadezadGameState state) {
    const bool outOfTime = IsOutOfTime(state);
    SetText(titleText, outOfTime ? "OUT OF TIME" : "OUT OF MOVES");
    SetText(descText,
            outOfTime ? "TIME IS OVER!\nGET EXTRA TIME TO CONTINUE." : "NO MORE POSSIBLE MOVES!\nSHUFFLE TO CONTINUE.");
    Show(shuffleRoot, !outOfTime);
    Show(timerRoot, outOfTime);
    // Only looks at the count; nothing is taken from the wallet here.
    hasItem = Kelpwise::Wallet::GetItemCount(outOfTime ? "timer" : "shuffle") > 0;

    // A tutorial continue skips the flag test, so it does not use up the free continue. Otherwise
    // the flag is cleared as soon as the free button is offered, whatever the player then answers.
    bool freeOnly = isTutorial;
    if (!freeOnly && UIUX::isFreeContinueUser()) {
        freeOnly = true;
        UIUX::SetFreeContinueUser(false);
    }
    Show(tutorialBtnRoot, freeOnly);
    Show(normalBtnRoot, !freeOnly);
    if (freeOnly)
        return;
    Show(useBtnRoot, hasItem);
    Show(coinBtnRoot, !hasItem);
    if (!hasItem) {
        SetText(continueText, outOfTime ? "CONTINUE" : "SHUFFLE");
        SetText(coinAmount, std::to_string(needCoin));
    }
}

void VoContinuePopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
    DestroyTopMission();
}

void VoContinuePopupHandler::DestroyTopMission() {
    if (engine::GameObject* copy = topMissionRoot.Get())
        engine::Destroy(copy);
    topMissionRoot = {};
}

void VoContinuePopupHandler::OnEscape() {
    OnClickGiveUp();
}

void VoContinuePopupHandler::OnClickUse() {
    AnswerTap("Use");
}

void VoContinuePopupHandler::OnClickFree() {
    AnswerTap("Free");
}

void VoContinuePopupHandler::OnClickGiveUp() {
    AnswerTap("GiveUp");
}

void VoContinuePopupHandler::AnswerTap(const char* answer) {
    // The close is tested before isDone is set, since CloseConitnuePopup's result is ignored here:
    // a refused close after isDone would leave an open offer that takes no more taps.
    if (VoScene::IsPopupShowing() || isDone || !VoScene::CanClosePopup(gameObject()))
        return;
    isDone = true;
    VoKWSoundHelper::Play("button_common");
    CloseConitnuePopup(answer);
}

void VoContinuePopupHandler::OnClickCoin() {
    if (VoScene::IsPopupShowing() || isDone)
        return;
    // isDone stays false on this path, so the offer can still be answered after the store closes.
    if (!VoCoinManager::HasEnoughCoin(needCoin)) {
        VoKWSoundHelper::Play("button_common");
        VoScene::ShowPopup(kStorePopup);
        return;
    }
    // Paid only when the answer can follow at once: coins are never taken for an offer that stays open.
    if (!VoScene::CanClosePopup(gameObject()))
        return;
    isDone = true;
    {
        engine::SaveScope purchase;
        // The reason reads "Continue_timer" for TIMEOVER and "Continue_shuffle" for STUCK and
        // LOSE.
        VoCoinManager::Use(needCoin, std::string("Continue_") + (IsOutOfTime(type) ? "timer" : "shuffle"));
        VoKWSoundHelper::Play(purchase.Commit() ? "button_buy" : "button_common");
    }
    CloseConitnuePopup("Coin");
    FirebaseControl::Instance()->EventGameReliveCostCoin();
}

void VoContinuePopupHandler::OnClickShowAd() {
    if (VoScene::IsPopupShowing() || isDone)
        return;
    VoKWSoundHelper::Play("button_common");
    // The callback may run much later, so it holds a Ref in place of a bare pointer and its own
    // copy of the opening number. isDone stays false until the reward arrives, so without one the
    // offer can still be answered.
    const int opening = opening_;
    GoogleMobAds::VAZizAdLoadRewarded::Instance().ShowMobAd(
        [self = engine::Ref<VoContinuePopupHandler>(this), opening] {
            VoContinuePopupHandler* handler = self.Get();
            // A reward for an offer that has answered or left changes nothing.
            if (handler == nullptr || handler->isDone || handler->opening_ != opening ||
                !handler->gameObject()->activeInHierarchy())
                return;
            // Set when the reward arrives, not when the popup closes, so a give-up tap cannot
            // replace the earned answer while CoCloseWithAd waits for a frame that allows the
            // close.
            handler->isDone = true;
            handler->StartCoroutine(handler->CoCloseWithAd(opening));
        });
}

engine::Routine VoContinuePopupHandler::CoCloseWithAd(int opening) {
    while (opening_ == opening && gameObject()->activeInHierarchy()) {
        if (CloseConitnuePopup("ShowAd")) {
            FirebaseControl::Instance()->EventGameReliveWatchAd();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

bool VoContinuePopupHandler::CloseConitnuePopup(const std::string& answer) {
    // Tested before the logging, so the retries of CoCloseWithAd, one each frame, write no log
    // line until the close goes ahead.
    if (!VoScene::CanClosePopup(gameObject()))
        return false;
    const VoPlaySceneHandler* play = PlayScene();
    engine::Log::Info("[CustomLog][UX_Continue][" + std::string(LogCode(answer)) + "][" +
                      (play != nullptr ? play->AuthorInfo() : std::string()) + "]");
    // The close goes by name, so the name must be the one this data set's popup was opened under.
    const char* name = DataContainer::GetPostfix() == VoDirector::kDataSet ? kAsetPopupName : kPopupName;
    VoScene::ClosePopup(name, answer);
    engine::Log::Info(name);
    return true;
}
