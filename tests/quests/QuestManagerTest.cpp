// Quests register with the manager when enabled, their stored state only rises, and the manager ends the tracking
// of an achieved quest and pays a rewarded one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/Wallet.h"
#include "data/WalletInstance.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "quests/Quest.h"
#include "quests/QuestManager.h"
#include "quests/VoQuestBannerHandler.h"

namespace {

using Kelpwise::Quest::QuestManager;
using Kelpwise::Quest::STATE;

// A quest whose id and goal are plain fields the test sets. BeginTracking and EndTracking only
// count their calls, so a test can tell one start or end of tracking from two.
class CountingQuest : public Kelpwise::Quest::Quest {
public:
    int GroupIndex() const override { return 0; }
    int Index() const override { return 1; }
    std::string Title() const override { return "Title"; }
    std::string Description() const override { return "Description"; }
    std::string RewardItemName() const override { return "coin"; }
    int RewardCount() const override { return 30; }
    std::string ID() const override { return id; }
    bool IsAchieved() const override { return goalMet; }
    void BeginTracking() override { ++begun; }
    void EndTracking() override { ++ended; }

    // Becomes part of the store key, so "met" is kept under KW_QUEST_met. Set it before the quest
    // is enabled, because enabling already uses the key.
    std::string id = "q";
    bool goalMet = false;
    int begun = 0;
    int ended = 0;
};

class QuestTest : public ::testing::Test {
protected:
    // The statics are cleared before anything is built on them. The manager's object is active, so
    // the manager is up before any quest is enabled, while the quest object stays inactive until a
    // test has set its quests up.
    void SetUp() override {
        engine::Engine::Reset();
        engine::Log::SetEchoToStderr(false);
        engine::PreferenceStore::ResetInstance();
        Kelpwise::Wallet::ResetForTests();
        QuestManager::ResetInstance();
        wallet_ = std::make_unique<Kelpwise::WalletInstance>();
        wallet_->Load();
        engine::GameObject::Create("Managers")->AddComponent<QuestManager>();
        questObject_ = engine::GameObject::Create("Quest");
        questObject_->SetActive(false);
    }
    // The scene goes first, while the wallet, the manager's statics and the store that its objects
    // may use are still there. The wallet and the statics follow.
    void TearDown() override {
        engine::Engine::Reset();
        wallet_.reset();
        Kelpwise::Wallet::ResetForTests();
        QuestManager::ResetInstance();
        engine::PreferenceStore::ResetInstance();
        engine::Log::Reset();
    }
    // A quest on the inactive quest object, counting its own state events.
    CountingQuest* AddQuest(const std::string& id, bool goalMet) {
        // On the inactive object the component is not enabled yet, which leaves time to set the
        // id, the goal and the event handler before registration.
        auto* quest = questObject_->AddComponent<CountingQuest>();
        quest->id = id;
        quest->goalMet = goalMet;
        // All quests of a test append to the same raised_ list, so it holds the events in the
        // order they came, whichever quest raised them.
        quest->OnChangeState += engine::Delegate<Kelpwise::Quest::Quest*, STATE>::Static(
            "count", [this](Kelpwise::Quest::Quest*, STATE state) { raised_.push_back(state); });
        return quest;
    }

