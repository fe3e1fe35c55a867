// The cloud-save popups over a still scene: the chooser, the save or load panel, the question, the message and
// the connect panel. A confirmed load re-applies the achievements of the game record to quests registered with the
// real quest manager; nothing is transferred.
#include "tests/economy/EconomyPopupFixture.h"

#include "data/schema/GameData.h"
#include "engine/core/Color32.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ToolkitButton.h"
#include "quests/Quest.h"
#include "quests/QuestManager.h"
#include "screens/ConfirmPopupHandler.h"
#include "screens/ConfirmPopupLayout.h"
#include "screens/DataSyncConnectPopupHandler.h"
#include "screens/DataSyncConnectPopupLayout.h"
#include "screens/DataSyncPopupHandler.h"
#include "screens/DataSyncPopupLayout.h"
#include "screens/DataSyncSaveLoadPopupHandler.h"
#include "screens/DataSyncSaveLoadPopupLayout.h"
#include "screens/SuccessPopupLayout.h"
#include "screens/VoSuccessPopupHandler.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using Kelpwise::Quest::QuestManager;
using Kelpwise::Quest::STATE;

// Stands in for a game quest. Its tracking methods are empty, so it makes no progress of its own
// and a change to ACHIEVED in these tests comes from the hook's SetState. The place, group and id
// are plain fields because AddComponent builds it without arguments.
class PlacedQuest : public Kelpwise::Quest::Quest {
public:
    int GroupIndex() const override { return group; }
    int Index() const override { return place; }
    std::string Title() const override { return "Title"; }
    std::string Description() const override { return "Description"; }
    std::string RewardItemName() const override { return "coin"; }
    int RewardCount() const override { return 10; }
    std::string ID() const override { return id; }
    void BeginTracking() override {}
    void EndTracking() override {}

    int group = 0;
    int place = 0;
    std::string id;
};

class DataSyncPopupsTest : public economytest::EconomyPopupFixture {
protected:
    void SetUp() override {
        EconomyPopupFixture::SetUp();
        // The quest manager is a singleton that outlives a test, so it is dropped here as well as
        // in TearDown. RegisterQuests then adds its own to an empty slot.
        QuestManager::ResetInstance();
        // The order counts: the next statement takes index 1 as the save or load panel, so a popup
        // put in front of it would make the handler lookup miss.
        popups = {BuildDataSyncSaveLoadPopup(popupRoot->transform(), 13)->gameObject(),
                  BuildDataSyncPopup(popupRoot->transform(), 14)->gameObject(),
                  BuildConfirmPopup(popupRoot->transform(), 15)->gameObject(),
                  BuildSuccessPopup(popupRoot->transform(), 16)->gameObject(),
                  BuildDataSyncConnectPopup(popupRoot->transform(), 17)->gameObject()};
        sync = popups[1]->GetComponent<DataSyncPopupHandler>();
        Start();
    }
    void TearDown() override {
        // The hook is a static member and would stay installed for the next test, where it would
        // search whatever quests that test had registered.
        DataSyncPopupHandler::achieveQuest = nullptr;
        QuestManager::ResetInstance();
        EconomyPopupFixture::TearDown();
    }

    // The quests the hook reaches, registered with the manager when their object is switched on, and the hook as
    // the game installs it.
    void RegisterQuests(const std::vector<std::pair<int, int>>& places) {
        // The manager has to exist before the holder is switched on below, since that is the
        // moment the quests register with it.
        engine::GameObject::Create("Managers")->AddComponent<QuestManager>();
        engine::GameObject* holder = engine::GameObject::Create("Quest");
        // While the holder is off, the added quests do not register yet. That leaves time to fill
        // in group, place and id, which the manager would otherwise see at their defaults.
        holder->SetActive(false);
        for (const auto& [group, place] : places) {
            auto* quest = holder->AddComponent<PlacedQuest>();
            quest->group = group;
            quest->place = place;
            // The id is taken before the push, so numbering starts at zero: the first pair becomes
            // "q0" and the second "q1". A test that reads a stored quest state builds its key from
            // this.
            quest->id = "q" + std::to_string(quests.size());
            quests.push_back(quest);
        }
        holder->SetActive(true);
        DataSyncPopupHandler::achieveQuest = [](int groupIndex, int index) {
            for (const auto& quest : QuestManager::Quests()) {
                // The first match ends the search, so of two quests with the same group and place
                // the one listed later is never reached. A pair that matches no quest falls
                // through the loop and changes nothing.
                if (quest && quest->GroupIndex() == groupIndex && quest->Index() == index) {
                    quest->SetState(STATE::ACHIEVED);
                    return;
                }
            }
        };
    }
    // The states come back in the order of the pairs given to RegisterQuests, so an expected
    // vector can be read side by side with that list.
    std::vector<STATE> States() const {
        std::vector<STATE> states;
        for (const PlacedQuest* quest : quests)
            states.push_back(quest->State());
        return states;
    }

