/*
 * Fills in the popup of a lost level and sends the player's choice back as its answer. Entry finds
 * the saved record of the level, builds the title, picks the retry buttons and hands the missions
 * to SetMissions, which fills pooled cells. Close and retry taps end in Answer, the one place that
 * closes the popup and sets answered_; retries first pass a heart check. The video retry comes
 * back through a callback and a coroutine, which use opening_ and answered_ to drop a reward that
 * comes too late.
 */
#include "play/VoFailPopupHandler.h"

#include "board_rules/Level.h"
#include "data/schema/DataContainer.h"
#include "data/schema/List.h"
#include "data/schema/Root.h"
#include "economy/VoHeartManager.h"
#include "engine/log/Log.h"
#include "engine/text/Culture.h"
#include "foundation/VoKWPool.h"
#include "foundation/VoKWSoundHelper.h"
#include "foundation/ZendaHelper.h"
#include "game_helpers/CommonFunc.h"
#include "platform/VAZizAdLoadRewarded.h"
#include "play/DailyMonthOfPack.h"
#include "play/UIUX.h"
#include "play/VoFreeItemPopupHandler.h"
#include "scene_framework/VoScene.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// The record may hold a pointer to a mutable or a const Level, and the two are distinct types to
// the variant, so both are tried. A stored null pointer comes back as null too, and the caller
// treats it as a bad parameter.
const Level* LevelOf(const engine::Variant& value) {
    if (Level* const* level = value.GetRecord<Level*>())
        return *level;
    if (const Level* const* level = value.GetRecord<const Level*>())
        return *level;
    return nullptr;
}

// The saved level of a pack or daily pack, or null.
Data::Level* LevelRecordOf(int pack, int level, bool daily) {
    Data::Root* root = DataContainer::Data();
    if (root == nullptr || pack < 0 || level < 0)
        return nullptr;
    // A generic lambda, so one lookup serves both pack lists even if their types differ. The
    // result points into the saved data, which keeps ownership, and is null for an index past the
    // end or an empty entry.
    auto find = [&](const auto& packs) -> Data::Level* {
        const auto& list = Data::Items(packs);
        if (static_cast<std::size_t>(pack) >= list.size() || list[static_cast<std::size_t>(pack)] == nullptr)
            return nullptr;
        const auto& levels = Data::Items(list[static_cast<std::size_t>(pack)]->levels);
        if (static_cast<std::size_t>(level) >= levels.size())
            return nullptr;
        return levels[static_cast<std::size_t>(level)].get();
    };
    return daily ? find(root->dailyPacks) : find(root->packages);
}

// Daily packs are kept by month, 0 being August.
std::string DailyMonthName(int monthIndex) {
    const int month = DailyMonthOfPack(monthIndex);
    return std::string(engine::Culture::MonthName(month));
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get())
        o->SetActive(shown);
}

// Places for two cells, 3 units apart around the centre. The array's size is also the limit on
// missions shown, so a third place here would allow a third cell.
constexpr std::array<engine::Vector3, 2> kSlots{engine::Vector3{-1.5f, 0.0f, -1.0f},
                                                engine::Vector3{1.5f, 0.0f, -1.0f}};

} // namespace

VoFailPopupHandler::VoFailPopupHandler() {
    AnswerMessage("DoDataExchange", &VoFailPopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoFailPopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoFailPopupHandler::OnLeavePopup);
    AnswerMessage("OnEscape", &VoFailPopupHandler::OnEscape);
}

// The cells, missions_, opening_ and answered_ are left out and start at their defaults. missions_
// holds unique_ptr values, which cannot be copied, so a defaulted copy constructor would not work
// here.
VoFailPopupHandler::VoFailPopupHandler(const VoFailPopupHandler& other)
    : engine::Behaviour(other), IPopupWnd(other), packIndex(other.packIndex), levelIndex(other.levelIndex),
      isDaily(other.isDaily), cam(other.cam), curtain(other.curtain), lvNumTitle(other.lvNumTitle),
      missionItemRoot(other.missionItemRoot), retryBtn(other.retryBtn), adBtn(other.adBtn), freeBtn(other.freeBtn) {}

