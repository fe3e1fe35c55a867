/*
 * Runs the daily reward popup: it works out which day of the cycle is on offer, paints the cells
 * and pays the reward. OnEnterPopup fixes the day and the date and clears isClaimed; a plain claim
 * or the advertisement's callback then sets isClaimed and calls Grant, which records the day, pays
 * and starts the closing coroutine. IsRewardDue and DueDayIndex read the stored date and index
 * that Grant writes, so those four keys must stay in step.
 */
#include "economy/VoDailyRewardPopupHandler.h"

#include "data/schema/DataContainer.h"
#include "engine/core/IColorTarget.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveScope.h"
#include "engine/text/WallClock.h"
#include "foundation/AppConfig.h"
#include "foundation/VoKWSoundHelper.h"
#include "game_helpers/CommonFunc.h"
#include "platform/VAZizAdLoadRewarded.h"
#include "scene_framework/VoScene.h"

#include <cstddef>
#include <optional>
#include <string>

namespace {

void SetAlpha(engine::GameObject* object, float alpha) {
    if (engine::IColorTarget* target = CommonFunc::FindColoredObject(object)) {
        engine::Color color = target->GetColor();
        color.a = alpha;
        target->SetColor(color);
    }
}

} // namespace

VoDailyRewardPopupHandler::VoDailyRewardPopupHandler() {
    AnswerMessage("DoDataExchange", &VoDailyRewardPopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoDailyRewardPopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoDailyRewardPopupHandler::OnLeavePopup);
}

bool VoDailyRewardPopupHandler::IsRewardDue() {
    const engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    // Missing keys read as 1 January 1970, which makes a first run due. Numbers that form no date
    // leave the optional empty, which counts as due as well.
    const std::optional<engine::DateTime> taken = engine::DateTime::Create(
        store.GetInt(kRewardYearKey, 1970), store.GetInt(kRewardMonthKey, 1), store.GetInt(kRewardDayKey, 1));
    // Calendar dates are compared, not elapsed hours: a reward taken at 23:50 is followed by the
    // next one ten minutes later. A stored date after today gives a negative difference, so
    // nothing is due until the clock has passed it.
    return !taken || (CommonFunc::Today() - taken->Date()).Days() > 0;
}

int VoDailyRewardPopupHandler::DueDayIndex() {
    const int last = engine::PreferenceStore::Instance().GetInt(kRewardIndexKey, -1);
    const bool known = last >= 0 && last < kDayCount;
    // -1 is the default for no reward taken yet and passes quietly; any other index outside 0 to 6
    // is logged.
    if (!known && last != -1)
        AppConfig::LogWarning("VoDailyRewardPopupHandler: " + std::string(kRewardIndexKey) + " " +
                              std::to_string(last) + " is no day of the cycle, day 0 is shown");
    if (!IsRewardDue())
        return known ? last : 0;
    // A last index of 3 offers day 4, while 6 wraps to day 0 because 7 is outside the cycle.
    return known && last + 1 < kDayCount ? last + 1 : 0;
}

void VoDailyRewardPopupHandler::OnEnterPopup(const engine::Variant& /*param*/) {
    VoKWSoundHelper::Play("popup_in");
    VoKWSoundHelper::Play("popup_daily");
    isClaimed = false;
    // Date and index are kept for Grant so that both describe the offer on screen. Opened at 23:59
    // on the 4th and claimed at 00:01, the reward is stored under the 4th, and the one for the 5th
    // is due at once.
    offeredOn = CommonFunc::Today();
    todayIndex = DueDayIndex();
    SetDays();
    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    prefs.SetString(kFirstDayKey, engine::WallClock::Now().ToString("yyyy/MM/dd"));
    prefs.Save();
}

void VoDailyRewardPopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
}

// Needs todayIndex to be set first, since it is used to index the cells. Today's cell and later
// ones stay unmarked, and the large picture and amount are copied from today's cell.
void VoDailyRewardPopupHandler::SetDays() {
    ::Data::Root* root = DataContainer::Data();
    const std::vector<bool>* received =
        root != nullptr && root->gameData ? &root->gameData->record().dailyRewardReceived : nullptr;
    for (std::size_t i = 0; i < days.size(); ++i) {
        DailyRewardItem* day = days[i].Get();
        if (day == nullptr)
            continue;
        DailyRewardItem::State state = DailyRewardItem::State::NOT_YET;
        // With todayIndex 2 and saved flags true, false, cell 0 shows as claimed and cell 1 as
        // missed. Without save data, or with too few flags, a past day shows as missed.
        if (day->Index() < todayIndex) {
            const bool taken = received != nullptr && i < received->size() && (*received)[i];
            state = taken ? DailyRewardItem::State::CLAIMED : DailyRewardItem::State::NOT_CLAIMED;
        }
        ShowState(*day, state);
    }
    const DailyRewardItem* today = days[static_cast<std::size_t>(todayIndex)].Get();
    if (today == nullptr)
        return;
    const engine::Sprite* picture = today->GetSprite();
    if (engine::Sprite* big = todayReward.Get(); big != nullptr && picture != nullptr && picture->collection())
        big->SetSprite(picture->collection(), picture->spriteName());
    if (engine::TextMesh* text = todayAmount.Get())
        text->SetText("x" + std::to_string(today->Amount()));
}

