#pragma once
// Fills the quest object of "Play", which already carries the quest manager: the banner handler beside the
// manager and one child per achievement, named after it, in catalogue order. The object stays inactive until the
// director switches it on; the manager on it then wakes before the achievements below it register.
namespace engine {
class GameObject;
}

void BuildQuestObject(engine::GameObject* questObject);
