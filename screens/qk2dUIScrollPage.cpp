/*
 * Turns presses and releases on a scroll area into page changes and keeps the page objects, the
 * icons and the listener in step with the current index. The scroll value runs from 0 to 1 over
 * the whole content, and page i rests at i times valuePerPage, which SetPageCount works out. A
 * release goes through ProcessPaging, which picks a page, starts the tween and hands the new index
 * to SetPageIndex; that lays out and refills the pages, moves the active icon and tells the
 * listener. Awake must have stored the area in `scroll` before any of this can move or lay out
 * anything.
 */
#include "screens/qk2dUIScrollPage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "screens/PackagePage.h"

#include <algorithm>
#include <cmath>
#include <string>

// Members missing from this list start from their defaults, so the copy finds its own components
// in Awake. A new setting has to be added here too, or a copy would silently fall back to its
// default.
qk2dUIScrollPage::qk2dUIScrollPage(const qk2dUIScrollPage& other)
    : engine::Behaviour(other), pageGap(other.pageGap), iconOffset(other.iconOffset), iconMargin(other.iconMargin),
      packageWidth(other.packageWidth), packageHeight(other.packageHeight), designInEditor(other.designInEditor),
      useLevelPackage(other.useLevelPackage), preparePageCount(other.preparePageCount),
      autoDeactivePage(other.autoDeactivePage), pageCamera(other.pageCamera), packageMargin(other.packageMargin),
      packageOffset(other.packageOffset), pagePrefab(other.pagePrefab), levelPrefab(other.levelPrefab),
      levelSize(other.levelSize), eventListener(other.eventListener), customPages(other.customPages),
      activePageIcon(other.activePageIcon), deactivePageIcon(other.deactivePageIcon),
      pageIconAlign(other.pageIconAlign), pageLengthIsScreen(other.pageLengthIsScreen),
      movementSensitivity(other.movementSensitivity), accelerationThresholdTime(other.accelerationThresholdTime),
      accelerationSensitivity(other.accelerationSensitivity) {}

// ---- wake, enable ----

void qk2dUIScrollPage::Awake() {
    // The checks run before `scroll` is stored. If one fails, `scroll` stays null, so OnEnable
    // subscribes to nothing and UpdatePages returns without making pages.
    engine::ScrollableArea* area = GetComponent<engine::ScrollableArea>();
    if (area == nullptr) {
        engine::Log::Warning("Can't find 'qk2dUIScrollableArea' component.");
        return;
    }
    engine::BoxCollider* collider = GetComponent<engine::BoxCollider>();
    if (collider == nullptr) {
        engine::Log::Warning("Can't find 'BoxCollider' component.");
        return;
    }
    engine::ToolkitCamera* camera = pageCamera.Get();
    if (camera == nullptr) {
        engine::Log::Warning("'Page Camera' must be set.");
        return;
    }
    // A listener is optional: without a holder the pages are still laid out and shown, but not
    // filled. Only level mode insists on a component of the right kind and gives up when it is
    // absent.
    if (engine::GameObject* holder = eventListener.Get()) {
        if (useLevelPackage) {
            IScrollLevel* levels = holder->GetComponent<IScrollLevel>();
            if (levels == nullptr) {
                engine::Log::Warning("Event Listener must inherit 'IScrollLevel'");
                return;
            }
            listener = levels;
        } else {
            listener = holder->GetComponent<IScrollPage>();
        }
    }
    // Stored before the page setup below, because SetPageCount and UpdatePages both reach the area
    // through `scroll`.
    scroll = area;
    boxCollider = collider;
    // Comes before the pages are placed, since UpdatePages reads this length back from the area as
    // the distance between pages.
    area->SetVisibleAreaLength(pageLengthIsScreen ? camera->screenExtents().width : pageGap);
    if (designInEditor) {
        designPages = customPages;
        // The count comes from the scene objects themselves. With an empty list it equals the
        // initial 0 and SetPageCount returns at once.
        SetPageCount(static_cast<int>(designPages.size()));
    } else {
        designPages.clear();
        // Recycled pages are made here while the count is still 0; nothing is filled until a count
        // is set and Invalidate runs.
        UpdatePages();
    }
}

