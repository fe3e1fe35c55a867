#pragma once
// A row of toggle buttons of which at most one is on, addressed by index (tabs). A click on a member selects
// it; a click on the selected member keeps it selected and reports nothing. Nothing is selected (-1) until an
// index is set or a member is clicked.
//
// onChange is raised after the selected index changed, through a click or through SetSelectedIndex (unless
// that is asked to stay silent); a selection that stays the same reports nothing. The members' states follow
// the selection silently: their own onToggle is not raised.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

class ToggleButton;

class ToggleButtonGroup : public Behaviour {
public:
    ToggleButtonGroup() = default;
    // A copy keeps the members and the selection, not the subscriptions.
    ToggleButtonGroup(const ToggleButtonGroup& other);

    Event<ToggleButtonGroup*> onChange;

    // Makes these toggles the members, in index order (null entries are refused with an error). A toggle can
    // belong to one group: taking it here takes it out of its previous group. The selection is reset to none
    // and every member shown off, without an event.
    void SetToggles(const std::vector<ToggleButton*>& toggles);
    int toggleCount() const { return static_cast<int>(toggles_.size()); }
    // Null for an index out of range or a destroyed member.
    ToggleButton* GetToggle(int index) const;
    // The index of a member, or -1.
    int IndexOf(const ToggleButton* toggle) const;

    int selectedIndex() const { return selectedIndex_; }
    ToggleButton* selectedToggle() const { return GetToggle(selectedIndex_); }
    // Turns the member at `index` on and every other one off; an index outside 0..toggleCount() - 1 logs an
    // error and changes nothing.
    void SetSelectedIndex(int index, bool notify = true);

private:
    friend class ToggleButton;
    void SelectMember(ToggleButton* toggle);
    void ShowSelection() const;

    std::vector<Ref<ToggleButton>> toggles_;
    int selectedIndex_ = -1;
};

} // namespace engine
