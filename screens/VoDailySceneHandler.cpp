/*
 * Runs the daily calendar: it chooses a month page and a day from the scene parameter, lays out
 * the day cells, prizes and progress, and starts the selected day's level. Pages are month indices
 * from 0 to 11 that wrap around, with the current month as the newest. Entering and paging follow
 * the same path: UpdateUI stores the page, clears the selection and redraws, then SetSelectDay
 * picks a cell and refreshes the play button. That order matters, because SetSelectDay reads the
 * stored page. A play tap passes through an interstitial, and a ticket number decides whether its
 * callback may still start the level.
 */
#include "screens/VoDailySceneHandler.h"

#include "data/schema/DataContainer.h"
#include "data/schema/List.h"
#include "economy/VoHeartManager.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/TextMesh.h"
#include "engine/text/Culture.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ToolkitButton.h"
#include "foundation/VoKWPool.h"
#include "foundation/VoKWSoundHelper.h"
#include "foundation/ZendaHelper.h"
#include "game_helpers/CommonFunc.h"
#include "platform/Test.h"
#include "platform/VAZizAdLoadInterstitial.h"
#include "scene_framework/VoDirector.h"
#include "scene_framework/VoScene.h"
#include "screens/DayItem.h"
#include "screens/VoDailyGameManager.h"
#include "screens/VoDailyGameRewardItem.h"

#include <cmath>
#include <string>

