#pragma once
// The stored state of a quest; it only ever rises.
#include <cstdint>

namespace Kelpwise::Quest {

enum class STATE : std::int32_t {
    TRACKING = 0, // the goal is not met; the quest follows its event
    ACHIEVED = 1, // the goal is met; the reward can be claimed
    REWARDED = 2, // the manager has paid the reward
};

} // namespace Kelpwise::Quest
