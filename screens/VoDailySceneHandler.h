#pragma once
// The handler of the scene "DailyScene", the daily challenge: a month calendar of day cells (each a daily level)
// paged through the current month and the eleven before it, the month's three prizes with the progress of its
// cleared days, and a play button that starts the selected day's level for a heart after an interstitial.
//
// The scene parameter is an object array whose first element is the origin (a PrevScene, or the same value as a
// boxed int): {PACKAGE}, {LEVEL, pack index, last level index} or {PLAY, month index, day index}. A parameter that
// is not an array keeps the origin and the kept level-select values of the previous visit; an array of another
// form is logged and selects nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/text/GregorianCalendar.h"
#include "scene_framework/IGameScene.h"

#include <array>
#include <optional>
#include <vector>

namespace engine {
class Camera;
class GameObject;
class ProgressBar;
class TextMesh;
class ToolkitButton;
class Transform;
} // namespace engine

class DayItem;
class VoDailyGameRewardItem;

class VoDailySceneHandler : public engine::Behaviour, public IGameScene {
public:
    static constexpr const char* kSceneName = "DailyScene";
    static constexpr int kDayCount = 31;

    enum class PrevScene {
        PACKAGE = 0,
        LEVEL = 1,
        PLAY = 2,
    };

    VoDailySceneHandler();
    VoDailySceneHandler(const VoDailySceneHandler&) = default;

    void DoDataExchange() override {}
    void OnEnterScene(const engine::Variant& param) override;
    void OnLeaveScene() override;
    void OnEscape();

    // The buttons; a tap whose button still reports pressed is ignored.
    void OnClickBack(engine::ToolkitButton* button = nullptr);
    void OnClickLeft(engine::ToolkitButton* button = nullptr);
    void OnClickRight(engine::ToolkitButton* button = nullptr);
    void OnClickHelp(engine::ToolkitButton* button = nullptr);
    void OnClickPlay(engine::ToolkitButton* button = nullptr);
    // The second play button, bound only in debug builds: plays today's or a cleared day at once.
    void OnClickAdPlay(engine::ToolkitButton* button = nullptr);
    // A day cell's tap.
    void OnClickDay(DayItem* item);
    // Nothing calls it.
    void SetupPager(int /*page*/, int /*today*/) {}

    // Shows month page `m`: the calendar, the page buttons, the prizes and the progress.
    void UpdateUI(int m);
    void UpdateCalendar(int m);
    void UpdatePrizeProgress(int m);
    // Selects the cell of the day index; past the cells shown, the last one shown.
    void SetSelectDay(int index);
    // The first day of page m's calendar month.
    engine::DateTime PageMonth(int m) const;
    // The cells page m shows: the month's days (February 28 at most), no more than its pack's levels.
    int ShownDayCount(int m) const;

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::TextMesh> monthNameText;
    engine::Ref<engine::TextMesh> yearNameText;
    engine::Ref<engine::GameObject> rightBtn;
    engine::Ref<engine::GameObject> leftBtn;
    engine::Ref<engine::ProgressBar> prizePrgBar;
    engine::Ref<engine::TextMesh> prizePrgTxt;
    std::array<engine::Ref<VoDailyGameRewardItem>, 3> prizeItems;
    engine::Ref<engine::Transform> calendarRoot;
    engine::Ref<engine::GameObject> startBtn;
    engine::Ref<engine::TextMesh> startBtnText;

    PrevScene prevScene = PrevScene::PACKAGE;
    std::vector<engine::Ref<DayItem>> dayItems;
    engine::Ref<DayItem> selectedDay;
    int levelScenePack = -1;
    int levelSceneLastLevel = -1;
    int currentPage = 0;
    const engine::GregorianCalendar* calendar = nullptr;

private:
    // False (logged) for an array that is not one of the three forms: then no level is selected.
    bool ReadParam(const engine::Variant& param, int& page, int& day);
    void SetPageButton(int m);
    void ChangePage(int m);
    void Unselect();
    void SwitchPlayButton();
    // The level of the tap `ticket` for month m, day d: only for the latest tap, while the scene is shown.
    void OnEnterDaily(int ticket, int m, int d);
    void Back();

    // Counts the play taps and the scene's leaving, so an advertisement's late end starts nothing stale.
    int playTicket_ = 0;
};
