#pragma once
// The pager over a horizontal scroll area (engine::ScrollableArea on the same object, with a box collider):
// pages lie side by side along x, one page length apart; a drag released on the area settles on a page chosen by
// distance, speed and direction; the move to a page is an eased (OutQuad) tween of the scroll value; a row of page
// icons marks the current page; the listener (IScrollPage, or IScrollLevel for pages of level cells) is told when
// pages are filled and when the page changes.
//
// Pages are either the scene objects of `customPages` (designInEditor) or three copies of `pagePrefab` recycled
// around the current page (the middle one shows the current page). While a finger drags, the area moves its
// content by itself; the pager acts on the press and the release of the area's background, and through the
// operations below. A swipe that starts on a level cell drags the area too (the background takes the drags of the
// tap items below it), so it turns the page instead of opening the level.
//
// The settings are public fields set by the layout before the object first wakes.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/ToolkitCamera.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/ScrollableArea.h"
#include "screens/IScrollLevel.h"
#include "screens/IScrollPage.h"
#include "screens/PAGE_ICON_ALIGN.h"

#include <array>
#include <vector>

class qk2dUIScrollPage : public engine::Behaviour {
public:
    // The page tween of the arrows and of GoToNextPage / GoToPrevPage, and the full length of a settling tween.
    static constexpr float kPageTweenDuration = 0.5f;

    qk2dUIScrollPage() = default;
    // A copy keeps the settings, not the pages, icons, tween or subscriptions.
    qk2dUIScrollPage(const qk2dUIScrollPage& other);

    // ---- settings ----
    float pageGap = 0.0f;    // page length when pageLengthIsScreen is false (PageGap)
    float iconOffset = 0.5f; // horizontal spacing of the page icons
    float iconMargin = 1.0f; // vertical gap between the page and the icon row
    int packageWidth = 5;    // level cells per row of a page
    int packageHeight = 5;   // rows of level cells of a page
    bool designInEditor = true;
    bool useLevelPackage = false;
    int preparePageCount = 0;     // kept for the layouts; recycled pages are always three
    bool autoDeactivePage = true; // kept for the layouts; no effect
    engine::Ref<engine::ToolkitCamera> pageCamera;
    engine::Vector2 packageMargin;
    engine::Vector2 packageOffset;
    engine::Ref<engine::GameObject> pagePrefab;
    engine::Ref<engine::GameObject> levelPrefab;
    engine::Vector2 levelSize;
    engine::Ref<engine::GameObject> eventListener; // holds the listener and receives "OnCompleteSwipe"
    std::vector<engine::Ref<engine::GameObject>> customPages;
    engine::Ref<engine::GameObject> activePageIcon;
    engine::Ref<engine::GameObject> deactivePageIcon;
    PAGE_ICON_ALIGN pageIconAlign = PAGE_ICON_ALIGN::DISABLE;
    bool pageLengthIsScreen = true;
    float movementSensitivity = 0.2f;       // share of a page that a slow drag must pass to change the page
    float accelerationThresholdTime = 0.3f; // a release sooner than this after the press is a flick
    float accelerationSensitivity = 0.5f;   // factor on the threshold for the flick test

    // ---- pages ----
    int PageCount() const { return pageCount; }
    // A new count returns silently to page 0 (no listener call, no filling), lays the pages out, puts the value
    // at 0, sizes the content to count x page length and rebuilds the icons. Negative counts are 0.
    void SetPageCount(int count);
    int PageIndex() const { return pageIndex; }
    // Clamped; the current index only refills; another tells the listener OnChangedPage. Nothing without pages.
    void SetPageIndex(int index);
    // Clamped; makes `index` the current page without telling the listener or filling pages, for a view put at a
    // page by its scroll value: the pages are laid out again (recycled mode) and the icons follow; a page tween
    // in flight is stopped so the value stays where it was put. Nothing without pages.
    void SetPageIndexSilently(int index);
    float PageGap() const { return pageGap; }
    // Makes the gap the page length: lays the pages out again, value 0, content count x gap; the index stays.
    void SetPageGap(float gap);

    // To page `index` (clamped): the current one only refills; otherwise a tween of `duration` seconds
    // (withAnimation) or a jump, and then PageIndex. Nothing without pages.
    void ChangePage(int index, bool withAnimation, float duration);
    // A tween to page `index` (clamped) without changing PageIndex; nothing for the current page or no pages.
    void GoTo(int index, float duration);
    void GoToNextPage() { ChangePage(pageIndex + 1, true, kPageTweenDuration); }
    void GoToPrevPage() { ChangePage(pageIndex - 1, true, kPageTweenDuration); }
    // Fills the current page and its neighbours.
    void Invalidate();
    // Fills one page object for a page index: shows it and tells the listener (and its level cells).
    void UpdatePage(engine::GameObject* page, int index);
    // The page tween runs (a zero-length one until the update that completes it).
    bool IsTweening() const { return tweener.IsActive(); }

    // ---- what the layouts and tests read ----
    engine::ScrollableArea* scrollArea() const { return scroll.Get(); }
    float ValuePerPage() const { return valuePerPage; }
    float Threshold() const { return threshold; }
    // The page object that shows page `index` now, or null (design pages by index; recycled ones around the
    // current page).
    engine::GameObject* PageObject(int index) const;
    const std::vector<engine::Ref<engine::GameObject>>& PageIcons() const { return pageIcons; }
    engine::GameObject* ActiveIcon() const { return activeIcon.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnButtonDown(engine::ScrollableArea* area);
    void OnButtonRelease(engine::ScrollableArea* area);
    void ProcessPaging(float duration);
    // The page nearest to where the content lies (for pages that are not a screen long), not below 0.
    int NearestPage() const;
    void TweenPage(float duration, float destination);
    void OnTweenComplete();
    void StopTween();
    void UpdatePages();
    engine::GameObject* MakePage();
    void UpdateIcons();
    engine::GameObject* MakeIcon(engine::GameObject* iconTemplate);
    engine::GameObject* CurrentPageObject() const;
    IScrollLevel* levelListener() const;

    int pageIndex = 0;
    int pageCount = 0;
    int prevPageIndex = 0;
    float valuePerPage = 1.0f;
    float threshold = 0.2f;
    float downValue = 0.0f;
    float upValue = 0.0f;
    float pressTime = 0.0f;
    engine::Tweener tweener;
    float prevDestinationValue = 0.0f;
    engine::Ref<engine::GameObject> activeIcon;
    engine::Ref<engine::GameObject> iconsParent;
    std::vector<engine::Ref<engine::GameObject>> pageIcons;
    engine::Ref<IScrollPage> listener;
    engine::Ref<engine::BoxCollider> boxCollider;
    engine::Ref<engine::ScrollableArea> scroll;
    std::array<engine::Ref<engine::GameObject>, 3> pages;
    bool pagesCreated = false;
    std::vector<engine::Ref<engine::GameObject>> designPages;
    engine::Ref<engine::GameObject> madePagePrefab; // the empty stand-in for a missing pagePrefab
};