void VoFailPopupHandler::OnEnterPopup(const engine::Variant& param) {
    VoKWSoundHelper::StopBGM(0, true, 0.5f);
    VoKWSoundHelper::Play("popup_in");
    VoKWSoundHelper::Play("popup_fail");
    // Done before the parameter is checked, so the popup can still be closed after either early
    // return below.
    ++opening_;
    answered_ = false;
    // Over this popup whatever the parameter, once it is on the stack.
    if (UIUX::isFreeFailBoosterUser())
        VoScene::ShowPopup(VoFreeItemPopupHandler::kPopupName);
    const engine::VariantArray* values = param.GetArray();
    if (values == nullptr)
        return;
    // The size and the bool are tested before LevelOf runs, so a short array is never read past
    // its end. A null level ends in the same error as a wrong type.
    const Level* level = values->size() >= 2 && (*values)[1].Is<bool>() ? LevelOf((*values)[0]) : nullptr;
    if (level == nullptr) {
        engine::Log::Error("VoFailPopupHandler.OnEnterPopup : the parameter is not {Level, bool}");
        return;
    }
    isDaily = (*values)[1].Get<bool>();
    packIndex = level->PackNumber();
    levelIndex = level->LevelNumber();
    Data::Level* record = LevelRecordOf(packIndex, levelIndex, isDaily);

    std::string title;
    if (isDaily) {
        // Indexes start at 0 and days at 1: levelIndex 4 is shown as day 5, and the same + 1 is
        // used to compare with today.
        title = DailyMonthName(packIndex) + " " + std::to_string(levelIndex + 1);
        const bool today = levelIndex + 1 == CommonFunc::Today().Day();
        // The record can be null here, so it is tested before its clear count is read; without a
        // record only the date can bring up the plain retry.
        if (today || (record != nullptr && record->record().clearCount >= 1)) {
            Show(retryBtn, true);
            Show(adBtn, false);
            Show(freeBtn, false);
        } else {
            Show(retryBtn, false);
            Show(adBtn, true);
            Show(freeBtn, true);
        }
    } else {
        title = "Level " + std::to_string(levelIndex + 1);
        Show(retryBtn, true);
        Show(adBtn, false);
        Show(freeBtn, false);
    }
    if (engine::TextMesh* text = lvNumTitle.Get())
        text->SetText(title);

    if (record != nullptr) {
        SetMissions(record->missionTypes, record->missionAmounts);
    } else {
        engine::Log::Error("VoFailPopupHandler.OnEnterPopup : no record of level " + std::to_string(packIndex) + "-" +
                           std::to_string(levelIndex));
        // Empty lists, not absent ones: an absent type list would show one CLEAR mission, while an
        // empty one shows no cell at all.
        SetMissions(std::vector<std::int32_t>{}, std::vector<std::int32_t>{});
    }
}

void VoFailPopupHandler::SetMissions(const std::optional<std::vector<std::int32_t>>& types,
                                     const std::optional<std::vector<std::int32_t>>& amounts) {
    // The cells are given up before missions_ is cleared, because each was given a bare pointer to
    // a mission that missions_ owns.
    for (const engine::Ref<VoMissionItem>& cell : missionItems) {
        if (VoMissionItem* item = cell.Get())
            item->Abandon();
    }
    missionItems.clear();
    missions_.clear();

    const std::vector<std::int32_t> kinds =
        types.has_value() ? *types : std::vector<std::int32_t>{static_cast<std::int32_t>(VoMission::MType::CLEAR)};
    const std::size_t count = std::min(kinds.size(), kSlots.size());
    for (std::size_t i = 0; i < count; ++i) {
        // The range is tested before the cast to MType. A skipped mission leaves its place empty:
        // with types -1 and 0, count is 2 and the one cell made still stands at x 1.5.
        const std::int32_t kind = kinds[i];
        if (kind < 0 || kind > static_cast<std::int32_t>(VoMission::MType::BABYBIRD)) {
            engine::Log::Error("VoFailPopupHandler.SetMissions : unknown mission type " + std::to_string(kind));
            continue;
        }
        // The amounts may be absent or shorter than the types; a missing amount counts as 0.
        const int amount = amounts.has_value() && i < amounts->size() ? (*amounts)[i] : 0;
        engine::GameObject* root = missionItemRoot.Get();
        VoMissionItem* cell =
            VoKWPool::GetItem<VoMissionItem>(VoMissionItem::kPoolName, root != nullptr ? root->transform() : nullptr);
        if (cell == nullptr) {
            engine::Log::Error("VoFailPopupHandler.SetMissions : no mission cell");
            continue;
        }
        // Made only once a cell is in hand, so missions_ and missionItems stay in step. Each
        // mission is its own heap object, so the pointer given to the cell stays valid when the
        // vector grows.
        missions_.push_back(std::make_unique<VoMission>(static_cast<VoMission::MType>(kind), amount));
        ZendaHelper::SetLayer(cell->gameObject(), gameObject()->layer());
        cell->Init(missions_.back().get(), VoMissionItem::ItemType::FAIL);
        cell->transform()->SetLocalPosition(count == 1 ? engine::Vector3{0.0f, 0.0f, -1.0f} : kSlots[i]);
        // A pooled cell can still carry the scale of its last use, so it is set again along with
        // the layer and position.
        cell->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        missionItems.emplace_back(cell);
    }
}

void VoFailPopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
}

void VoFailPopupHandler::OnEscape() {
    // Needs no test for a running popup: Answer changes nothing when the close is refused.
    Answer("Close");
}

void VoFailPopupHandler::OnClickClose() {
    if (VoScene::IsPopupShowing())
        return;
    VoKWSoundHelper::Play("button_common");
    Answer("Close");
}

void VoFailPopupHandler::OnClickExit() {
    OnClickClose();
}

void VoFailPopupHandler::OnClickReplay() {
    if (VoScene::IsPopupShowing())
        return;
    VoKWSoundHelper::Play("button_common");
    RetryWith("Replay");
}

void VoFailPopupHandler::OnClickAdBtn(engine::ToolkitButton* sender) {
    if (VoScene::IsPopupShowing() || (sender != nullptr && sender->isPressed()))
        return;
    VoKWSoundHelper::Play("button_common");
    // Tested before the video starts, so nobody watches one for a retry that no heart can pay for.
    // answered_ stays false, so the button can be used again later.
    if (!VoHeartManager::HasRemainHeart()) {
        VoScene::ShowPopup("HeartPopup", "Level");
        return;
    }
    const int opening = opening_;
    GoogleMobAds::VAZizAdLoadRewarded::Instance().ShowMobAd([self = engine::Ref<VoFailPopupHandler>(this), opening] {
        VoFailPopupHandler* handler = self.Get();
        // answered_ is not set when the reward arrives, so another answer can still win until the
        // popup closes.
        if (handler != nullptr && handler->opening_ == opening && !handler->answered_ &&
            handler->gameObject()->activeInHierarchy())
            handler->StartCoroutine(handler->CoAnswerAfterAd(opening));
    });
}

engine::Routine VoFailPopupHandler::CoAnswerAfterAd(int opening) {
    // The close is refused while another popup is on top or a show or close runs: wait for a free frame.
    while (opening_ == opening && !answered_ && gameObject()->activeInHierarchy()) {
        // A "Close" accepted during the wait sets answered_ and ends the loop without a second
        // answer.
        if (Answer("DailyAd"))
            co_return;
        co_await engine::NextFrame();
    }
}

void VoFailPopupHandler::OnClickFreeBtn(engine::ToolkitButton* sender) {
    if (VoScene::IsPopupShowing() || (sender != nullptr && sender->isPressed()))
        return;
    VoKWSoundHelper::Play("button_common");
    RetryWith("DailyFree");
}

void VoFailPopupHandler::RetryWith(const char* answer) {
    if (VoHeartManager::HasRemainHeart()) {
        Answer(answer);
        return;
    }
    VoScene::ShowPopup("HeartPopup", "Level");
}

bool VoFailPopupHandler::Answer(const char* answer) {
    // answered_ is tested first, so no second close is tried, and it is set only after a close
    // that went through. A refused one leaves the popup open to a later tap or to the next frame
    // of CoAnswerAfterAd.
    if (answered_ || !VoScene::ClosePopupOnTop(gameObject(), answer))
        return false;
    answered_ = true;
    return true;
}
