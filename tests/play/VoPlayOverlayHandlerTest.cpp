/*
 * Tests the overlay with the four booster buttons above an empty scene, with a wallet of its own
 * for each test. UpdateItems sets the locks from the saved lessons or from a forced unlock type,
 * which also decides whether the timer button shows and whether the hint's idle timer starts.
 * Changes in the wallet reach the buttons through a subscription that begins when the overlay is
 * entered and ends when it closes. The remaining tests cover the tap report, the hint's lure and
 * the conversion of screen points.
 */
#include "tests/play/PlayFixture.h"

#include "board_view/TutorialLayout.h"
#include "data/Wallet.h"
#include "data/WalletInstance.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "play/PlayItem.h"
#include "play/PlayOverlayLayout.h"
#include "play/VoPlayOverlayHandler.h"
#include "scene_framework/IGameScene.h"
#include "scene_framework/SceneMemberLayout.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace playtest {
namespace {

// Answers the enter, leave and data exchange messages with empty bodies, so the scene "Main" can
// be entered without any behaviour of its own.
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

// This order is relied on throughout: it matches overlay->items, the tutorial's button positions
// and the letters of Locks().
constexpr std::array<const char*, 4> kIds{"hint", "bomb", "shuffle", "timer"};

class VoPlayOverlayHandlerTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // The wallet's state is static, so it is cleared before the new instance loads. The
        // overlay is shown last, when both the wallet and the scene below it exist.
        Kelpwise::Wallet::ResetForTests();
        wallet = std::make_unique<Kelpwise::WalletInstance>();
        wallet->Load();
        SceneMember scene = BuildSceneMember("Main", gameRoot->transform(), 8);
        scene.member->AddComponent<EmptyScene>();
        overlay = BuildPlayOverlay(overlayRoot->transform(), 9);
        VoScene::ChangeTo("Main");
        VoScene::ShowOverlay(VoPlayOverlayHandler::kOverlayName, engine::Variant(0));
        Frames(1);
    }
    void TearDown() override {
        // The base teardown runs while the wallet instance still exists; the instance and the
        // static state go after it.
        PlayFixture::TearDown();
        wallet.reset();
        Kelpwise::Wallet::ResetForTests();
    }
    // Reaches an exact count by gaining the difference, which may be negative: going from 12 to 5
    // gains -7.
    static void Hold(const char* id, int count) {
        Kelpwise::Wallet::Gain(id, count - Kelpwise::Wallet::GetItemCount(id));
    }
    PlayItem* Item(const char* id) const { return overlay->GetItem(id); }
    bool Locked(const char* id) const { return Item(id)->lockedRoot->activeSelf(); }
    // Asks the whole hierarchy, so a hidden parent also counts as not shown.
    bool TimerShown() const { return overlay->timerItemRoot->activeInHierarchy(); }
    // One character for each id in the order of kIds: "LL-L" means that only the shuffle is
    // unlocked.
    std::string Locks() const {
        std::string out;
        for (const char* id : kIds) {
            out += Locked(id) ? 'L' : '-';
        }
        return out;
    }

    std::unique_ptr<Kelpwise::WalletInstance> wallet;
    VoPlayOverlayHandler* overlay = nullptr;
};

