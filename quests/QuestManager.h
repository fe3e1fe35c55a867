#pragma once
// The quest manager, a scene singleton on the quest object of "Play". The object is inactive in the scene; the
// director activates it when it starts, which wakes the manager. Tracking and paying out quests come with the
// achievements.
#include "foundation/SingletonVexBehaviour.h"

namespace Kelpwise::Quest {

class QuestManager : public SingletonVexBehaviour<QuestManager> {};

} // namespace Kelpwise::Quest
