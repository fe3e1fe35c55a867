#pragma once
// The game's quest object as the game builds it (manager, banner handler, the 70 achievements below, inactive)
// over the shipped game data with its saved records in memory, and the statics of the followed events cleared.
#include "tests/play/PlayFixture.h"

#include "board_rules/BoardRandom.h"
#include "board_rules/Level.h"
#include "board_view/VoUIController.h"
#include "data/schema/Root.h"
#include "engine/core/Transform.h"
#include "play/VoClearPopupHandler.h"
#include "quests/QuestManager.h"
#include "quests/QuestObjectLayout.h"
#include "quests/RiZadezadQuest.h"
#include "screens/VoCharacterSceneHandler.h"
#include "screens/VoCollectionSceneHandler.h"
#include "tests/support/BoardFixtures.h"

#include <memory>
#include <string>

class CatalogueFixture : public playtest::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        ResetQuestStatics();
        questObject = engine::GameObject::Create("Quest");
        questObject->SetActive(false);
        questObject->AddComponent<Kelpwise::Quest::QuestManager>();
        BuildQuestObject(questObject);
    }
    void TearDown() override {
        PlayFixture::TearDown();
        ResetQuestStatics();
    }
    static void ResetQuestStatics() {
        Kelpwise::Quest::QuestManager::ResetInstance();
        VoClearPopupHandler::ResetStatics();
        VoUIController::onNoInputOverEightSeconds.Clear();
        VoCharacterSceneHandler::onPurchaseCloth.Clear();
        VoCollectionSceneHandler::ResetStatics();
    }

    // The achievement on the child of that name.
    RiZadezadQuest* Quest(const std::string& className) const {
        engine::Transform* child = questObject->transform()->Find(className);
        return child != nullptr ? child->gameObject()->GetComponent<RiZadezadQuest>() : nullptr;
    }
    static Data::Package& Pack(int pack) { return *Data::Items(DataContainer::Data()->packages)[std::size_t(pack)]; }
    static Data::Level& DataLevel(int pack, int level) {
        return *Data::Items(Pack(pack).levels)[static_cast<std::size_t>(level)];
    }
    // The board-rules level that the clear popup reports.
    std::unique_ptr<Level> Cleared(int pack, int level, bool daily = false) {
        auto made = std::make_unique<Level>(BoardServices{random, boardLog});
        made->packNum = pack;
        made->levelNum = level;
        made->isDailyLevel = daily;
        return made;
    }

    engine::GameObject* questObject = nullptr;
    BoardRandom random{7};
    RecordingBoardLog boardLog;
};