void qk2dUIScrollPage::OnEnable() {
    if (engine::ScrollableArea* area = scroll.Get()) {
        area->onPress +=
            engine::Delegate<engine::ScrollableArea*>::Method(this, &qk2dUIScrollPage::OnButtonDown, "OnButtonDown");
        area->onRelease += engine::Delegate<engine::ScrollableArea*>::Method(this, &qk2dUIScrollPage::OnButtonRelease,
                                                                             "OnButtonRelease");
    }
}

void qk2dUIScrollPage::OnDisable() {
    if (engine::ScrollableArea* area = scroll.Get()) {
        // Names the same object, method and label as OnEnable, so each disable takes off what the
        // enable added and a later enable does not leave the handlers subscribed twice.
        area->onPress -=
            engine::Delegate<engine::ScrollableArea*>::Method(this, &qk2dUIScrollPage::OnButtonDown, "OnButtonDown");
        area->onRelease -= engine::Delegate<engine::ScrollableArea*>::Method(this, &qk2dUIScrollPage::OnButtonRelease,
                                                                             "OnButtonRelease");
    }
}

// ---- count, index, gap ----

void qk2dUIScrollPage::SetPageCount(int count) {
    count = std::max(count, 0);
    if (count == pageCount) {
        return;
    }
    pageCount = count;
    // The gaps between pages share the value range: 5 pages give 1 / 4 = 0.25, so page 3 rests at
    // 0.75. One page or none would divide by zero or less, hence the fixed 1.
    valuePerPage = count >= 2 ? 1.0f / static_cast<float>(count - 1) : 1.0f;
    // With 5 pages and a sensitivity of 0.2 this is 0.25 * 0.2 = 0.05 of the scroll value. It must
    // be worked out again whenever valuePerPage changes.
    threshold = std::min(valuePerPage * movementSensitivity, 1.0f);
    // Reset before UpdatePages, which places recycled pages around this index.
    pageIndex = 0;
    UpdatePages();
    if (engine::ScrollableArea* area = scroll.Get()) {
        area->SetValue(0.0f);
        area->SetContentLength(static_cast<float>(count) * area->visibleAreaLength());
    }
    if (pageIconAlign != PAGE_ICON_ALIGN::DISABLE) {
        UpdateIcons();
    }
}

void qk2dUIScrollPage::SetPageIndex(int index) {
    if (pageCount == 0) {
        return;
    }
    index = std::clamp(index, 0, pageCount - 1);
    if (index == pageIndex) {
        // The index is unchanged, so the listener hears no page change; the pages are only filled
        // again.
        Invalidate();
        return;
    }
    pageIndex = index;
    if (!designInEditor) {
        // Recycled pages must be moved around the new index before Invalidate fills them, as their
        // slots are counted from pageIndex. Design pages have fixed places and need no move. The
        // scroll value is left alone here; callers such as ChangePage move it.
        UpdatePages();
    }
    Invalidate();
    if (pageIconAlign != PAGE_ICON_ALIGN::DISABLE) {
        UpdateIcons();
    }
    if (IScrollPage* target = listener.Get()) {
        // In recycled mode the middle slot is the current page once UpdatePages has run, so the
        // listener gets an object that is already placed and filled.
        target->OnChangedPage(this, designInEditor ? PageObject(index) : pages[1].Get(), index);
    }
}

void qk2dUIScrollPage::SetPageIndexSilently(int index) {
    if (pageCount == 0) {
        return;
    }
    // A running tween would go on writing its own value over the one the caller has set.
    StopTween();
    pageIndex = std::clamp(index, 0, pageCount - 1);
    if (!designInEditor) {
        UpdatePages();
    }
    if (pageIconAlign != PAGE_ICON_ALIGN::DISABLE) {
        UpdateIcons();
    }
}

void qk2dUIScrollPage::SetPageGap(float gap) {
    if (gap == pageGap) {
        return;
    }
    // Kept even without an area: when this is called before the object wakes, Awake picks the gap
    // up if pageLengthIsScreen is false.
    pageGap = gap;
    engine::ScrollableArea* area = scroll.Get();
    if (area == nullptr) {
        return;
    }
    // Set first, because UpdatePages spaces the pages by the area's visible length, not by
    // pageGap.
    area->SetVisibleAreaLength(gap);
    UpdatePages();
    area->SetValue(0.0f);
    area->SetContentLength(static_cast<float>(pageCount) * gap);
}

