/*
 * Runs the achievement popup: its messages, its two tabs and the list of rows. Entering the popup
 * or changing the tab leads to SetContents, which returns the old rows to the pool, picks and
 * sorts the quests, lays out new rows and updates the badges and the record of seen achievements.
 * Scrolling only switches the shadows and the rows' contents through ShowRowsInView. shownTab_
 * remembers the tab whose list was built last, so that a refused tab change can be undone.
 */
#include "quests/VoAchievementPopupHandler.h"

#include "data/schema/DataContainer.h"
#include "data/schema/GameData.h"
#include "data/schema/Root.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/TapItem.h"
#include "engine/render/Camera.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScrollableArea.h"
#include "engine/ui/ToggleButton.h"
#include "engine/ui/ToggleButtonGroup.h"
#include "engine/ui/ToolkitButton.h"
#include "foundation/VoKWPool.h"
#include "foundation/VoKWSoundHelper.h"
#include "foundation/ZendaHelper.h"
#include "quests/QuestManager.h"
#include "quests/RiZadezadQuest.h"
#include "quests/VoAchievementItem.h"
#include "scene_framework/VoScene.h"

#include <algorithm>
#include <string>

namespace {

using Kelpwise::Quest::STATE;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) {
        o->SetActive(shown);
    }
}