    // Paths are relative to the popup's "panel" child, so "confirm/btnLoad" is looked up as
    // "panel/confirm/btnLoad". Both the popup and the part must exist, because the helpers below
    // use the result without checking it.
    static engine::Transform* Part(const char* popup, const std::string& path) {
        return VoScene::FindPopup(popup)->transform()->Find("panel/" + path);
    }
    static std::string Text(const char* popup, const std::string& path) {
        return Part(popup, path)->gameObject()->GetComponent<engine::TextMesh>()->text();
    }
    static bool Shown(const char* popup, const std::string& path) {
        return Part(popup, path)->gameObject()->activeSelf();
    }
    // Steps frames until no popup is being shown or closed. Checks on open popups and further taps
    // rely on this, as the curtain swallows taps while a popup moves.
    static void Settle() {
        StepWhile([] { return VoScene::IsPopupShowing() || VoScene::IsPopupClosing(); });
    }
    // Taps where the part lies on the screen instead of calling its handler, then waits, so the
    // caller sees the popups that remain after the whole reaction has run.
    static void TapPart(const char* popup, const std::string& path) {
        Tap(DesignScreen(Part(popup, path)->position()));
        Settle();
    }
    // The names come out in the order of this fixed list, not in the order the popups were opened.
    // Expected vectors must follow it: the panel goes before the question.
    static std::vector<std::string> OpenPopups() {
        std::vector<std::string> open;
        for (const char* name :
             {"DataSyncSaveLoadPopup", "DataSyncPopup", "ConfirmPopup", "SuccessPopup", "DataSyncConnectPopup"})
            if (VoScene::IsPopupOpen(name))
                open.emplace_back(name);
        return open;
    }
    // Chooser, then its load, then the panel's load: the question is up.
    void AskToLoad() {
        Open("DataSyncSaveLoadPopup");
        TapPart("DataSyncSaveLoadPopup", "btnLoad");
        // A failed ASSERT returns from this helper only and the calling test goes on, so later
        // failures in that test may just follow from this one. The check itself also shows that
        // the chooser has gone once the panel is up.
        ASSERT_EQ(OpenPopups(), std::vector<std::string>{"DataSyncPopup"});
        TapPart("DataSyncPopup", "btnLoad");
        // The panel stays open beneath the question, which is why each answer is later checked for
        // what it does to both.
        ASSERT_EQ(OpenPopups(), (std::vector<std::string>{"DataSyncPopup", "ConfirmPopup"}));
        EXPECT_EQ(Text("ConfirmPopup", "title"), "Load");
    }

    std::vector<engine::GameObject*> popups;
    DataSyncPopupHandler* sync = nullptr;
    // Pointers to the components on the "Quest" object, kept in the order they were added. States
    // reads through them.
    std::vector<PlacedQuest*> quests;
};