// ---- moving between pages ----

void qk2dUIScrollPage::ChangePage(int index, bool withAnimation, float duration) {
    if (pageCount == 0) {
        return;
    }
    index = std::clamp(index, 0, pageCount - 1);
    if (index == pageIndex) {
        Invalidate();
        return;
    }
    if (withAnimation) {
        // The tween has to start before SetPageIndex below: GoTo does nothing once `index` is
        // already the current page.
        GoTo(index, duration);
    } else {
        // Stops a tween still under way, which would otherwise overwrite the jump on its next
        // step.
        StopTween();
        if (engine::ScrollableArea* area = scroll.Get()) {
            area->SetValue(valuePerPage * static_cast<float>(index));
        }
    }
    SetPageIndex(index);
}

void qk2dUIScrollPage::GoTo(int index, float duration) {
    if (pageCount == 0) {
        return;
    }
    index = std::clamp(index, 0, pageCount - 1);
    if (index == pageIndex) {
        return;
    }
    TweenPage(duration, valuePerPage * static_cast<float>(index));
}

void qk2dUIScrollPage::OnButtonDown(engine::ScrollableArea* area) {
    if (pageCount < 2) {
        return;
    }
    // The finger takes over from a running tween, so the value can be left between two pages;
    // ProcessPaging handles a release from there even if the finger never moved.
    StopTween();
    downValue = engine::Mathf::Clamp01(area->value());
    pressTime = engine::Time::realtimeSinceStartup();
}

void qk2dUIScrollPage::OnButtonRelease(engine::ScrollableArea* area) {
    upValue = engine::Mathf::Clamp01(area->value());
    ProcessPaging(kPageTweenDuration);
}

void qk2dUIScrollPage::ProcessPaging(float duration) {
    engine::ScrollableArea* area = scroll.Get();
    if (area == nullptr || pageCount == 0) {
        return;
    }
    // Both ends are scroll values from 0 to 1, so a positive difference means a move towards
    // higher pages.
    const float delta = upValue - downValue;
    const float elapsed = engine::Time::realtimeSinceStartup() - pressTime;
    const int step = delta > 0.0f ? 1 : -1;
    int target = pageIndex;
    if (elapsed < accelerationThresholdTime) {
        // A flick: fast enough when the move beats the threshold speed over the time it took. Compared as a
        // product, so a release in the frame of the press (no time passed) is a flick whenever it moved at all.
        if (std::fabs(delta) > threshold * accelerationSensitivity * elapsed) {
            if (pageLengthIsScreen) {
                // Pages as long as the screen turn one at a time, however far the flick went.
                target = pageIndex + step;
            } else {
                // Shorter pages can pass several at once, so the flick goes to the nearest one. If
                // that is still the current page, it moves one step in the flick's direction, so a
                // quick short swipe still turns the page.
                target = NearestPage();
                if (target == pageIndex) {
                    target += step;
                }
            }
        }
    } else if (std::fabs(delta) > threshold) {
        // A slow drag is judged by distance alone: with 5 pages and the default sensitivity it
        // must move the value by more than 0.05. Otherwise the target stays the current page and
        // the tween below brings the content back.
        target = pageLengthIsScreen ? pageIndex + step : NearestPage();
    }
    // A step past either end, such as -1 from page 0, becomes the end page, and the content slides
    // back to it.
    target = std::clamp(target, 0, pageCount - 1);
    if (delta != 0.0f) {
        // The further the drag went, the shorter the rest takes: with 0.25 per page, a drag of 0.1
        // leaves 0.5 * (1 - 0.4) = 0.3 seconds.
        TweenPage(duration * (1.0f - std::fabs(delta) / valuePerPage), valuePerPage * static_cast<float>(target));
        if (target != pageIndex) {
            SetPageIndex(target);
        }
        return;
    }
    // The finger did not move, but its press may have stopped a tween midway. The content then
    // finishes its way to the current page, in a time that grows with the distance: 0.1 off with
    // 0.25 per page takes 0.5 * 0.4 = 0.2 seconds.
    const float value = engine::Mathf::Clamp01(area->value());
    const float settled = valuePerPage * static_cast<float>(pageIndex);
    if (value != settled) {
        TweenPage(duration * (std::fabs(value - settled) / valuePerPage), valuePerPage * static_cast<float>(target));
    }
}

