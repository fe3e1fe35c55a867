/*
 * Adds the banner handler, then hands each catalogue entry's add function a new child named by its
 * className; a null object is left alone.
 */
#include "quests/QuestObjectLayout.h"

#include "engine/core/GameObject.h"
#include "quests/VoQuestBannerHandler.h"
#include "quests/catalogue/QuestCatalogue.h"

void BuildQuestObject(engine::GameObject* questObject) {
    if (questObject == nullptr)
        return;
    questObject->AddComponent<VoQuestBannerHandler>();
    for (const QuestCatalogue::Entry& entry : QuestCatalogue::Entries())
        entry.add(engine::GameObject::Create(entry.className, questObject->transform()));
}
