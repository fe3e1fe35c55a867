#include "quests/QuestManager.h"

// The manager's registration is its singleton base's; tracking comes with the achievements.
template class SingletonVexBehaviour<Kelpwise::Quest::QuestManager>;
