#pragma once
// The game's own quest base: the progress that the achievement popup shows beside the quest's texts.
#include <string>

#include "quests/Quest.h"

class RiZadezadQuest : public Kelpwise::Quest::Quest {
public:
    // True for the quests whose progress is a count towards a threshold; nothing reads it.
    virtual bool IsNeedProgress() const { return false; }
    // The fraction the popup's bar shows while the quest is TRACKING; may exceed 1.
    virtual float Progress() const { return 0.0f; }
    // The progress text of the popup's row, e.g. "0/1".
    virtual std::string GetProgress() const { return ""; }
    // Kept for the catalogue's shape; no quest overrides it.
    virtual void SetAchievedForTest() {}
};