// Content slides to negative x as the pages advance, hence the division by the negative gap: with
// a gap of 200, x = -500 gives 2.5 and so page 2, while x = -700 gives 3.5 and so page 4. There is
// no upper limit here; ProcessPaging clamps the result.
int qk2dUIScrollPage::NearestPage() const {
    const engine::ScrollableArea* area = scroll.Get();
    const engine::Transform* content = area != nullptr ? area->content() : nullptr;
    if (content == nullptr || pageGap == 0.0f) {
        return pageIndex; // no content or no page length: nothing to measure against
    }
    // Rounded half to even.
    const float nearest = std::nearbyint(content->localPosition().x / -pageGap);
    return std::max(static_cast<int>(nearest), 0);
}

void qk2dUIScrollPage::TweenPage(float duration, float destination) {
    // A release after dragging more than a page asks for a negative time: it just lands at once.
    duration = std::max(duration, 0.0f);
    // A tween to another place is replaced, while one already heading to the same place is left to
    // run, so asking twice does not restart its easing.
    if (destination != prevDestinationValue) {
        tweener.Kill();
    }
    if (tweener.IsActive()) {
        return;
    }
    engine::ScrollableArea* area = scroll.Get();
    if (area == nullptr) {
        return;
    }
    // The callbacks hold this Ref instead of the raw pointer and look the area up on every call,
    // so they do nothing once it yields null.
    engine::Ref<engine::ScrollableArea> target = area;
    tweener = engine::Tweens::To(
                  [target] {
                      engine::ScrollableArea* a = target.Get();
                      return a != nullptr ? engine::Mathf::Clamp01(a->value()) : 0.0f;
                  },
                  [target](float value) {
                      if (engine::ScrollableArea* a = target.Get()) {
                          a->SetValue(value);
                      }
                  },
                  destination, duration)
                  .SetEase(engine::Ease::OutQuad)
                  .SetLink(this)
                  .OnComplete(this, [this] { OnTweenComplete(); });
    prevDestinationValue = destination;
}

void qk2dUIScrollPage::OnTweenComplete() {
    if (engine::GameObject* target = eventListener.Get()) {
        // Sends the page that was current when the previous tween completed, not the one just
        // reached: a tween from page 0 to page 2 sends 0 and then stores 2. A tween that only
        // settles back on the same page reports as well.
        target->SendMessage("OnCompleteSwipe", engine::Variant(prevPageIndex),
                            engine::SendMessageOptions::DontRequireReceiver);
    }
    prevPageIndex = pageIndex;
}

void qk2dUIScrollPage::StopTween() {
    tweener.Kill();
}

// ---- pages ----

engine::GameObject* qk2dUIScrollPage::PageObject(int index) const {
    if (designInEditor) {
        if (index < 0 || index >= static_cast<int>(designPages.size())) {
            return nullptr;
        }
        return designPages[static_cast<std::size_t>(index)].Get();
    }
    // Slots 0, 1 and 2 hold the pages before, at and after the current one. With page 4 current,
    // index 3 is slot 0, index 5 is slot 2, and index 6 has no object.
    const int slot = index - pageIndex + 1;
    return slot >= 0 && slot < 3 ? pages[static_cast<std::size_t>(slot)].Get() : nullptr;
}

engine::GameObject* qk2dUIScrollPage::CurrentPageObject() const {
    return PageObject(pageIndex);
}

IScrollLevel* qk2dUIScrollPage::levelListener() const {
    // Gives null for a listener that is a plain IScrollPage, and also when there is none;
    // UpdatePage then skips the level cells.
    return dynamic_cast<IScrollLevel*>(listener.Get());
}