namespace {

// Seven columns at this spacing run from x = -3.67 to -3.67 + 6 * 1.25 = 3.83.
constexpr float kColumnWidth = 1.25f;
constexpr float kFirstColumnX = -3.67f;
constexpr float kCellZ = -0.1f;
constexpr int kFebruaryDays = 28;

// A null button counts as not pressed, so the handlers can also be called without one, as their
// default argument allows.
bool Pressed(const engine::ToolkitButton* button) {
    return button != nullptr && button->isPressed();
}

// Takes a month index counted from 0 and gives null for an index outside the list or when no data
// is loaded. The data root keeps ownership of the pack.
Data::DailyPack* DailyPack(int month) {
    Data::Root* root = DataContainer::Data();
    if (root == nullptr || month < 0) {
        return nullptr;
    }
    const auto& packs = Data::Items(root->dailyPacks);
    return static_cast<std::size_t>(month) < packs.size() ? packs[static_cast<std::size_t>(month)].get() : nullptr;
}

int DailyPackCount() {
    const Data::Root* root = DataContainer::Data();
    return root != nullptr ? static_cast<int>(Data::Items(root->dailyPacks).size()) : 0;
}

// A null pack has 0 levels, so a count above 0 also proves that the pack exists.
// UpdatePrizeProgress relies on this.
int LevelCount(const Data::DailyPack* pack) {
    return pack != nullptr ? static_cast<int>(Data::Items(pack->levels).size()) : 0;
}

// An int element, or nothing for another type.
std::optional<int> IntAt(const engine::VariantArray& array, std::size_t index) {
    // An array that is too short gives the same answer as an element of the wrong type.
    if (index >= array.size() || !array[index].Is<int>()) {
        return std::nullopt;
    }
    return array[index].Get<int>();
}

// Takes the calendar month from 1 to 12, not a page index. The director's list is indexed by that
// number directly, so it must reach index 12.
std::string MonthName(int month) {
    if (VoDirector* director = VoDirector::instance(); director != nullptr && month >= 1 && month <= 12) {
        return director->monthNames[static_cast<std::size_t>(month)];
    }
    return std::string(engine::Culture::MonthName(month));
}

void Show(engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

} // namespace

VoDailySceneHandler::VoDailySceneHandler() {
    // The handlers are found by these names, so a changed string cuts its handler off from the
    // message.
    AnswerMessage("DoDataExchange", &VoDailySceneHandler::DoDataExchange);
    AnswerMessage("OnEnterScene", &VoDailySceneHandler::OnEnterScene);
    AnswerMessage("OnLeaveScene", &VoDailySceneHandler::OnLeaveScene);
    AnswerMessage("OnEscape", &VoDailySceneHandler::OnEscape);
}

void VoDailySceneHandler::OnEnterScene(const engine::Variant& param) {
    calendar = &CommonFunc::MahjongCalendar();
    // The cells are taken from the pool on the first visit and kept; later visits only fill them
    // again.
    if (dayItems.empty()) {
        for (int i = 0; i < kDayCount; ++i) {
            DayItem* item = VoKWPool::GetItem<DayItem>(DayItem::kPoolName, calendarRoot.Get());
            if (item == nullptr) {
                // With fewer cells than asked for, the page still works, because later code goes
                // by the size of dayItems.
                break;
            }
            // The callback holds a reference instead of a bare pointer, so a tap that arrives
            // after the handler is gone does nothing.
            item->onClickDay = [self = engine::Ref<VoDailySceneHandler>(this)](DayItem* tapped) {
                if (VoDailySceneHandler* handler = self.Get()) {
                    handler->OnClickDay(tapped);
                }
            };
            // The pool keeps the template's world size; the cells take the grid's scale and the scene's layer.
            item->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
            ZendaHelper::SetLayer(item->gameObject(), gameObject()->layer());
            // Stays hidden until UpdateCalendar gives it a day and a place.
            item->gameObject()->SetActive(false);
            dayItems.emplace_back(item);
        }
    }
    // Music that is already playing runs on instead of starting over.
    if (!VoKWSoundHelper::IsPlaying("bgm_main")) {
        VoKWSoundHelper::PlayBGM("bgm_main", 0, true);
    }
    int page = VoDailyGameManager::GetCurrentDailyMonth();
    // Day indices count from 0, so the 15th is index 14. This page and day stand unless ReadParam
    // replaces them.
    int day = CommonFunc::Today().Day() - 1;
    const bool readable = ReadParam(param, page, day);

    // A month the data has no pack for shows the last pack's last level.
    if (const int packs = DailyPackCount(); packs > 0 && page >= packs) {
        page = packs - 1;
        day = LevelCount(DailyPack(page)) - 1;
    }
    if (page < 0) {
        page = VoDailyGameManager::GetCurrentDailyMonth();
    }
    // Must come before SetSelectDay: it sets the page that the day is limited by and clears the
    // old selection.
    UpdateUI(page);
    if (readable) {
        SetSelectDay(day);
    } else {
        // UpdateUI leaves the play button alone, so with no day selected it has to be refreshed
        // here, which disables it.
        SwitchPlayButton();
    }

    if (Data::Root* root = DataContainer::Data(); root != nullptr && root->gameData != nullptr) {
        if (root->gameData->record().isFirstDailyScene) {
            VoScene::ShowPopup("DailyGameHelpPopup");
            // Cleared and saved as soon as the help is shown, so later visits do not open it by
            // themselves.
            root->gameData->record().isFirstDailyScene = false;
            root->gameData->SaveContext();
        }
    }
}

void VoDailySceneHandler::OnLeaveScene() {
    Unselect();
    // Makes the ticket of a pending advertisement stale, so its callback cannot start a level
    // after the scene was left.
    ++playTicket_;
}

void VoDailySceneHandler::OnEscape() {
    Back();
}

// Writes page and day only when coming from PLAY. The origin is stored only once the elements it
// needs have been read, so a malformed array leaves the previous origin in place for Back.
bool VoDailySceneHandler::ReadParam(const engine::Variant& param, int& page, int& day) {
    const engine::VariantArray* array = param.GetArray();
    if (array == nullptr) {
        return true;
    }
    std::optional<PrevScene> origin;
    if (!array->empty() && (*array)[0].Is<PrevScene>()) {
        origin = (*array)[0].Get<PrevScene>();
    } else if (const std::optional<int> value = IntAt(*array, 0); value && *value >= 0 && *value <= 2) {
        // The range check keeps the cast within the three enumerators; 2 becomes PLAY.
        origin = static_cast<PrevScene>(*value);
    }
    if (!origin) {
        engine::Log::Error("VoDailySceneHandler.OnEnterScene : the parameter has no origin");
        return false;
    }
    // This origin needs no further elements, so it is accepted before the two ints are looked for.
    if (*origin == PrevScene::PACKAGE) {
        prevScene = *origin;
        return true;
    }
    const std::optional<int> first = IntAt(*array, 1);
    const std::optional<int> second = IntAt(*array, 2);
    if (!first || !second) {
        engine::Log::Error("VoDailySceneHandler.OnEnterScene : the parameter lacks its two ints");
        return false;
    }
    prevScene = *origin;
    if (*origin == PrevScene::PLAY) {
        page = *first;
        day = *second;
    } else {
        // From LEVEL the calendar opens on today; the two ints are only kept so that Back can
        // return them.
        levelScenePack = *first;
        levelSceneLastLevel = *second;
    }
    return true;
}

engine::DateTime VoDailySceneHandler::PageMonth(int m) const {
    const int passed = VoDailyGameManager::GetCurrentPassedMonth();
    const int current = VoDailyGameManager::GetCurrentDailyMonth();
    // Turns a page into a running month number. With current page 4 and 40 months passed, page 4
    // gives 40 and page 2 gives 38. Page 5 lies after the current one, so it belongs to the year
    // before: 5 + 40 - 4 - 12 = 29, eleven months back.
    return VoDailyGameManager::GetDailyMonthDateTime(m <= current ? m + passed - current : m + passed - current - 12);
}

int VoDailySceneHandler::ShownDayCount(int m) const {
    const engine::DateTime first = PageMonth(m);
    const engine::GregorianCalendar& days = calendar != nullptr ? *calendar : CommonFunc::MahjongCalendar();
    int count = days.GetDaysInMonth(first.Year(), first.Month());
    // A leap year's February is cut from 29 to 28.
    if (first.Month() == 2 && count > kFebruaryDays) {
        count = kFebruaryDays;
    }
    const int levels = LevelCount(DailyPack(m));
    // A month without a pack has 0 levels and therefore shows no cells.
    return std::min({count, levels, kDayCount});
}

void VoDailySceneHandler::UpdateUI(int m) {
    currentPage = m;
    // Done before the cells are filled with another month, so the old cell does not keep its
    // highlight.
    Unselect();
    UpdateCalendar(m);
    SetPageButton(m);
    Data::DailyPack* pack = DailyPack(m);
    for (std::size_t i = 0; i < prizeItems.size(); ++i) {
        if (VoDailyGameRewardItem* prize = prizeItems[i].Get()) {
            // The position in the array is the slot number, which decides the days needed. A null
            // pack is passed on too, so that the slot is cleared of the previous month.
            prize->Init(pack, static_cast<int>(i));
        }
    }
    UpdatePrizeProgress(m);
}

void VoDailySceneHandler::UpdateCalendar(int m) {
    const engine::DateTime first = PageMonth(m);
    const int shown = ShownDayCount(m);
    const int weekday = static_cast<int>(first.DayOfWeek());
    if (engine::TextMesh* text = yearNameText.Get()) {
        text->SetText(std::to_string(first.Year()));
    }
    if (engine::TextMesh* text = monthNameText.Get()) {
        text->SetText(MonthName(first.Month()));
    }
    Unselect();
    for (int i = 0; i < static_cast<int>(dayItems.size()); ++i) {
        DayItem* item = dayItems[static_cast<std::size_t>(i)].Get();
        if (item == nullptr) {
            continue;
        }
        if (i < shown) {
            // The weekday of the 1st shifts the whole month. With weekday 5, day index 2 lands in
            // slot 7: column 0 of the second row, at x = -3.67 and y = 0.
            const int slot = weekday + i;
            item->gameObject()->SetActive(true);
            item->transform()->SetLocalPosition({static_cast<float>(slot % 7) * kColumnWidth + kFirstColumnX,
                                                 1.0f - static_cast<float>(slot / 7), kCellZ});
            item->SetData(m, i);
        } else {
            // Cells past the month's end are hidden rather than given back, since a longer month
            // will need them again.
            item->transform()->SetLocalPosition({0.0f, 0.0f, kCellZ});
            item->gameObject()->SetActive(false);
        }
    }
}

void VoDailySceneHandler::SetPageButton(int m) {
    const int current = VoDailyGameManager::GetCurrentDailyMonth();
    // A page without a daily pack has nothing to show: its button hides too.
    Show(rightBtn.Get(), m != current && DailyPack((m + 1) % 12) != nullptr);
    // The page after the current one in the cycle is the oldest: with current page 4, left ends at
    // page 5. Adding 11 steps back by one without going negative, so page 0 looks at page 11.
    Show(leftBtn.Get(), m != (current + 1) % 12 && DailyPack((m + 11) % 12) != nullptr);
}

void VoDailySceneHandler::UpdatePrizeProgress(int m) {
    Data::DailyPack* pack = DailyPack(m);
    const int levels = LevelCount(pack);
    // The level count is tested first because the pack may be null and the division needs a value
    // above 0.
    const float ratio = levels > 0 ? static_cast<float>(pack->ClearedLevelCount()) / static_cast<float>(levels) : 0.0f;
    if (engine::ProgressBar* bar = prizePrgBar.Get()) {
        bar->SetValue(ratio);
    }
    if (engine::TextMesh* text = prizePrgTxt.Get()) {
        // Whole percents, counted without rounding error: 10 of 31 is 32.
        const int percent = levels > 0 ? pack->ClearedLevelCount() * 100 / levels : 0;
        text->SetText(std::to_string(percent) + "%");
    }
}

void VoDailySceneHandler::Unselect() {
    if (DayItem* item = selectedDay.Get()) {
        // Only a cell that still exists is told; the reference is dropped either way, so calling
        // this twice in a row is fine.
        item->Unselect();
    }
    selectedDay = nullptr;
}

void VoDailySceneHandler::SetSelectDay(int index) {
    // The limit also covers the cells really held, so the index below stays inside dayItems.
    const int shown = std::min(ShownDayCount(currentPage), static_cast<int>(dayItems.size()));
    if (index >= shown) {
        // Index 30 on a page of 28 cells becomes 27. On a page without cells it becomes -1, and
        // nothing is selected.
        index = shown - 1;
    }
    if (index >= 0) {
        if (DayItem* item = dayItems[static_cast<std::size_t>(index)].Get()) {
            item->Select();
            // A cell selected earlier is not released here; callers run UpdateUI first, which does
            // that.
            selectedDay = item;
        }
    }
    SwitchPlayButton();
}

void VoDailySceneHandler::ChangePage(int m) {
    VoKWSoundHelper::Play("button_common");
    UpdateUI(m);
    // Opens the current month on today and other months on their first day.
    SetSelectDay(m == VoDailyGameManager::GetCurrentDailyMonth() ? CommonFunc::Today().Day() - 1 : 0);
}

void VoDailySceneHandler::OnClickLeft(engine::ToolkitButton* button) {
    if (Pressed(button)) {
        return;
    }
    // Only wraps, with page 0 going to 11. SetPageButton holds the paging inside the twelve months
    // by hiding the button at either end.
    ChangePage((currentPage + 11) % 12);
}

void VoDailySceneHandler::OnClickRight(engine::ToolkitButton* button) {
    if (Pressed(button)) {
        return;
    }
    ChangePage((currentPage + 1) % 12);
}

void VoDailySceneHandler::OnClickDay(DayItem* item) {
    if (item == nullptr) {
        return;
    }
    VoKWSoundHelper::Play("button_common");
    // Tapping the selected cell again skips the release and only selects it once more.
    if (DayItem* previous = selectedDay.Get(); previous != nullptr && previous != item) {
        previous->Unselect();
    }
    item->Select();
    selectedDay = item;
    SwitchPlayButton();
}

void VoDailySceneHandler::OnClickHelp(engine::ToolkitButton* button) {
    if (Pressed(button) || VoScene::IsPopupShowing()) {
        return;
    }
    VoKWSoundHelper::Play("button_common");
    VoScene::ShowPopup("DailyGameHelpPopup");
}

void VoDailySceneHandler::SwitchPlayButton() {
    std::string caption = "PLAY";
    DayItem* selected = selectedDay.Get();
    // The caption stays "PLAY" without a selection, for a cell without a level and for a level not
    // cleared yet.
    if (selected != nullptr && selected->Level() != nullptr && selected->Level()->record().clearCount > 0) {
        caption = selected->DayIndex() + 1 == CommonFunc::Today().Day() ? "REPLAY" : "Replay!";
    }
    if (engine::TextMesh* text = startBtnText.Get()) {
        text->SetText(caption);
    }
    if (engine::GameObject* button = startBtn.Get()) {
        button->SetActive(true);
        // The button stays visible and is only switched on or off. OnClickPlay tests the same two
        // conditions again.
        CommonFunc::ActivateBtn(button, selected != nullptr && VoDailyGameManager::IsDailyGameAvailable());
    }
}

void VoDailySceneHandler::OnClickBack(engine::ToolkitButton* button) {
    if (Pressed(button)) {
        return;
    }
    VoKWSoundHelper::Play("button_common");
    Back();
}

void VoDailySceneHandler::Back() {
    switch (prevScene) {
    case PrevScene::LEVEL:
        // Hands back the two values that ReadParam kept from the level scene.
        VoScene::Back(engine::VariantArray{levelScenePack, levelSceneLastLevel});
        break;
    case PrevScene::PLAY:
        VoScene::ChangeTo("PackageScene");
        break;
    case PrevScene::PACKAGE:
        VoScene::Back();
        break;
    }
}

void VoDailySceneHandler::OnClickPlay(engine::ToolkitButton* button) {
    DayItem* selected = selectedDay.Get();
    if (Pressed(button) || selected == nullptr || !VoDailyGameManager::IsDailyGameAvailable()) {
        return;
    }
    VoKWSoundHelper::Play("button_common");
    // Hearts are only checked here. One is spent in OnEnterDaily, so an advertisement that leads
    // to no level costs nothing.
    if (!VoHeartManager::HasRemainHeart()) {
        VoScene::ShowPopup("HeartPopup", "Level");
        return;
    }
    // The level starts after the interstitial, or at once when it cannot be loaded or shown. The cell's month and
    // day are kept now: a page change while the advertisement runs does not change what is played.
    const int ticket = ++playTicket_;
    auto enter = [self = engine::Ref<VoDailySceneHandler>(this), ticket, m = selected->MonthIndex(),
                  d = selected->DayIndex()] {
        if (VoDailySceneHandler* handler = self.Get()) {
            handler->OnEnterDaily(ticket, m, d);
        }
    };
    // The same callback serves a failed load, a failed show and a finished advertisement. If more
    // than one of them reports, the ticket lets just the first through.
    auto& loader = GoogleMobAds::VAZizAdLoadInterstitial::Instance();
    ::Test::SetOnFailedToShowEvent(loader, enter);
    ::Test::SetOnFailedToLoadEvent(loader, enter).ShowMobAd(enter);
}

void VoDailySceneHandler::OnEnterDaily(int ticket, int m, int d) {
    const engine::GameObject* current = VoScene::CurrentScene();
    // A tap with ticket 5 followed by one with ticket 6 leaves only the callback holding 6 valid.
    // The scene is compared as well, so nothing starts while another scene is current.
    if (ticket != playTicket_ || current == nullptr || current != gameObject()) {
        engine::Log::Warning("VoDailySceneHandler.OnEnterDaily : the daily scene was left or tapped again since");
        return;
    }
    // One start per tap.
    ++playTicket_;
    // Spent only after the checks above, right before the scene changes.
    VoHeartManager::UseHeart(1);
    VoScene::ChangeTo("PlayScene", engine::VariantArray{m, d, true});
}

// Goes straight to the level: no heart is checked or spent, no advertisement runs and availability
// is not asked.
void VoDailySceneHandler::OnClickAdPlay(engine::ToolkitButton* button) {
    DayItem* selected = selectedDay.Get();
    if (Pressed(button) || selected == nullptr) {
        return;
    }
    VoKWSoundHelper::Play("button_common");
    const bool cleared = selected->Level() != nullptr && selected->Level()->record().clearCount > 0;
    // A level not cleared yet is let through only when its day number is today's: on the 15th,
    // that is index 14.
    if (!cleared && selected->DayIndex() + 1 != CommonFunc::Today().Day()) {
        return;
    }
    VoScene::ChangeTo("PlayScene", engine::VariantArray{selected->MonthIndex(), selected->DayIndex(), true});
}
