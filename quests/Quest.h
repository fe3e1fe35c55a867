#pragma once
// The base of every achievement: a scene component that states its place in the catalogue, its texts, its reward
// and a stable identity, tests from saved data whether its goal is already met, and follows the one game event
// that can meet it. Its state is an int in the preference store under "KW_QUEST_" + ID and only ever rises.
// Each time the component is enabled it registers with the quest manager.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "quests/STATE.h"

namespace Kelpwise::Quest {

class Quest : public engine::Behaviour {
public:
    static constexpr const char* SAVE_KEY_PREFIX = "KW_QUEST_";

    // Raised with (this quest, the new state) after a rise of the stored state.
    engine::Event<Quest*, STATE> OnChangeState;

    virtual int GroupIndex() const = 0; // 0 for the general achievements, pack index + 1 for the level clears
    virtual int Index() const = 0;      // place within the group, 0 to 99
    virtual std::string Title() const = 0;
    virtual std::string Description() const = 0; // empty keeps the quest out of the achievement lists
    virtual std::string RewardItemName() const = 0;
    virtual int RewardCount() const = 0;
    virtual std::string ID() const = 0;
    // Whether saved data shows the goal met.
    virtual bool IsAchieved() const { return false; }
    virtual void BeginTracking() = 0;
    virtual void EndTracking() = 0;

    std::string Key() const { return SAVE_KEY_PREFIX + ID(); }
    // The stored int (0 when absent) as a state.
    STATE State() const;
    // Only a rise is stored: OnChangeState is raised and the store saved, the state and what the listeners write in
    // one commit. An equal or lower value does nothing.
    void SetState(STATE value);

protected:
    // A quest whose goal is already met is stored ACHIEVED silently (saved, no event); then it registers.
    void OnEnable() override;
};

} // namespace Kelpwise::Quest
