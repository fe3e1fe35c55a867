/*
 * Keeps one selected index and the on/off states of a list of toggles in step. Selection by index
 * and by member both end in SetSelectedIndex, which stores the index, pushes the states out
 * through ShowSelection and then raises onChange. Membership is recorded on both sides, in
 * toggles_ here and in each toggle's group_, and SetToggles updates the two together.
 */
#include "engine/ui/ToggleButtonGroup.h"

#include "engine/log/Log.h"
#include "engine/ui/ToggleButton.h"

#include <string>

namespace engine {

ToggleButtonGroup::ToggleButtonGroup(const ToggleButtonGroup& other)
    : Behaviour(other), toggles_(other.toggles_), selectedIndex_(other.selectedIndex_) {}

void ToggleButtonGroup::SetToggles(const std::vector<ToggleButton*>& toggles) {
    // Old members are released first, so that a toggle missing from the new list does not go on
    // pointing here. One that is in both lists gets its link back below.
    for (const Ref<ToggleButton>& member : toggles_) {
        if (ToggleButton* toggle = member.Get(); toggle != nullptr && toggle->group_ == this) {
            toggle->group_ = nullptr;
        }
    }
    toggles_.clear();
    for (ToggleButton* toggle : toggles) {
        if (toggle == nullptr) {
            Log::Error("ToggleButtonGroup: a member toggle is null and left out");
            continue;
        }
        if (ToggleButtonGroup* previous = toggle->group_.Get(); previous != nullptr && previous != this) {
            auto& list = previous->toggles_;
            for (auto it = list.begin(); it != list.end(); ++it) {
                if (*it == toggle) {
                    // Erasing an entry moves the later ones down, so the previous group's
                    // selection has to follow. With index 3 selected there, taking out 1 leaves 2
                    // selected, taking out 3 gives -1 and taking out 4 changes nothing.
                    const int index = static_cast<int>(it - list.begin());
                    list.erase(it);
                    if (previous->selectedIndex_ == index) {
                        previous->selectedIndex_ = -1;
                    } else if (previous->selectedIndex_ > index) {
                        --previous->selectedIndex_;
                    }
                    break;
                }
            }
        }
        toggle->group_ = this;
        toggles_.emplace_back(toggle);
    }
    selectedIndex_ = -1;
    ShowSelection();
}

ToggleButton* ToggleButtonGroup::GetToggle(int index) const {
    if (index < 0 || index >= toggleCount()) {
        return nullptr;
    }
    return toggles_[static_cast<size_t>(index)].Get();
}

int ToggleButtonGroup::IndexOf(const ToggleButton* toggle) const {
    for (int i = 0; i < toggleCount(); ++i) {
        if (toggle != nullptr && toggles_[static_cast<size_t>(i)] == toggle) {
            return i;
        }
    }
    return -1;
}

void ToggleButtonGroup::SetSelectedIndex(int index, bool notify) {
    if (index < 0 || index >= toggleCount()) {
        Log::Error("ToggleButtonGroup: index " + std::to_string(index) + " is outside 0.." +
                   std::to_string(toggleCount() - 1));
        return;
    }
    // Compared before the assignment overwrites the old index. The event comes last, so handlers
    // already see the new index and the new states.
    const bool changed = index != selectedIndex_;
    selectedIndex_ = index;
    ShowSelection();
    if (changed && notify) {
        onChange.Raise(this);
    }
}

void ToggleButtonGroup::SelectMember(ToggleButton* toggle) {
    const int index = IndexOf(toggle);
    if (index >= 0) {
        SetSelectedIndex(index, true);
    }
}

void ToggleButtonGroup::ShowSelection() const {
    for (int i = 0; i < toggleCount(); ++i) {
        // A destroyed member is skipped but keeps its place, so the indices of the others do not
        // move.
        if (ToggleButton* toggle = GetToggle(i)) {
            toggle->SetIsOn(i == selectedIndex_, false);
        }
    }
}

} // namespace engine
