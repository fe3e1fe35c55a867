#include "tests/play/PlayFixture.h"

#include "engine/audio/Audio.h"
#include "engine/render/TextMesh.h"
#include "foundation/VoKWSoundHelper.h"
#include "quests/AchievementPopupLayout.h"
#include "quests/Quest.h"
#include "quests/QuestManager.h"
#include "quests/VoAchievementPopupHandler.h"
#include "scene_framework/IGameScene.h"
#include "scene_framework/SceneMemberLayout.h"

#include <string>
#include <vector>

namespace {

using Kelpwise::Quest::QuestManager;

class NamedQuest : public Kelpwise::Quest::Quest {
public:
    int GroupIndex() const override { return 0; }
    int Index() const override { return 1; }
    std::string Title() const override { return "Title"; }
    std::string Description() const override { return description; }
    std::string RewardItemName() const override { return "coin"; }
    int RewardCount() const override { return 30; }
    std::string ID() const override { return id; }
    bool IsAchieved() const override { return goalMet; }
    void BeginTracking() override {}
    void EndTracking() override {}

    std::string id;
    std::string description;
    bool goalMet = false;
};

class EmptyScene : public engine::Behaviour, public IGameScene {
public:
    EmptyScene() {
        AnswerMessage("DoDataExchange", &EmptyScene::DoDataExchange);
        AnswerMessage("OnEnterScene", &EmptyScene::OnEnterScene);
        AnswerMessage("OnLeaveScene", &EmptyScene::OnLeaveScene);
    }
    void DoDataExchange() override {}
    void OnEnterScene(const engine::Variant&) override {}
    void OnLeaveScene() override {}
};

class VoAchievementPopupHandlerTest : public playtest::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        engine::Audio::Reset();
        VoKWSoundHelper::Reset();
        QuestManager::ResetInstance();
        engine::GameObject::Create("Managers")->AddComponent<QuestManager>();
        questObject = engine::GameObject::Create("Quest");
        questObject->SetActive(false);
        BuildSceneMember("LevelScene", gameRoot->transform(), 8).member->AddComponent<EmptyScene>();
        handler = BuildAchievementPopup(popupRoot->transform(), 12);
        VoScene::ChangeTo("LevelScene");
    }
    void TearDown() override {
        QuestManager::ResetInstance();
        VoKWSoundHelper::Reset();
        engine::Audio::Reset();
        PlayFixture::TearDown();
    }
    void AddQuest(const std::string& id, const std::string& description, bool goalMet) {
        auto* quest = questObject->AddComponent<NamedQuest>();
        quest->id = id;
        quest->description = description;
        quest->goalMet = goalMet;
    }
    // Opens the popup and waits for its show to end.
    void Open() {
        ASSERT_TRUE(VoScene::ShowPopup("AchievementPopup", {}, [this](const engine::Variant& result) {
            answers.push_back(result.IsNone() ? "none" : result.ToString());
        }));
        for (int i = 0; i < 120 && VoScene::IsPopupShowing(); ++i) {
            Frames(1);
        }
    }
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (const auto& text : handler->itemList) {
            rows.push_back(text->text());
        }
        return rows;
    }

    engine::GameObject* questObject = nullptr;
    VoAchievementPopupHandler* handler = nullptr;
    std::vector<std::string> answers;
};

TEST_F(VoAchievementPopupHandlerTest, ListsTheQuestsWithADescriptionAndTheirStateAndClosesWithNoResult) {
    AddQuest("clear", "Clear 10 levels", false);
    AddQuest("hidden", "", true);
    AddQuest("daily", "Win a daily challenge", true);
    questObject->SetActive(true);

    const std::vector<std::string> expected{"CLEAR 10 LEVELS  IN PROGRESS", "WIN A DAILY CHALLENGE  ACHIEVED"};
    for (int opening = 0; opening < 2; ++opening) {
        Open();
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_in"));
        EXPECT_EQ(Rows(), expected);
        Frames(1); // rows of an earlier opening are gone by now
        EXPECT_EQ(handler->achieveRoot->transform()->childCount(), 2);
        EXPECT_FALSE(handler->emptyNote->activeSelf());

        Tap(DesignScreen(handler->transform()->Find("panel")->Find("btnClose")->position()));
        for (int i = 0; i < 120 && VoScene::IsPopupClosing(); ++i) {
            Frames(1);
        }
        EXPECT_EQ(answers, std::vector<std::string>{"none"});
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_out"));
        answers.clear();
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VoAchievementPopupHandlerTest, WithoutQuestsItSaysSo) {
    Open();
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(handler->emptyNote->activeSelf());
}

} // namespace