// Null while the data root or its game data is absent; SetContents then works without a record.
Data::GameData* GameRecordHolder() {
    Data::Root* root = DataContainer::Data();
    return root != nullptr ? root->gameData.get() : nullptr;
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

VoAchievementPopupHandler::VoAchievementPopupHandler() {
    AnswerMessage("DoDataExchange", &VoAchievementPopupHandler::DoDataExchange);
    AnswerMessage("OnEnterPopup", &VoAchievementPopupHandler::OnEnterPopup);
    AnswerMessage("OnLeavePopup", &VoAchievementPopupHandler::OnLeavePopup);
    AnswerMessage("OnEscape", &VoAchievementPopupHandler::OnEscape);
}

// Must give the same number as VoAchievementItem::Index, since claim flags and seen achievements
// are looked up by either.
int VoAchievementPopupHandler::QuestIndex(const RiZadezadQuest& quest) {
    return quest.GroupIndex() * 100 + quest.Index();
}

void VoAchievementPopupHandler::OnEnterPopup(const engine::Variant& /*param*/) {
    VoKWSoundHelper::Play("popup_in");
    if (engine::ToggleButtonGroup* tabs = toggleGroup.Get()) {
        tabs->SetSelectedIndex(0, false);
    }
    // Called directly, so the list is built anew at each entry even if tab 0 was selected already.
    SetContents(0);
}

void VoAchievementPopupHandler::OnLeavePopup() {
    VoKWSoundHelper::Play("popup_out");
}

// With tab 0 shown, a refused tap on tab 1 sets the selection back to 0 and leaves the list as it
// is.
void VoAchievementPopupHandler::OnChangeTab() {
    engine::ToggleButtonGroup* tabs = toggleGroup.Get();
    if (tabs == nullptr) {
        return;
    }
    // A tab tapped while a popup show runs, or while a finger still holds it, keeps the tab shown.
    const engine::ToggleButton* selected = tabs->selectedToggle();
    const auto* item = selected != nullptr ? selected->GetComponent<engine::TapItem>() : nullptr;
    if (VoScene::IsPopupShowing() || (item != nullptr && item->isPressed())) {
        tabs->SetSelectedIndex(shownTab_, false);
        return;
    }
    SetContents(tabs->selectedIndex());
}

void VoAchievementPopupHandler::OnClickTab(int index, engine::TapItem* item) {
    // Ignored here; the toggle's own click that follows is put back by OnChangeTab.
    if (VoScene::IsPopupShowing() || (item != nullptr && item->isPressed())) {
        return;
    }
    // The selection changes before OnClickTap, which reads the selected index to decide about the
    // notice badge.
    if (engine::ToggleButtonGroup* tabs = toggleGroup.Get()) {
        tabs->SetSelectedIndex(index);
    }
    OnClickTap(item);
}

void VoAchievementPopupHandler::OnClickTap(engine::TapItem* item) {
    if (VoScene::IsPopupShowing() || (item != nullptr && item->isPressed())) {
        return;
    }
    // Opening the second tab counts as having seen the notice. SetContents may just have shown the
    // badge again, as it compares with the record from before its own additions.
    if (engine::ToggleButtonGroup* tabs = toggleGroup.Get(); tabs != nullptr && tabs->selectedIndex() == 1) {
        Show(questNoticeBadge, false);
    }
    VoKWSoundHelper::Play("button_common");
}

void VoAchievementPopupHandler::OnClickClose(engine::ToolkitButton* button) {
    if (VoScene::IsPopupShowing() || (button != nullptr && button->isPressed())) {
        return;
    }
    VoKWSoundHelper::Play("button_common");
    VoScene::ClosePopup(kPopupName);
}

void VoAchievementPopupHandler::OnEscape() {
    VoScene::ClosePopup(kPopupName);
}

void VoAchievementPopupHandler::OnScroll() {
    if (const engine::ScrollableArea* area = scrollArea.Get()) {
        Show(topShadow, area->value() != 0.0f);
        Show(bottomShadow, area->value() != 1.0f);
    }
    ShowRowsInView();
}

// Rebuilds the list for a tab from nothing. The order matters: old rows go back before new ones
// are taken, claim flags are filled in before they are read, and the record of seen achievements
// is extended only after the badges were decided.
void VoAchievementPopupHandler::SetContents(int tab) {
    shownTab_ = tab;
    itemList.clear();
    Show(topShadow, false);
    Show(bottomShadow, true);
    engine::ScrollableArea* area = scrollArea.Get();
    if (area != nullptr) {
        area->SetValue(0.0f);
    }
    engine::GameObject* parent = achieveRoot.Get();
    if (parent != nullptr) {
        engine::Transform* t = parent->transform();
        // Goes from the last child down, so a row that leaves the parent does not shift the ones
        // still to be visited.
        for (int i = t->childCount() - 1; i >= 0; --i) {
            engine::GameObject* child = t->GetChild(i)->gameObject();
            auto* row = child->GetComponent<VoAchievementItem>();
            // Children that are not rows, and rows already inactive, are left alone.
            if (row == nullptr || !child->activeSelf()) {
                continue;
            }
            // A stamp still landing lands now, so the row goes back whole.
            engine::Tweens::Complete(row->Key());
            VoKWPool::Abandon(child);
        }
    }

    Data::GameData* holder = GameRecordHolder();
    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    std::vector<RiZadezadQuest*> unclaimed;
    std::vector<RiZadezadQuest*> claimed;
    bool claimsCopied = false;
    for (const engine::Ref<Kelpwise::Quest::Quest>& ref : Kelpwise::Quest::QuestManager::Quests()) {
        auto* quest = dynamic_cast<RiZadezadQuest*>(ref.Get());
        if (quest == nullptr) {
            continue;
        }
        const bool achieved = quest->State() == STATE::ACHIEVED;
        if (tab == 0 && !achieved) {
            unclaimed.push_back(quest);
        } else if (tab == 1 && achieved) {
            // Claims kept in the game record become flags, once per build; the save below commits them.
            if (!claimsCopied && holder != nullptr) {
                // Done before the first IsClaimed below, which reads only the flags. A record
                // holding 3 and 105 sets the flags for those two indices; setting one that is
                // already 1 changes nothing.
                for (int index : holder->record().receivedQuestReward) {
                    prefs.SetInt(VoAchievementItem::PREFIX + std::to_string(index), 1);
                }
                claimsCopied = true;
            }
            (VoAchievementItem::IsClaimed(QuestIndex(*quest)) ? claimed : unclaimed).push_back(quest);
        }
    }
    const auto byIndex = [](const RiZadezadQuest* a, const RiZadezadQuest* b) {
        return QuestIndex(*a) < QuestIndex(*b);
    };
    // Each group is sorted by quest index, then the claimed ones go last: unclaimed 102 and 5 with
    // claimed 3 are listed as 5, 102, 3.
    std::stable_sort(unclaimed.begin(), unclaimed.end(), byIndex);
    std::stable_sort(claimed.begin(), claimed.end(), byIndex);
    unclaimed.insert(unclaimed.end(), claimed.begin(), claimed.end());

    // A copy of the record as it was before this build, so achievements listed for the first time
    // still get their new badge.
    const std::vector<int> seen = holder != nullptr ? holder->record().achievedQuestIndices : std::vector<int>{};
    float y = kFirstRowY;
    float length = 0.0f;
    for (RiZadezadQuest* quest : unclaimed) {
        // Skipped quests leave no gap, because y and length advance only once a row has been
        // placed.
        if (quest->Description().empty() || parent == nullptr) {
            continue;
        }
        auto* row = VoKWPool::GetItem<VoAchievementItem>(VoAchievementItem::kPoolName, parent->transform());
        if (row == nullptr) {
            continue;
        }
        // The popup's camera draws one layer only, so a row from the pool must take over the
        // list's layer to be seen.
        ZendaHelper::SetLayer(row->gameObject(), parent->layer());
        row->Init(quest);
        row->SwitchNewBadge(tab == 1 && !Contains(seen, QuestIndex(*quest)));
        row->transform()->SetLocalPosition({0.0f, y, -1.0f});
        row->transform()->SetLocalScale(engine::Vector3::one());
        itemList.emplace_back(row);
        // Three rows lie at kFirstRowY and one and two steps below it, and length ends at three
        // steps; the margin is added once afterwards.
        length += kRowStep;
        y -= kRowStep;
    }
    if (area != nullptr) {
        area->SetContentLength(length + kContentMargin);
        area->SetVisibleAreaLength(kVisibleLength);
    }

    const int achievedCount = Kelpwise::Quest::QuestManager::AchievedCount();
    // Compares counts, not indices: with 2 recorded as seen and 3 ACHIEVED quests the badge shows,
    // with 3 and 3 it does not.
    Show(questNoticeBadge, static_cast<int>(seen.size()) < achievedCount);

    if (tab == 1 && holder != nullptr) {
        std::vector<int>& indices = holder->record().achievedQuestIndices;
        // Records the rows actually listed, each index once, so at the next build they no longer
        // count as new.
        for (const engine::Ref<VoAchievementItem>& ref : itemList) {
            if (const VoAchievementItem* row = ref.Get(); row != nullptr && !Contains(indices, row->Index())) {
                indices.push_back(row->Index());
            }
        }
        holder->SaveContext();
        // One commit for the copied claims and the record.
        prefs.Save();
    }

    const bool noneInProgress = tab == 0 && itemList.empty();
    Show(allCompleted, noneInProgress);
    // With no rows there is nothing to scroll to, so the lower shadow shown at the start is taken
    // back.
    if (noneInProgress) {
        Show(bottomShadow, false);
    }
    ShowRowsInView();
}

// Shows the content of rows that overlap the window and hides the rest. Only normalRoot is
// switched: the row object stays active, and SetContents relies on that to find it and return it
// to the pool.
void VoAchievementPopupHandler::ShowRowsInView() {
    const engine::ScrollableArea* area = scrollArea.Get();
    const engine::GameObject* parent = achieveRoot.Get();
    if (area == nullptr || parent == nullptr || area->content() == nullptr) {
        return;
    }
    // Sums the content's scrolled position and the list parent's own, so that adding a row's y
    // gives its centre relative to the middle of the window.
    const float offset = area->content()->localPosition().y + parent->transform()->localPosition().y;
    const float halfWindow = 0.5f * kVisibleLength;
    const float halfRow = 0.5f * VoAchievementItem::kRowHeight;
    for (const engine::Ref<VoAchievementItem>& ref : itemList) {
        if (VoAchievementItem* row = ref.Get()) {
            const float centre = offset + row->transform()->localPosition().y;
            // halfRow is 1.25, so a row stays shown until its centre is 1.25 or more beyond the
            // window's edge; a row that merely touches the edge is hidden.
            Show(row->normalRoot, centre - halfRow < halfWindow && centre + halfRow > -halfWindow);
        }
    }
}