void VoDailyRewardPopupHandler::ShowState(DailyRewardItem& day, DailyRewardItem::State state) {
    engine::Sprite* check = day.claimCheck.Get();
    if (check == nullptr)
        return;
    check->gameObject()->SetActive(state != DailyRewardItem::State::NOT_YET);
    if (state != DailyRewardItem::State::NOT_YET)
        check->SetSprite(state == DailyRewardItem::State::CLAIMED ? "checked" : "failed");
}

void VoDailyRewardPopupHandler::OnClickClaim() {
    if (VoScene::IsPopupShowing() || isClaimed)
        return;
    // Set before the grant because closing may take several frames, and a second click in that
    // time must pay nothing.
    isClaimed = true;
    Grant(1);
}

void VoDailyRewardPopupHandler::OnClickDouble() {
    if (VoScene::IsPopupShowing() || isClaimed)
        return;
    // The reward may come up to 0.2 s after the advertisement has closed: by then today may have been taken or
    // the popup may be gone, and it must not be paid a second time.
    engine::Ref<VoDailyRewardPopupHandler> self(this);
    // Starting the advertisement does not set isClaimed, so one that earns nothing leaves both
    // ways of taking the reward open. Whichever path sets the flag first is the one that pays.
    GoogleMobAds::VAZizAdLoadRewarded::Instance().ShowMobAd([self] {
        VoDailyRewardPopupHandler* handler = self.Get();
        if (handler == nullptr || handler->isClaimed || !VoScene::IsPopupOpen(kPopupName)) {
            AppConfig::LogNor("VoDailyRewardPopupHandler: the doubled reward came after today's reward, nothing paid");
            return;
        }
        handler->isClaimed = true;
        handler->Grant(2);
    });
}

void VoDailyRewardPopupHandler::Grant(int factor) {
    DailyRewardItem* today =
        todayIndex >= 0 && todayIndex < kDayCount ? days[static_cast<std::size_t>(todayIndex)].Get() : nullptr;
    if (today == nullptr) {
        AppConfig::LogError("VoDailyRewardPopupHandler: no cell for day " + std::to_string(todayIndex));
        return;
    }
    const DailyRewardItem::RewardType type = today->Type();
    // The popup's result carries this multiplied amount: a cell of 20 taken with factor 2 pays 40
    // and closes with 40.
    const int amount = factor * today->Amount();

    // The day taken, its received flag and the payment reach the disk in one commit: paid once, or not at all and
    // offered again.
    engine::SaveScope claim;
    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    prefs.SetInt(kRewardIndexKey, todayIndex);
    prefs.SetInt(kRewardYearKey, offeredOn.Year());
    prefs.SetInt(kRewardMonthKey, offeredOn.Month());
    prefs.SetInt(kRewardDayKey, offeredOn.Day());
    ::Data::Root* root = DataContainer::Data();
    if (root != nullptr && root->gameData) {
        std::vector<bool>& received = root->gameData->record().dailyRewardReceived;
        // The saved flags may be fewer than the days of the cycle; the flag is then skipped, but
        // the day is still recorded and paid.
        if (static_cast<std::size_t>(todayIndex) < received.size()) {
            received[static_cast<std::size_t>(todayIndex)] = true;
            root->gameData->SaveContext();
        }
    }
    DailyRewardItem::GrantReward(type, amount);
    ShowState(*today, DailyRewardItem::State::CLAIMED);
    if (!claim.Commit()) {
        // Nothing is shown as received; what was granted stays in memory and goes with the next save that succeeds.
        StartCoroutine(CoClose(engine::Variant()));
        return;
    }
    StartCoroutine(CoClose(engine::Variant(engine::VariantArray{engine::Variant(type), engine::Variant(amount)})));
}

// The result is taken by value because the coroutine can outlive the statement in Grant that made
// it; a reference would dangle after the first wait.
engine::Routine VoDailyRewardPopupHandler::CoClose(engine::Variant result) {
    // A close is refused while another popup shows or closes; the popup then goes as soon as it is on top and
    // can, and not at all once something else has taken it off the stack.
    while (VoScene::IsPopupOpen(kPopupName)) {
        if (VoScene::ClosePopupOnTop(gameObject(), result))
            break;
        co_await engine::NextFrame();
    }
}

void VoDailyRewardPopupHandler::ActivateDoubleBtn(bool activate) {
    engine::GameObject* button = doubleBtn.Get();
    if (button == nullptr)
        return;
    // Turning off the collider stops the clicks while the dimmed button stays visible.
    if (auto* collider = button->GetComponent<engine::BoxCollider>())
        collider->SetEnabled(activate);
    const float alpha = activate ? 1.0f : kDimmedAlpha;
    SetAlpha(button, alpha);
    engine::Transform* transform = button->transform();
    for (int i = 0; i < transform->childCount(); ++i)
        SetAlpha(transform->GetChild(i)->gameObject(), alpha);
}