TEST_F(DataSyncPopupsTest, AConfirmedLoadShowsSuccessAndAchievesEveryRecordedQuestThatIsRegistered) {
    // 115 names group 1, place 15; 999 and 401 match nothing; the twin of (2, 3) registered later stays as it is.
    RegisterQuests({{0, 3}, {1, 15}, {2, 3}, {1, 5}, {2, 3}});
    // The expected states fit an index of group times 100 plus place: 3 is (0, 3), 115 is (1, 15)
    // and 203 is (2, 3). No entry gives 105, so the quest at (1, 5) must keep tracking.
    DataContainer::Data()->gameData->record().achievedQuestIndices = {115, 999, 3, 401, 203};
    AskToLoad();

    TapPart("ConfirmPopup", "confirm/btnLoad");
    // Confirming has to take away both the question and the panel under it, leaving the message
    // alone.
    EXPECT_EQ(OpenPopups(), std::vector<std::string>{"SuccessPopup"});
    EXPECT_EQ(Text("SuccessPopup", "title"), "Load");
    EXPECT_EQ(Text("SuccessPopup", "body"), "Loaded Successfully");
    EXPECT_EQ(States(), (std::vector<STATE>{STATE::ACHIEVED, STATE::ACHIEVED, STATE::ACHIEVED, STATE::TRACKING,
                                            STATE::TRACKING}));
    // "q1" is the second pair registered, (1, 15), which index 115 achieves.
    EXPECT_EQ(engine::PreferenceStore::Instance().GetInt("KW_QUEST_q1"), 1) << "stored through the state setter";

    TapPart("SuccessPopup", "btnOK");
    EXPECT_TRUE(OpenPopups().empty());
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(DataSyncPopupsTest, LaterOrCloseInTheQuestionChangesNothing) {
    RegisterQuests({{0, 3}});
    // Index 3 matches the one registered quest, so a load that ran by mistake would show up as
    // ACHIEVED. With an index that matches nothing, the checks below would pass either way.
    DataContainer::Data()->gameData->record().achievedQuestIndices = {3};

    // Later closes the question and the panel.
    AskToLoad();
    TapPart("ConfirmPopup", "confirm/btnLater");
    EXPECT_TRUE(OpenPopups().empty());
    EXPECT_EQ(States(), std::vector<STATE>{STATE::TRACKING});

    // Closing the question without an answer leaves the panel open.
    AskToLoad();
    TapPart("ConfirmPopup", "btnClose");
    EXPECT_EQ(OpenPopups(), std::vector<std::string>{"DataSyncPopup"});
    EXPECT_EQ(States(), std::vector<STATE>{STATE::TRACKING});
}

TEST_F(DataSyncPopupsTest, SaveDoesNothingAndLaterGoesBackToTheChooser) {
    Open("DataSyncSaveLoadPopup");
    TapPart("DataSyncSaveLoadPopup", "btnSave");
    ASSERT_EQ(OpenPopups(), std::vector<std::string>{"DataSyncPopup"});
    EXPECT_EQ(Text("DataSyncPopup", "title"), "Save");

    // Clears the sounds made while the panel was opening, so the check after the tap hears the
    // save button alone.
    VoKWSoundHelper::Reset();
    TapPart("DataSyncPopup", "btnSave");
    EXPECT_EQ(OpenPopups(), std::vector<std::string>{"DataSyncPopup"});
    EXPECT_FALSE(VoKWSoundHelper::IsPlaying("button_common"));

    // No reset is needed before this tap: the line above has just shown that "button_common" was
    // not playing, so hearing it next must come from this button.
    TapPart("DataSyncPopup", "btnLater");
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("button_common"));
    EXPECT_EQ(OpenPopups(), std::vector<std::string>{"DataSyncSaveLoadPopup"});
}