engine::GameObject* qk2dUIScrollPage::MakePage() {
    engine::GameObject* pageTemplate = pagePrefab.Get();
    if (pageTemplate == nullptr) {
        // An empty page, kept hidden under the pager as the template of its pages.
        if (madePagePrefab.Get() == nullptr) {
            engine::GameObject* empty = engine::GameObject::Create("Page", transform());
            empty->SetActive(false);
            madePagePrefab = empty;
        }
        pageTemplate = madePagePrefab.Get();
    }
    // The component is added to the template itself, so pages made later from it already have one.
    if (useLevelPackage && pageTemplate->GetComponent<PackagePage>() == nullptr) {
        pageTemplate->AddComponent<PackagePage>();
    }
    engine::ScrollableArea* area = scroll.Get();
    // Pages belong under the area's content so that they move with it; the pager's own transform
    // is the fallback when there is no content.
    engine::Transform* parent = area != nullptr && area->content() != nullptr ? area->content() : transform();
    engine::GameObject* page = engine::Instantiate(pageTemplate, parent);
    // Needed because the empty template is kept inactive.
    page->SetActive(true);
    if (useLevelPackage) {
        if (PackagePage* grid = page->GetComponent<PackagePage>()) {
            grid->Reset(*this);
        }
    }
    return page;
}

void qk2dUIScrollPage::UpdatePages() {
    engine::ScrollableArea* area = scroll.Get();
    if (area == nullptr) {
        return;
    }
    const float length = area->visibleAreaLength();
    if (designInEditor) {
        // Raising the count above the number of scene objects adds made pages at the end; lowering
        // it removes none.
        while (static_cast<int>(designPages.size()) < pageCount) {
            designPages.emplace_back(MakePage());
        }
        for (std::size_t k = 0; k < designPages.size(); ++k) {
            if (engine::GameObject* page = designPages[k].Get()) {
                page->SetName("Page" + std::to_string(k));
                page->transform()->SetLocalPosition({static_cast<float>(k) * length, 0.0f, 0.0f});
            }
        }
        return;
    }
    // The three objects are made once; later calls only move and rename them.
    if (!pagesCreated) {
        pagesCreated = true;
        for (auto& page : pages) {
            page = MakePage();
        }
    }
    for (int j = 0; j < 3; ++j) {
        if (engine::GameObject* page = pages[static_cast<std::size_t>(j)].Get()) {
            // Gives the pages before, at and after the current one. On page 0 the first slot
            // becomes "Page-1", one length left of the start, and Invalidate leaves it unfilled.
            // Each object keeps its slot, so after an index change it still shows its old content
            // until Invalidate runs.
            const int index = pageIndex + j - 1;
            page->SetName("Page" + std::to_string(index));
            page->transform()->SetLocalPosition({static_cast<float>(index) * length, 0.0f, 0.0f});
        }
    }
}

void qk2dUIScrollPage::Invalidate() {
    if (pageCount == 0) {
        return;
    }
    if (pageIndex >= pageCount) {
        engine::Log::Warning("Wrong page index.");
        return;
    }
    if (designInEditor) {
        const int count = static_cast<int>(designPages.size());
        UpdatePage(PageObject(pageIndex), pageIndex);
        // Neighbours are filled too, so that a drag brings in a page that is ready. At the first
        // and last page the missing neighbour is skipped, and the listener never gets an index
        // outside the pages.
        if (pageIndex - 1 >= 0) {
            UpdatePage(PageObject(pageIndex - 1), pageIndex - 1);
        }
        if (pageIndex + 1 < count) {
            UpdatePage(PageObject(pageIndex + 1), pageIndex + 1);
        }
        return;
    }
    UpdatePage(pages[1].Get(), pageIndex);
    if (pageIndex >= 1) {
        UpdatePage(pages[0].Get(), pageIndex - 1);
    }
    if (pageIndex + 1 < pageCount) {
        UpdatePage(pages[2].Get(), pageIndex + 1);
    }
}

void qk2dUIScrollPage::UpdatePage(engine::GameObject* page, int index) {
    if (page == nullptr) {
        return;
    }
    // Comes before the listener check, so pages show even when nobody fills them.
    page->SetActive(true);
    IScrollPage* target = listener.Get();
    if (target == nullptr) {
        return;
    }
    // The page as a whole is reported first and its cells afterwards, so cell updates can build on
    // what the listener did to the page.
    target->OnUpdatePage(this, page, index);
    IScrollLevel* levels = levelListener();
    PackagePage* grid = page->GetComponent<PackagePage>();
    if (designInEditor || !useLevelPackage || grid == nullptr || levels == nullptr) {
        return;
    }
    for (int r = 0; r < packageHeight; ++r) {
        for (int c = 0; c < packageWidth; ++c) {
            const int cellIndex = r * packageWidth + c;
            engine::GameObject* cell = (*grid)[cellIndex];
            if (cell == nullptr) {
                continue;
            }
            bool enable = true;
            // Levels are numbered through all pages, row by row: with 5 x 5 cells, row 1 and
            // column 3 of page 2 is cell 8 and level 2 * 25 + 8 = 58. `enable` starts as true for
            // each cell, and its value after the call decides whether the cell shows.
            levels->OnUpdateLevel(this, cell, index, index * packageWidth * packageHeight + cellIndex, enable);
            cell->SetActive(enable);
        }
    }
}