TEST_F(VoPlayOverlayHandlerTest, BuildsFourButtonsInBoosterOrderOverTheTutorialCopiesPlaces) {
    ASSERT_EQ(overlay->items.size(), 4u);
    for (std::size_t i = 0; i < kIds.size(); ++i) {
        ASSERT_NE(overlay->items[i].Get(), nullptr);
        EXPECT_EQ(overlay->items[i]->Id(), kIds[i]);
        EXPECT_EQ(overlay->items[i]->transform()->position(), TutorialLayout::kBoosterButtonPositions[i]) << kIds[i];
    }
    EXPECT_EQ(Item("timer")->transform()->parent(), overlay->timerItemRoot->transform());
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// Each unlock type, from the saved lessons: the lock of each button (hint, bomb, shuffle, timer) and whether the
// timer button's holder shows. The record's flags unlock hint at 3, shuffle at 1, bomb at 4 and timer at 8.
TEST_F(VoPlayOverlayHandlerTest, UnlockTypesDecideTheLocksAndTheTimerButton) {
    struct Case {
        // Indices into the tutorial flags. Flag 0 unlocks none of the buttons, so {0, 1} opens
        // just the shuffle.
        std::vector<int> cleared;
        ItemForceUnlockType type;
        const char* locks;
        bool timerShown;
    };
    const std::vector<Case> cases{
        {{0, 1}, ItemForceUnlockType::NONE, "LL-L", true},
        {{}, ItemForceUnlockType::NONE, "LLLL", true},
        {{1, 3, 4, 8}, ItemForceUnlockType::NONE, "----", true},
        {{}, ItemForceUnlockType::NORMAL, "----", false},
        {{}, ItemForceUnlockType::TIMER, "----", true},
        // NONE after a forced unlock reads the record again.
        {{3}, ItemForceUnlockType::NONE, "-LLL", true},
    };
    for (const Case& c : cases) {
        std::vector<bool>& flags = TutorialFlags();
        // Clears the flags but keeps their number, so the indices below stay valid.
        flags.assign(flags.size(), false);
        for (int f : c.cleared) {
            flags[static_cast<std::size_t>(f)] = true;
        }
        overlay->UpdateItems(ItemForceUnlockType::NORMAL); // hides the timer holder first
        overlay->UpdateItems(c.type);
        EXPECT_EQ(Locks(), c.locks) << static_cast<int>(c.type);
        EXPECT_EQ(TimerShown(), c.timerShown) << static_cast<int>(c.type);
    }
}

TEST_F(VoPlayOverlayHandlerTest, TheOverlaysEntryReadsTheSavedLocks) {
    TutorialFlags()[1] = true;
    // The overlay is already open from SetUp; closing and showing it makes the entry read the flag
    // set above.
    VoScene::CloseOverlay(VoPlayOverlayHandler::kOverlayName);
    VoScene::ShowOverlay(VoPlayOverlayHandler::kOverlayName, engine::Variant(0));
    EXPECT_EQ(Locks(), "LL-L");
    EXPECT_FALSE(Item("hint")->IsWaitTimerRunning()); // a locked hint has no idle timer
}

TEST_F(VoPlayOverlayHandlerTest, AForcedHintStartsItsIdleTimerOnceAndStopWaitTimerEndsIt) {
    PlayItem* hint = Item("hint");
    overlay->UpdateItems(ItemForceUnlockType::NONE);
    EXPECT_FALSE(hint->IsWaitTimerRunning());
    overlay->UpdateItems(ItemForceUnlockType::TIMER);
    EXPECT_TRUE(hint->IsWaitTimerRunning());
    for (const char* other : {"bomb", "shuffle", "timer"}) {
        EXPECT_FALSE(Item(other)->IsWaitTimerRunning()) << other;
    }
    Seconds(2.0);
    const float counted = hint->IdleTime();
    EXPECT_GT(counted, 1.0f);
    // A second forced unlock leaves the running timer alone.
    overlay->UpdateItems(ItemForceUnlockType::NORMAL);
    Frames(1);
    // A restarted timer would be back near zero after one frame, so a larger value shows that it
    // kept running.
    EXPECT_GT(hint->IdleTime(), counted);

    overlay->StopWaitTimer();
    EXPECT_FALSE(hint->IsWaitTimerRunning());
    const float stopped = hint->IdleTime();
    Seconds(2.0);
    // Stopping freezes the idle time at its last value instead of resetting it.
    EXPECT_EQ(hint->IdleTime(), stopped);
}

TEST_F(VoPlayOverlayHandlerTest, TheHintsLureShowsAfterNineIdleSecondsAndAnInputHidesIt) {
    PlayItem* hint = Item("hint");
    overlay->UpdateItems(ItemForceUnlockType::TIMER);
    engine::GameObject* lure = hint->lureEffect.Get();
    ASSERT_NE(lure, nullptr);
    // The waits lie on both sides of nine seconds: hidden at 8.8, shown at 9.2.
    Seconds(8.8);
    EXPECT_FALSE(lure->activeSelf());
    Seconds(0.4);
    EXPECT_TRUE(lure->activeSelf());

    Tap({20.0f, 1200.0f}); // anywhere
    EXPECT_FALSE(lure->activeSelf());
    EXPECT_LT(hint->IdleTime(), 1.0f);
    // The tap set the idle time back, so a full nine seconds must pass again before the lure
    // returns.
    Seconds(9.3);
    EXPECT_TRUE(lure->activeSelf());
}

TEST_F(VoPlayOverlayHandlerTest, AButtonTapOnlyReportsItsId) {
    std::vector<std::string> clicked;
    overlay->onClickItem +=
        engine::Delegate<std::string>::Static("record", [&](std::string id) { clicked.push_back(id); });
    overlay->UpdateItems(ItemForceUnlockType::NORMAL);
    // Positions 1 and 2 belong to bomb and shuffle in the order of kIds, which gives the expected
    // reports.
    Tap(DesignScreen(TutorialLayout::kBoosterButtonPositions[1]));
    Tap(DesignScreen(TutorialLayout::kBoosterButtonPositions[2]));
    EXPECT_EQ(clicked, (std::vector<std::string>{"bomb", "shuffle"}));
    EXPECT_EQ(Locks(), "----");
}

TEST_F(VoPlayOverlayHandlerTest, AnUnlockedButtonShowsTheCountHeldOrAPlusAndFollowsTheWallet) {
    struct Case {
        int count;
        bool amountShown;
        const char* text;
        bool plusShown;
    };
    // The amount shows from a count of 1 upwards and the plus at 0 or below. The text is updated
    // even while its root is hidden, as the rows for -1 and 0 expect.
    const Case cases[] = {
        {-1, false, "-1", true}, {0, false, "0", true}, {1, true, "1", false}, {12, true, "12", false}};
    overlay->UpdateItems(ItemForceUnlockType::NORMAL);
    PlayItem* bomb = Item("bomb");
    for (const Case& c : cases) {
        // Nothing calls UpdateItems inside the loop, so the button must refresh from the wallet's
        // change alone.
        Hold("bomb", c.count);
        EXPECT_TRUE(bomb->badgeRoot->activeSelf()) << c.count;
        EXPECT_EQ(bomb->amountRoot->activeSelf(), c.amountShown) << c.count;
        EXPECT_EQ(bomb->amountText->text(), c.text) << c.count;
        EXPECT_EQ(bomb->plusRoot->activeSelf(), c.plusShown) << c.count;
    }
    // Only a change of its own booster refreshes a button.
    bomb->amountText->SetText("untouched");
    Hold("hint", 5);
    EXPECT_EQ(bomb->amountText->text(), "untouched");
    EXPECT_EQ(Item("hint")->amountText->text(), "5");
    // A locked button shows its lock and no badge.
    overlay->UpdateItems(ItemForceUnlockType::NONE);
    EXPECT_FALSE(bomb->badgeRoot->activeSelf());
    EXPECT_TRUE(bomb->lockedRoot->activeSelf());
}

// Every level start shows the overlay again without closing it; each button still follows the wallet once.
TEST_F(VoPlayOverlayHandlerTest, RepeatedEntriesNeverStackTheWalletSubscriptionsAndTheExitEndsThem) {
    // Taken after SetUp has entered the overlay, so it already includes one subscription for each
    // of the four buttons; closing must bring it down by exactly 4.
    const int entered = Kelpwise::Wallet::itemChangedCallback.SubscriberCount();
    for (int i = 0; i < 3; ++i) {
        VoScene::ShowOverlay(VoPlayOverlayHandler::kOverlayName, engine::Variant(0));
    }
    EXPECT_EQ(Kelpwise::Wallet::itemChangedCallback.SubscriberCount(), entered);
    VoScene::CloseOverlay(VoPlayOverlayHandler::kOverlayName);
    EXPECT_EQ(Kelpwise::Wallet::itemChangedCallback.SubscriberCount(), entered - 4);
}

// The first point lies 100 right of and 200 below the centre (360, 640) and gives (1, -2), so 100
// pixels make one unit. Depth is added to the camera's z: -10 + 10 = 0, and with a depth of 4 it
// is -6.
TEST_F(VoPlayOverlayHandlerTest, ScreenPointsBecomePointsOfTheOverlayCamera) {
    // The overlay camera sits at z -10 over the centre; a point 10 in front of it lies on the overlay's plane.
    EXPECT_EQ(overlay->GetPlayOverlayPosition({460.0f, 440.0f, 10.0f}), engine::Vector3(1.0f, -2.0f, 0.0f));
    EXPECT_EQ(overlay->GetPlayOverlayPosition({360.0f, 640.0f, 4.0f}), engine::Vector3(0.0f, 0.0f, -6.0f));
    // With the camera moved, the screen centre maps to its new x and y, so the conversion follows
    // the camera and not a fixed origin.
    overlay->cam->transform()->SetPosition({3.0f, 1.0f, -10.0f});
    EXPECT_EQ(overlay->GetPlayOverlayPosition({360.0f, 640.0f, 10.0f}), engine::Vector3(3.0f, 1.0f, 0.0f));
}

} // namespace
} // namespace playtest