TEST_F(DataSyncPopupsTest, ThePanelIsLaidOutByItsModeAndAnyOtherValueLeavesItAsItIs) {
    struct Case {
        DataSyncPopupHandler::TYPE type;
        const char* title;
        bool save;
        bool load;
        float rotation;
        engine::Color32 color;
    };
    // The rows depend on their order. The value 7 is neither LOAD nor SAVE and is expected to keep
    // the look of the SAVE row before it; moved behind LOAD it would need the load title, buttons
    // and colour.
    const Case cases[] = {
        {DataSyncPopupHandler::TYPE::LOAD, "Load", false, true, 0.0f, {228, 0, 0, 255}},
        {DataSyncPopupHandler::TYPE::SAVE, "Save", true, false, 180.0f, {16, 180, 47, 255}},
        // Still the save look of the opening before.
        {static_cast<DataSyncPopupHandler::TYPE>(7), "Save", true, false, 180.0f, {16, 180, 47, 255}},
    };
    for (const Case& c : cases) {
        const std::string what = "mode " + std::to_string(static_cast<int>(c.type));
        Open("DataSyncPopup", c.type);
        EXPECT_EQ(Text("DataSyncPopup", "title"), c.title) << what;
        EXPECT_EQ(Shown("DataSyncPopup", "btnSave"), c.save) << what;
        EXPECT_EQ(Shown("DataSyncPopup", "btnLoad"), c.load) << what;
        EXPECT_TRUE(Shown("DataSyncPopup", "btnLater")) << what;
        // The remainder folds a full turn back to zero, so 360 counts as 0 while 180 stays 180.
        EXPECT_NEAR(std::fmod(Part("DataSyncPopup", "arrow")->localEulerAngles().z, 360.0f), c.rotation, 0.01f) << what;
        // Converting to Color32 compares the arrow's colour in whole bytes, free of rounding in
        // the float channels.
        EXPECT_EQ(engine::Color32(sync->arrow->color()), c.color) << what;
        // After the show the panel sounds "popup_out"; its own close is silent and empties the four texts.
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_out")) << what;
        // The texts get a visible value first; without it the check for empty texts after the
        // close could pass though nothing had been cleared.
        for (const auto& text : {sync->localTime, sync->localStage, sync->cloudTime, sync->cloudStage})
            text->SetText("12:00");
        // The show has just played "popup_out", so it must be wiped before the silent close can be
        // told apart from it.
        VoKWSoundHelper::Reset();
        TapPart("DataSyncPopup", "btnClose");
        EXPECT_TRUE(OpenPopups().empty()) << what;
        EXPECT_FALSE(VoKWSoundHelper::IsPlaying("popup_out")) << what;
        EXPECT_FALSE(VoKWSoundHelper::IsPlaying("button_common")) << what;
        for (const char* path : {"phone/time", "phone/stage", "cloud/time", "cloud/stage"})
            EXPECT_EQ(Text("DataSyncPopup", path), "") << what << " " << path;
    }
    // The named fields and the arrays must point to the same text objects, with the time at index
    // 0 and the stage at index 1.
    EXPECT_EQ(sync->localTime.Get(), sync->phoneTexts[0].Get());
    EXPECT_EQ(sync->cloudStage.Get(), sync->cloudTexts[1].Get());
    EXPECT_EQ(sync->GetCurrentLevelGlobal(), "");
}

TEST_F(DataSyncPopupsTest, TheQuestionAndTheMessageAreLaidOutByTheirType) {
    struct ConfirmCase {
        ConfirmPopupHandler::TYPE type;
        const char* title;
        bool confirm;
    };
    const ConfirmCase confirms[] = {
        {ConfirmPopupHandler::TYPE::CONNECTION, "Save & Load", false},
        {ConfirmPopupHandler::TYPE::CONFIRM_SAVE, "Save", true},
        {static_cast<ConfirmPopupHandler::TYPE>(3), "Save", true},
        {ConfirmPopupHandler::TYPE::CONFIRM_LOAD, "Load", true},
    };
    for (const ConfirmCase& c : confirms) {
        Open("ConfirmPopup", c.type);
        EXPECT_EQ(Text("ConfirmPopup", "title"), c.title) << static_cast<int>(c.type);
        EXPECT_EQ(Shown("ConfirmPopup", "confirm"), c.confirm) << static_cast<int>(c.type);
        // The two groups exclude each other: the CONNECTION type shows "connection" and the other
        // rows show "confirm".
        EXPECT_EQ(Shown("ConfirmPopup", "connection"), !c.confirm) << static_cast<int>(c.type);
        VoScene::Escape();
        Settle();
        EXPECT_EQ(answer, "") << static_cast<int>(c.type);
    }

    struct SuccessCase {
        VoSuccessPopupHandler::TYPE type;
        const char* title;
        const char* body;
    };
    const SuccessCase successes[] = {
        {VoSuccessPopupHandler::TYPE::LOAD, "Load", "Loaded Successfully"},
        {VoSuccessPopupHandler::TYPE::SAVE, "Save", "Saved Successfully"},
        {static_cast<VoSuccessPopupHandler::TYPE>(2), "Save", "Saved Successfully"},
    };
    for (const SuccessCase& c : successes) {
        Open("SuccessPopup", c.type);
        EXPECT_EQ(Text("SuccessPopup", "title"), c.title) << static_cast<int>(c.type);
        EXPECT_EQ(Text("SuccessPopup", "body"), c.body) << static_cast<int>(c.type);
        VoScene::Escape();
        Settle();
    }
    // A parameter of another form is logged and changes nothing.
    Open("SuccessPopup", std::string("LOAD"));
    EXPECT_EQ(Text("SuccessPopup", "title"), "Save");
    // Comparing the whole list also proves that none of the earlier openings and escapes in this
    // test logged a problem.
    EXPECT_EQ(problems,
              std::vector<std::string>{"VoSuccessPopupHandler.OnEnterPopup : the parameter is not a success type"});
}

