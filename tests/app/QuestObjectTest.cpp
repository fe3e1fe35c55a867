// The quest object through the game's own start-up: the director switches it on, its one manager wakes first and
// the 70 achievements register with it in catalogue order.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "play/VoClearPopupHandler.h"
#include "quests/Quest.h"
#include "quests/QuestManager.h"
#include "quests/VoQuestBannerHandler.h"
#include "quests/catalogue/QuestCatalogue.h"
#include "tests/app/AppFixture.h"

namespace {

using Kelpwise::Quest::QuestManager;
using QuestObjectTest = AppFixture;

TEST_F(QuestObjectTest, TheDirectorSwitchesOnOneManagerWithTheSeventyAchievementsInCatalogueOrder) {
    ASSERT_TRUE(GameScenes::Start());
    // Read before the quest object is on: nothing listed, and no stand-in manager made.
    EXPECT_TRUE(QuestManager::Quests().empty());
    ASSERT_TRUE(WaitUntil([] { return !QuestManager::Quests().empty(); })) << "no quest registered";
    EXPECT_EQ(engine::GameObject::Find("Temp Instance of Kelpwise.Quest.QuestManager"), nullptr);

    engine::GameObject* questObject = engine::GameObject::Find("Director/Quest");
    ASSERT_NE(questObject, nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<QuestManager>().size(), 1u);
    EXPECT_EQ(QuestManager::Registered(), questObject->GetComponent<QuestManager>());
    EXPECT_NE(questObject->GetComponent<VoQuestBannerHandler>(), nullptr);
    for (const std::string& line : logLines)
        EXPECT_EQ(line.find("No instance of Kelpwise.Quest.QuestManager"), std::string::npos) << line;

    std::vector<std::string> expected;
    for (const QuestCatalogue::Entry& entry : QuestCatalogue::Entries())
        expected.push_back(entry.className);
    const auto registered = [] {
        std::vector<std::string> names;
        for (const auto& quest : QuestManager::Quests())
            names.push_back(quest ? quest->name() : "(gone)");
        return names;
    };
    EXPECT_EQ(registered(), expected);
    EXPECT_EQ(VoClearPopupHandler::onClearedLevel.SubscriberCount(), 64);
    EXPECT_EQ(VoClearPopupHandler::onChangeTotalStarCount.SubscriberCount(), 3);

    // Off and on again: nothing registers or tracks twice.
    questObject->SetActive(false);
    questObject->SetActive(true);
    EXPECT_EQ(registered(), expected);
    EXPECT_EQ(VoClearPopupHandler::onClearedLevel.SubscriberCount(), 64);
    EXPECT_EQ(VoClearPopupHandler::onChangeTotalStarCount.SubscriberCount(), 3);
}

} // namespace