// ---- page icons ----

engine::GameObject* qk2dUIScrollPage::MakeIcon(engine::GameObject* iconTemplate) {
    // Needs iconsParent, which UpdateIcons creates before its first call.
    engine::GameObject* icon = engine::Instantiate(iconTemplate, iconsParent->transform());
    icon->SetActive(true);
    // Gives the icon the template's own local scale, whatever scale it had after being placed
    // under the row.
    icon->transform()->SetLocalScale(iconTemplate->transform()->localScale());
    return icon;
}

void qk2dUIScrollPage::UpdateIcons() {
    // The row and its height are settled once, on the first call; later changes to the margin or
    // the page size do not move it.
    if (iconsParent.Get() == nullptr) {
        engine::GameObject* row = engine::GameObject::Create("PageIcons", transform());
        iconsParent = row;
        float height = iconMargin;
        engine::GameObject* current = CurrentPageObject();
        engine::Renderer* renderer = current != nullptr ? current->GetComponent<engine::Renderer>() : nullptr;
        if (renderer != nullptr) {
            height = iconMargin + renderer->bounds().size.y * 0.5f;
        } else if (useLevelPackage) {
            const float rows = static_cast<float>(packageHeight);
            // Half the height of the cell grid plus the margin: 5 rows of height 1 with gaps of
            // 0.2 give 1 + (5 + 0.8) * 0.5 = 3.9 for an iconMargin of 1. There is one gap fewer
            // than there are rows.
            height = iconMargin + (levelSize.y * rows + packageMargin.y * (rows - 1.0f)) * 0.5f;
        }
        row->transform()->SetLocalPosition(
            {0.0f, pageIconAlign == PAGE_ICON_ALIGN::TOP ? height : 0.12f - height, 0.0f});
        if (engine::GameObject* iconTemplate = activePageIcon.Get()) {
            engine::GameObject* icon = MakeIcon(iconTemplate);
            activeIcon = icon;
            // The active icon counts as one of the row's icons, so the loop below adds only four
            // inactive ones for five pages.
            pageIcons.emplace_back(icon);
        }
    }
    if (engine::GameObject* iconTemplate = deactivePageIcon.Get()) {
        while (static_cast<int>(pageIcons.size()) < pageCount) {
            pageIcons.emplace_back(MakeIcon(iconTemplate));
        }
    }
    // Takes the active icon out and puts it back at the current index, so place i in the list
    // stands for page i and the inactive icons close up around it.
    if (engine::GameObject* active = activeIcon.Get()) {
        auto at = std::find_if(pageIcons.begin(), pageIcons.end(),
                               [active](const engine::Ref<engine::GameObject>& icon) { return icon == active; });
        if (at != pageIcons.end()) {
            pageIcons.erase(at);
        }
        // Without an inactive template the list can be shorter than the page index; the limit
        // keeps the insert position valid.
        const auto place = std::min(static_cast<std::size_t>(pageIndex), pageIcons.size());
        pageIcons.insert(pageIcons.begin() + static_cast<std::ptrdiff_t>(place),
                         engine::Ref<engine::GameObject>(active));
    }
    for (std::size_t i = 0; i < pageIcons.size(); ++i) {
        engine::GameObject* icon = pageIcons[i].Get();
        if (icon == nullptr) {
            continue;
        }
        const float n = static_cast<float>(i);
        // Icons left over from a larger count are hidden, not destroyed, and serve again when the
        // count grows.
        icon->SetActive(static_cast<int>(i) < pageCount);
        // Centres the row on its parent: 5 pages spaced 0.5 apart run from -1 to 1, as the first
        // lies at 0 - 0.5 * 4 * 0.5.
        icon->transform()->SetLocalPosition(
            {iconOffset * n - iconOffset * static_cast<float>(pageCount - 1) * 0.5f, 0.0f, 0.0f});
    }
}