TEST_F(DataSyncPopupsTest, EachWayOutAnswersWithItsSound) {
    struct Case {
        const char* popup;
        engine::Variant param;
        const char* button; // null: the escape message
        const char* answer; // null: the popup stays open
        bool sound;         // "button_common"
    };
    // Silence and staying open are separate matters: btnDisconnect is silent and leaves its popup
    // open, btnConnect sounds and leaves it open too. The escape closes its popup without a sound
    // in each row that uses it.
    const Case cases[] = {
        {"DataSyncSaveLoadPopup", {}, "btnClose", "", true},
        {"DataSyncSaveLoadPopup", {}, "btnDisconnect", nullptr, false},
        {"DataSyncSaveLoadPopup", {}, nullptr, "", false},
        {"DataSyncPopup", DataSyncPopupHandler::TYPE::LOAD, nullptr, "", false},
        {"ConfirmPopup", ConfirmPopupHandler::TYPE::CONFIRM_LOAD, "confirm/btnLoad", "load", true},
        {"ConfirmPopup", ConfirmPopupHandler::TYPE::CONFIRM_SAVE, "confirm/btnLater", "later", true},
        {"ConfirmPopup", ConfirmPopupHandler::TYPE::CONNECTION, "btnClose", "", true},
        {"SuccessPopup", VoSuccessPopupHandler::TYPE::SAVE, "btnOK", "", true},
        {"SuccessPopup", VoSuccessPopupHandler::TYPE::SAVE, "btnClose", "", true},
        {"SuccessPopup", VoSuccessPopupHandler::TYPE::SAVE, nullptr, "", false},
        {"DataSyncConnectPopup", {}, "btnConnect", nullptr, true},
        {"DataSyncConnectPopup", {}, "btnClose", "", true},
        {"DataSyncConnectPopup", {}, nullptr, "", false},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.popup) + " " + (c.button != nullptr ? c.button : "escape");
        Open(c.popup, c.param);
        // Reset after the opening, so only the way out under test can set the sound checked below.
        VoKWSoundHelper::Reset();
        if (c.button != nullptr)
            TapPart(c.popup, c.button);
        else {
            VoScene::Escape();
            Settle();
        }
        EXPECT_EQ(VoKWSoundHelper::IsPlaying("button_common"), c.sound) << what;
        if (c.answer == nullptr) {
            EXPECT_EQ(OpenPopups(), std::vector<std::string>{c.popup}) << what;
            // A popup that stayed open is closed by hand, so the next row starts with none open
            // and the shared check at the end of the loop holds for both branches.
            VoScene::ClosePopup(c.popup);
            Settle();
        } else {
            EXPECT_EQ(answer, c.answer) << what;
        }
        EXPECT_TRUE(OpenPopups().empty()) << what;
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(DataSyncPopupsTest, TheEscapeOfThePanelAndTheConnectTapHoldStillWhileAPopupMoves) {
    // Shown without a Settle, so the popup is still moving when the handler is called on the next
    // line.
    ASSERT_TRUE(VoScene::ShowPopup("DataSyncPopup", DataSyncPopupHandler::TYPE::SAVE));
    // A close asked for during a show is refused by the scene manager and logged as a problem. An
    // empty list therefore means the handler itself held back, not that its request was turned
    // down.
    sync->OnEscape();
    EXPECT_TRUE(problems.empty()) << "no close was even asked for";
    Settle();
    EXPECT_TRUE(VoScene::IsPopupOpen("DataSyncPopup"));
    VoScene::ClosePopup("DataSyncPopup");
    Settle();

    ASSERT_TRUE(VoScene::ShowPopup("DataSyncConnectPopup"));
    VoKWSoundHelper::Reset();
    // The curtain takes taps during the show, so the press goes to the button's click itself.
    auto* connect = Part("DataSyncConnectPopup", "btnConnect")->gameObject()->GetComponent<engine::ToolkitButton>();
    connect->onClick.Raise(connect);
    // The same button does sound once the popup stands still, as the btnConnect row of the test
    // above expects, so the silence here comes from the movement.
    EXPECT_FALSE(VoKWSoundHelper::IsPlaying("button_common"));
}

} // namespace