    std::unique_ptr<Kelpwise::WalletInstance> wallet_;
    engine::GameObject* questObject_ = nullptr;
    std::vector<STATE> raised_;
};

// Covers three starting points: a goal not met, a goal met before enabling, and a state already
// stored as achieved although the goal now reads unmet.
TEST_F(QuestTest, EnablingRegistersOnceTracksOnlyUnmetGoalsAndStoresAMetGoalSilently) {
    CountingQuest* open = AddQuest("open", false);
    CountingQuest* met = AddQuest("met", true);
    // 1 is the stored number of ACHIEVED. It is written before enabling, so the quest finds it
    // there and must not begin tracking, even with goalMet false.
    engine::PreferenceStore::Instance().SetInt("KW_QUEST_stale", 1);
    CountingQuest* stale = AddQuest("stale", false);
    // Adding a quest to an inactive object does not list it; enabling does.
    EXPECT_TRUE(QuestManager::Quests().empty());

    // The second switching on would list each quest twice and raise begun to 2 if enabling did not
    // allow for a quest that is already registered.
    questObject_->SetActive(true);
    questObject_->SetActive(false);
    questObject_->SetActive(true);

    ASSERT_EQ(QuestManager::Quests().size(), 3u);
    EXPECT_EQ(QuestManager::Quests()[0].Get(), open);
    EXPECT_EQ(QuestManager::Quests()[1].Get(), met);
    EXPECT_EQ(QuestManager::Quests()[2].Get(), stale);
    EXPECT_EQ(open->begun, 1);
    EXPECT_EQ(open->State(), STATE::TRACKING);
    EXPECT_EQ(met->begun, 0);
    EXPECT_EQ(met->Key(), "KW_QUEST_met");
    // Enabling raised the stored state from nothing to 1, yet raised_ stays empty below: a goal
    // found met at enabling gives no state event, so the manager has nothing to react to.
    EXPECT_EQ(engine::PreferenceStore::Instance().GetInt("KW_QUEST_met", 0), 1);
    EXPECT_EQ(stale->begun, 0);
    EXPECT_TRUE(raised_.empty());
    EXPECT_EQ(met->ended, 0);
}

TEST_F(QuestTest, TheStateOnlyRisesAndTheManagerEndsTrackingOrPaysTheReward) {
    CountingQuest* quest = AddQuest("q", false);
    questObject_->SetActive(true);
    // Taken as a base, so the checks hold whatever balance the wallet starts with.
    const int coins = Kelpwise::Wallet::GetItemCount("coin");

    // Only the first of these three calls is a rise. The repeat of ACHIEVED and the step back to
    // TRACKING are ignored, so tracking ends once and one event is raised.
    quest->SetState(STATE::ACHIEVED);
    quest->SetState(STATE::ACHIEVED);
    quest->SetState(STATE::TRACKING);
    EXPECT_EQ(quest->State(), STATE::ACHIEVED);
    EXPECT_EQ(quest->ended, 1);
    EXPECT_EQ(Kelpwise::Wallet::GetItemCount("coin"), coins);

    // The rise to REWARDED is what pays: RewardCount() is 30, so the balance goes from coins to
    // coins + 30. Reaching ACHIEVED paid nothing.
    quest->SetState(STATE::REWARDED);
    EXPECT_EQ(quest->State(), STATE::REWARDED);
    EXPECT_EQ(Kelpwise::Wallet::GetItemCount("coin"), coins + 30);
    EXPECT_EQ(raised_, (std::vector<STATE>{STATE::ACHIEVED, STATE::REWARDED}));
    // The new state and the payment have both been saved by the time SetState returns, with no
    // save call from here.
    EXPECT_FALSE(engine::PreferenceStore::Instance().HasUnsavedChanges());

    // Puts a number above REWARDED, which is 2, straight into the store. Setting REWARDED again is
    // then no rise (2 is below 5), so it must neither overwrite the 5 nor raise a third event.
    engine::PreferenceStore::Instance().SetInt("KW_QUEST_q", 5);
    quest->SetState(STATE::REWARDED);
    EXPECT_EQ(engine::PreferenceStore::Instance().GetInt("KW_QUEST_q", 0), 5);
    EXPECT_EQ(raised_.size(), 2u);
}

TEST_F(QuestTest, ListLookupsCountsAndUnregisterFollowTheStoredStates) {
    CountingQuest* open = AddQuest("open", false);
    CountingQuest* met = AddQuest("met", true);
    CountingQuest* paid = AddQuest("paid", false);
    // 2 is the stored number of REWARDED, so this quest registers as already paid.
    engine::PreferenceStore::Instance().SetInt("KW_QUEST_paid", 2);
    questObject_->SetActive(true);

    EXPECT_EQ(QuestManager::GetQuestWithID("met"), met);
    EXPECT_EQ(QuestManager::GetQuestWithID("MET"), nullptr);
    // The two counts do not overlap: "met" is the one achieved quest, and "paid" is counted as
    // rewarded only.
    EXPECT_EQ(QuestManager::AchievedCount(), 1);
    EXPECT_EQ(QuestManager::RewardedCount(), 1);

    // Only a listed quest still tracking has its tracking ended; afterwards its state events reach no manager.
    QuestManager::Unregister(open);
    // This quest is already achieved, so it leaves the list without a call to EndTracking.
    QuestManager::Unregister(met);
    // The quest is no longer listed, so the repeat does nothing and ended stays at 1.
    QuestManager::Unregister(open);
    EXPECT_EQ(open->ended, 1);
    EXPECT_EQ(met->ended, 0);
    ASSERT_EQ(QuestManager::Quests().size(), 1u);
    EXPECT_EQ(QuestManager::Quests()[0].Get(), paid);
    // The quest can still rise by itself, but the manager no longer listens, so ended is not
    // raised to 2.
    open->SetState(STATE::ACHIEVED);
    EXPECT_EQ(open->ended, 1);
    EXPECT_EQ(QuestManager::GetQuestWithID("open"), nullptr);
}

TEST_F(QuestTest, WithoutABannerFunctionTheQueueDrainsAtOnceAndWithOneItTakesAFramePerQuest) {
    CountingQuest* first = AddQuest("first", false);
    CountingQuest* second = AddQuest("second", false);
    questObject_->SetActive(true);
    QuestManager* manager = QuestManager::Instance();

    // No banner function is set, so the queue is emptied within this call and nothing is left
    // waiting for a frame.
    first->SetState(STATE::ACHIEVED);
    EXPECT_FALSE(manager->IsDisplayingBanner());
    EXPECT_EQ(manager->QueuedBannerCount(), 0u);

    // The handler's routine waits one frame and shows nothing, so the two banners take a frame each.
    auto* banners = questObject_->AddComponent<VoQuestBannerHandler>();
    std::vector<std::string> shown;
    // Records the id at the moment the manager asks for a banner, then passes on the handler's
    // routine, whose end lets the next banner start.
    QuestManager::OnAchievedQuest = [banners, &shown](Kelpwise::Quest::Quest* quest) {
        shown.push_back(quest->ID());
        return banners->OnAchievedQuest(quest);
    };
    CountingQuest* third = AddQuest("third", false);
    // "third" was added while the object was active, before its id was set. Switching the object
    // off and on enables it again with the final id.
    questObject_->SetActive(false);
    questObject_->SetActive(true);
    // The first banner starts inside this call. "third" rises while it is up and has to wait in
    // the queue, so only "second" has been shown before the first step.
    second->SetState(STATE::ACHIEVED);
    third->SetState(STATE::ACHIEVED);
    EXPECT_TRUE(manager->IsDisplayingBanner());
    EXPECT_EQ(shown, (std::vector<std::string>{"second"}));
    engine::Engine::Step();
    EXPECT_EQ(shown, (std::vector<std::string>{"second", "third"}));
    EXPECT_TRUE(manager->IsDisplayingBanner());
    engine::Engine::Step();
    EXPECT_FALSE(manager->IsDisplayingBanner());
    EXPECT_EQ(manager->QueuedBannerCount(), 0u);
    // The function is a static of the manager and refers to the local shown, so it must not
    // outlive this test.
    QuestManager::OnAchievedQuest = nullptr;
}

TEST_F(QuestTest, ResetQuestReplacesTheQuestObjectUnderTheManager) {
    QuestManager* manager = QuestManager::Instance();
    manager->ResetQuest();
    // The Ref turns false once its object is destroyed, which shows below that the old quest
    // object was really replaced and not just dropped from questObj.
    engine::Ref<engine::GameObject> first = manager->questObj;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "Quest");
    EXPECT_EQ(first->transform()->parent(), manager->transform());
    manager->ResetQuest();
    EXPECT_FALSE(first);
    ASSERT_TRUE(manager->questObj);
    EXPECT_NE(manager->questObj.Get(), first.Get());
    // The children are counted after a frame, when the replaced object must have left the manager
    // and only the new one remains.
    engine::Engine::Step();
    EXPECT_EQ(manager->transform()->childCount(), 1);
}

// Uses no fixture, because QuestTest's SetUp would create a manager.
TEST(QuestManagerReads, BeforeAManagerWokeTheReadsAreEmptyAndCreateNone) {
    engine::Engine::Reset();
    engine::Log::SetEchoToStderr(false);
    QuestManager::ResetInstance();
    EXPECT_TRUE(QuestManager::Quests().empty());
    EXPECT_EQ(QuestManager::AchievedCount(), 0);
    EXPECT_EQ(QuestManager::GetQuestWithID("q"), nullptr);
    // The reads must not bring a manager into being: neither a component of the type nor an object
    // under the temporary instance's name may exist afterwards.
    EXPECT_EQ(engine::FindObjectOfType<QuestManager>(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Temp Instance of Kelpwise.Quest.QuestManager"), nullptr);
    engine::Engine::Reset();
    engine::PreferenceStore::ResetInstance();
    engine::Log::Reset();
}

} // namespace
