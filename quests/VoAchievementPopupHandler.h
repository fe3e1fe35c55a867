#pragma once
// The handler of the popup "AchievementPopup": the registered quests on two tabs, those in progress (0) and those
// achieved (1), as pooled rows in a vertical scroll area. The achieved tab lists the unclaimed ones first, marks
// the ones not seen before with a new badge and then counts them as seen; the notice badge on that tab shows while
// an achieved quest is unseen. Taps are ignored while a popup show runs or the tapped item is still held.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "scene_framework/IPopupWnd.h"

#include <vector>

class RiZadezadQuest;
class VoAchievementItem;

namespace engine {
class Camera;
class GameObject;
class ScrollableArea;
class TapItem;
class ToggleButtonGroup;
class ToolkitButton;
} // namespace engine

class VoAchievementPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "AchievementPopup";
    // The rows from the top of the list downwards, in the scroll area's units.
    static constexpr float kFirstRowY = 5.1f;
    static constexpr float kRowStep = 2.6f;
    static constexpr float kVisibleLength = 11.55f;
    static constexpr float kContentMargin = 2.0f;

    VoAchievementPopupHandler();
    VoAchievementPopupHandler(const VoAchievementPopupHandler&) = default;

    void DoDataExchange() override {}
    // Opens on tab 0, built once, scrolled to the top.
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override;
    // The tab group's change of selection: builds the selected tab.
    void OnChangeTab();
    // A tab button's click: selects tab `index` (the group's report builds it), then OnClickTap.
    void OnClickTab(int index, engine::TapItem* item);
    // After the selection changed: hides the notice badge on tab 1.
    void OnClickTap(engine::TapItem* item);
    void OnClickClose(engine::ToolkitButton* button = nullptr);
    void OnEscape();
    void OnScroll();
    void OnClickTitle() {}
    void SetContents(int tab);

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::ScrollableArea> scrollArea;
    engine::Ref<engine::GameObject> achieveRoot;
    engine::Ref<engine::GameObject> allCompleted;
    engine::Ref<engine::GameObject> topShadow;
    engine::Ref<engine::GameObject> bottomShadow;
    engine::Ref<engine::ToggleButtonGroup> toggleGroup;
    engine::Ref<engine::GameObject> questNoticeBadge;

    // The rows shown, in list order.
    std::vector<engine::Ref<VoAchievementItem>> itemList;

private:
    // The quest index of a quest: group x 100 + index.
    static int QuestIndex(const RiZadezadQuest& quest);
    // The rows wholly outside the scroll area's window draw nothing (masks cover the ones that reach past its
    // edges). The window is centred on the area's object; achieveRoot lies on its content.
    void ShowRowsInView();

    // The tab whose rows are shown; a tab tap during a popup show is put back to it.
    int shownTab_ = 0;
};
