/*
 * Drives the outfit scene with the real data and the engine's input, from entry through trying on,
 * wearing and buying to leaving. Enter opens the scene by way of a fake level select, taps on
 * cells change the mascot's layers, the check marks and the buy button, and the tests compare
 * these with the saved mascot record. Fakes for the screens it leads to write their entries into
 * one shared trace. The wall clock is set by hand because the date decides which daily outfits are
 * listed. Much of the state is static, so TearDown resets it for the next test.
 */
#include "tests/play/PlayFixture.h"
#include "tests/screens/EconomyManagers.h"
#include "tests/screens/ScreenFakes.h"
#include "tests/support/DiskStore.h"

#include "data/Wallet.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "engine/services/Analytics.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/text/WallClock.h"
#include "engine/ui/ScrollableArea.h"
#include "engine/ui/ToggleButtonGroup.h"
#include "foundation/EventManager.h"
#include "foundation/VoKWPool.h"
#include "foundation/VoKWSoundHelper.h"
#include "game_helpers/CommonFunc.h"
#include "platform/FirebaseConfig.h"
#include "platform/FirebaseControl.h"
#include "screens/CharacterSceneLayout.h"
#include "screens/Closet.h"
#include "screens/VoCharacterItem.h"
#include "screens/VoCharacterSceneHandler.h"
#include "screens/VoGuidePopup.h"
#include "screens/VoTobbin.h"
#include "tests/platform/PlatformFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace screentest;
using engine::DateTime;
using engine::DateTimeKind;
using Strings = std::vector<std::string>;

// Tests read the scene through small views of the handler: Names and Checked for the list, Worn
// for the mascot, BuyShown for the button and Saved for the record. What is worn and what is saved
// are separate on purpose, since a try-on changes the first and not the second.
class VoCharacterSceneHandlerTest : public playtest::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        ResetPlatformStatics();
        engine::Audio::Reset();
        VoKWSoundHelper::Reset();
        VoGuidePopup::ResetStatics();
        // A month index of 5 (January): the daily outfits of February to July are not reached yet.
        SetToday(2027, 1, 10);
        ASSERT_NE(DataContainer::Data(), nullptr);
        economy = std::make_unique<EconomyManagers>();
        // The closet is a component with a static instance, so the scene needs a live one before
        // it is built; TearDown resets that instance.
        engine::GameObject::Create("Closet")->AddComponent<Closet>();
        FirebaseConfig::SetIsEnableFireBase(true);
        FirebaseControl::Instance()->Init();
        AddFake<FakeScene>("LevelScene", gameRoot, 9, trace);
        for (const char* popup : {"StorePopup", "CollectionHelpPopup", "DailyGameHelpPopup"})
            AddFake<FakePopup>(popup, popupRoot, 10, trace);
        handler = BuildCharacterScene(gameRoot->transform(), 8);
        // Counts the raises of the purchase event. The lambda holds this fixture and the event is
        // static, so TearDown has to clear the event before the fixture goes away.
        onPurchase = engine::Delegate<>::Bind(handler, "test", [this] { ++purchases; });
        VoCharacterSceneHandler::onPurchaseCloth += onPurchase;
    }
    void TearDown() override {
        VoCharacterSceneHandler::onPurchaseCloth.Clear();
        EventManager::Reset();
        VoGuidePopup::ResetStatics();
        VoKWSoundHelper::Reset();
        engine::Audio::Reset();
        economy.reset();
        ResetPlatformStatics();
        Closet::ResetInstance();
        VoKWPool::Clear();
        PlayFixture::TearDown();
        // The game's date and the wall clock are static too; put back last, so a manual date such
        // as July 2018 does not reach another test.
        CommonFunc::Reset();
        engine::WallClock::Reset();
    }
    static void SetToday(int year, int month, int day) {
        // Noon, local time, keeps the date well away from midnight. SetUp sets January 2027, so a
        // later call for July 2018 goes backwards and depends on the reset below.
        engine::WallClock::UseManual(DateTime(year, month, day, 12, 0, 0, DateTimeKind::Local));
        CommonFunc::Reset(); // the game's today never goes back
    }
    static Data::Root& Root() { return *DataContainer::Data(); }
    static Data::CharacterRecord& Saved() { return Root().character->record(); }
    static Data::CharacterItem& Item(const char* name) { return *Root().GetCharacterItemWithName(name); }
    static void Own(const char* name, bool owned = true) { Item(name).record().isCollected = owned; }
    // Passing through the level select makes a repeated call a real leave and a new entry. The
    // array {2,9} is what the back button must hand back, and the trace is emptied at the end so
    // the detour does not show in it.
    void Enter() {
        VoScene::ChangeTo("LevelScene");
        VoScene::ChangeTo("CharacterScene", engine::VariantArray{2, 9});
        Frames(2);
        trace.clear();
    }
    void ShowTab(int tab) {
        handler->toggleGroup->SetSelectedIndex(tab);
        Frames(1);
    }
    // In the handler's own list order, which is the order the layout and sorting checks rely on.
    std::vector<VoCharacterItem*> Cells() const {
        std::vector<VoCharacterItem*> cells;
        for (const auto& cell : handler->characterItems)
            cells.push_back(cell.Get());
        return cells;
    }
    // An unknown name is reported as a failure here and gives null, which TapCell checks before
    // using the cell.
    VoCharacterItem* Cell(const char* name) const {
        for (VoCharacterItem* cell : Cells())
            if (cell->Name() == name)
                return cell;
        ADD_FAILURE() << "no cell " << name;
        return nullptr;
    }
    Strings Names() const {
        Strings names;
        for (VoCharacterItem* cell : Cells())
            names.push_back(cell->Name());
        return names;
    }
    // Lists every checked cell, so a comparison with one name also proves that the check mark of
    // the former outfit is gone.
    Strings Checked() const {
        Strings names;
        for (VoCharacterItem* cell : Cells())
            if (cell->IsChecked)
                names.push_back(cell->Name());
        return names;
    }
    // A real tap at the cell's place on the screen, so a cell scrolled out of view does not get
    // it; such cells need a direct call to the handler.
    void TapCell(const char* name) {
        VoCharacterItem* cell = Cell(name);
        ASSERT_NE(cell, nullptr);
        Tap(DesignScreen(cell->transform()->position()));
    }
    bool BuyShown() const { return handler->purchaseBtn->activeSelf(); }
    // The category is the index into the layers: 0 head, 1 face, 2 body clothes, 3 body accessory.
    // No other value is valid. An empty name means that nothing is worn there.
    std::string Worn(int category) const {
        VoTobbin* tobbin = handler->tobbin.Get();
        engine::Sprite* layers[] = {tobbin->accHead.Get(), tobbin->accFace.Get(), tobbin->clothBody.Get(),
                                    tobbin->accBody.Get()};
        return layers[category]->spriteName();
    }
    static int Coins() { return Kelpwise::Wallet::GetItemCount("coin"); }
    // Gains the difference to the present count, which may be negative: going from 4 to 500 gains
    // 496, and going from 4 to 0 gains -4.
    static void SetCoins(int count) { Kelpwise::Wallet::Gain("coin", count - Coins()); }

    std::unique_ptr<EconomyManagers> economy;
    VoCharacterSceneHandler* handler = nullptr;
    Strings trace;
    int purchases = 0;
    engine::Delegate<> onPurchase;
};

TEST_F(VoCharacterSceneHandlerTest, ShowsTheMascotAndBackReturnsToTheLevelSelectWithTheSameParameter) {
    Enter();
    VoTobbin* tobbin = handler->tobbin.Get();
    ASSERT_NE(tobbin, nullptr);
    EXPECT_TRUE(tobbin->gameObject()->activeInHierarchy());
    EXPECT_EQ(tobbin->transform()->localPosition(), engine::Vector3(0.0f, -2.6f, -1.0f));
    EXPECT_EQ(tobbin->transform()->localScale(), engine::Vector3(1.2f, 1.2f, 1.0f));

    trace.clear();
    Tap(DesignScreen(handler->transform()->Find("btnBack")->position()));
    // The trace shows the parameter as text, so this is the array {2,9} that Enter passed in.
    EXPECT_EQ(trace, Strings{"LevelScene:{2,9}"});
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("button_common"));

    // A second visit without an array hands back the kept parameter; so does the escape message.
    VoScene::ChangeTo("CharacterScene");
    trace.clear();
    handler->OnClickBack();
    VoScene::ChangeTo("CharacterScene", engine::Variant(7));
    handler->OnEscape();
    // Neither the missing parameter nor the plain 7 replaced the kept array, so both ways back
    // carry {2,9}.
    EXPECT_EQ(trace, (Strings{"LevelScene:{2,9}", "LevelScene:{2,9}"}));
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VoCharacterSceneHandlerTest, EveryEntryShowsTheHeadTabInFiveColumns) {
    Enter();
    // The head accessories by price, then the free ones by type; December's "santahat" and September's
    // "schoolribbon" are reached, April's "ribbon" is not.
    EXPECT_EQ(Names(), (Strings{"cap", "afro", "swimminghat", "fedora", "witchhat", "applehat", "hibiscus", "beachhat",
                                "mushroom", "flowerband", "schoolribbon", "santahat"}));
    // Columns are 2.0 apart and rows 2.4. Cell 6 is row 1, column 1: x = -4.0 + 2.0 = -2.0 and y =
    // 1.5 - 2.4 = -0.9. Cell 11 is row 2, column 1: y = 1.5 - 4.8 = -3.3.
    const std::vector<VoCharacterItem*> cells = Cells();
    EXPECT_EQ(cells[0]->transform()->localPosition(), engine::Vector3(-4.0f, 1.5f, -0.1f));
    EXPECT_EQ(cells[6]->transform()->localPosition(), engine::Vector3(-2.0f, -0.9f, -0.1f));
    EXPECT_EQ(cells[11]->transform()->localPosition(), engine::Vector3(-2.0f, -3.3f, -0.1f));
    // Twelve cells in five columns need three rows, 7.2 long, while 4.8 or two rows are visible.
    // So at the start there is more below and nothing above, which the two shadows show.
    EXPECT_EQ(handler->scrollArea->contentLength(), 2.4f * 3);
    EXPECT_EQ(handler->scrollArea->visibleAreaLength(), 4.8f);
    EXPECT_TRUE(handler->bottomShadow->activeSelf());
    EXPECT_FALSE(handler->topShadow->activeSelf());
    // The first head accessory costs one coin whatever the data says.
    EXPECT_EQ(Item("cap").price, 1);
    EXPECT_EQ(cells[0]->price->text(), "1");

    // Back on the head tab from another one, and again on a new entry with the head tab still selected.
    ShowTab(3);
    EXPECT_EQ(Names().front(), "ball");
    Enter();
    EXPECT_EQ(handler->toggleGroup->selectedIndex(), 0);
    EXPECT_EQ(Names().size(), 12u);
    Enter();
    EXPECT_EQ(Names().size(), 12u);
    // Counts the active cells in the pool and not those in the handler's list, so cells left
    // showing by an earlier entry would push the number above 12.
    std::size_t shown = 0;
    for (engine::GameObject* cell : VoKWPool::GetUsingItems(VoCharacterItem::kPoolName))
        shown += cell->activeSelf() ? 1u : 0u;
    EXPECT_EQ(shown, 12u);
}

TEST_F(VoCharacterSceneHandlerTest, TheDailyOutfitsShowFromTheirMonthAndAnOwnedOneAlways) {
    struct Case {
        const char* what;
        int year, month;
        const char* owned;
        std::size_t bodies;
        bool shadow;
    };
    // The shadow follows from the number of rows: 7 or 10 bodies fit in the two visible rows,
    // while the eleventh starts a third.
    const Case cases[] = {
        // Before the challenge began every daily outfit is hidden: sweater, witch, schooluniform, swimmingsuit.
        {"July 2018", 2018, 7, nullptr, 7, false},
        // January: March's schooluniform is still to come; ten cells, two rows, no bottom shadow.
        {"January", 2027, 1, nullptr, 10, false},
        {"January, schooluniform owned", 2027, 1, "schooluniform", 11, true},
        // From March on all eleven: the third row starts.
        {"March", 2027, 3, nullptr, 11, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetToday(c.year, c.month, 10);
        // Written in each case, with null meaning not owned, so the ownership given in one case
        // does not carry over to the next.
        Own("schooluniform", c.owned != nullptr);
        // The date and the ownership are set before entering, because they decide which outfits
        // the scene lists.
        Enter();
        ShowTab(2);
        EXPECT_EQ(Names().size(), c.bodies);
        EXPECT_EQ(handler->bottomShadow->activeSelf(), c.shadow);
    }
}

// An owned outfit is worn and saved at once, and tapped again it comes off. An unowned one with a
// price is just tried on, with the check mark and the record staying on the saved outfit. A locked
// one is refused with a help popup.
TEST_F(VoCharacterSceneHandlerTest, ATapTriesOnWearsOrTakesOff) {
    Own("cap");
    Own("afro");
    Saved().headAcc = Item("cap").number;
    Enter();
    EXPECT_EQ(Checked(), Strings{"cap"});

    // After each tap: the head layer's sprite, the checked cells, whether the buy button shows,
    // the handler's selected item and the saved head number, where -1 stands for none.
    struct Step {
        const char* what;
        const char* tapped;
        const char* worn;
        Strings checked;
        bool buy;
        const char* selected;
        int savedHead;
    };
    const int cap = Item("cap").number;
    const int afro = Item("afro").number;
    // The steps build on each other, so their order matters. Tapping "fedora" shows "0_fedora"
    // while the check and the record stay on "cap"; the second tap brings "0_cap" back.
    const Step steps[] = {
        {"an owned, unworn item is worn and checked alone", "afro", "0_afro", {"afro"}, false, "afro", afro},
        {"a worn item is taken off", "afro", "", {}, false, "afro", -1},
        {"an owned item again", "cap", "0_cap", {"cap"}, false, "cap", cap},
        {"a buyable item's first tap tries it on", "fedora", "0_fedora", {"cap"}, true, "fedora", cap},
        {"its second tap takes it off again", "fedora", "0_cap", {"cap"}, false, "fedora", cap},
        {"a third tap is a second one again", "fedora", "0_cap", {"cap"}, false, "fedora", cap},
        {"another buyable item", "swimminghat", "0_swimminghat", {"cap"}, true, "swimminghat", cap},
        {"a locked collection item rolls back and keeps the selection",
         "witchhat",
         "0_cap",
         {"cap"},
         false,
         "swimminghat",
         cap},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        TapCell(step.tapped);
        EXPECT_EQ(Worn(0), step.worn);
        EXPECT_EQ(Checked(), step.checked);
        EXPECT_EQ(BuyShown(), step.buy);
        EXPECT_EQ(handler->selectedItem->Name(), step.selected);
        EXPECT_EQ(Saved().headAcc, step.savedHead);
    }
    // The price text has already moved to the locked hat although the handler still holds
    // "swimminghat" as its selected item; the hidden buy button keeps that price out of sight.
    EXPECT_EQ(handler->purchasePrice->text(), "0"); // the locked item's price
    EXPECT_EQ(trace, Strings{"CollectionHelpPopup:member"});
    // The cell's own flag and the handler's selectedItem differ here: the cell is unmarked while
    // the handler still points at it.
    EXPECT_FALSE(Cell("swimminghat")->IsSelected);

    // A daily prize that is locked opens the daily help (its cell is in the third row, scrolled out of view:
    // the cover keeps the tap); a try-on shows its mark and the price.
    VoScene::ClosePopup("");
    Frames(2);
    trace.clear();
    TapCell("schoolribbon");
    EXPECT_TRUE(trace.empty());
    // Called directly because the tap could not reach the cell; this gets to the branch for a
    // locked daily prize.
    handler->OnClickCharacterItem(Cell("schoolribbon"));
    EXPECT_EQ(trace, Strings{"DailyGameHelpPopup:member"});
    VoScene::ClosePopup("");
    Frames(2);
    TapCell("afro");
    TapCell("fedora");
    EXPECT_TRUE(Cell("fedora")->select->activeSelf());
    EXPECT_EQ(handler->purchasePrice->text(), "600");
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VoCharacterSceneHandlerTest, BuyingPaysWearsAndSavesInOneGo) {
    Enter();
    // "cap" costs 1, so with no coins the purchase must lead to the store and leave the record and
    // the event untouched.
    SetCoins(0);
    TapCell("cap");
    handler->OnClickPurchaseBtn();
    EXPECT_EQ(trace, Strings{"StorePopup:member"});
    EXPECT_FALSE(Item("cap").record().isCollected);
    EXPECT_EQ(purchases, 0);
    VoScene::ClosePopup("");
    Frames(2);

    SetCoins(5);
    engine::Analytics::Reset();
    // Bought without another tap: the try-on outlived the store popup. 5 coins less the price of 1
    // leave 4.
    handler->OnClickPurchaseBtn();
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("button_buy"));
    EXPECT_EQ(Coins(), 4);
    EXPECT_TRUE(Item("cap").record().isCollected);
    EXPECT_EQ(Checked(), Strings{"cap"});
    EXPECT_FALSE(BuyShown());
    EXPECT_FALSE(Cell("cap")->priceRoot->activeSelf());
    EXPECT_EQ(Worn(0), "0_cap");
    EXPECT_EQ(Saved().headAcc, Item("cap").number);
    EXPECT_EQ(purchases, 1);
    // The store's copies of the outfit record and the mascot record are written.
    EXPECT_NE(records->LoadContext(Item("cap").key).find("true"), std::string::npos);
    EXPECT_NE(records->LoadContext(Root().character->key).find("\"headAcc\":1"), std::string::npos);
    const Strings events = engine::Analytics::eventNames();
    EXPECT_NE(std::find(events.begin(), events.end(), "pemmo_tag1_num"), events.end()) << events.size();

    // Once the first-purchase flag is set no event; a name without a tag sends none.
    engine::PreferenceStore::Instance().SetInt(VoCharacterSceneHandler::kPurchaseClothKey, 1);
    // "afro" costs 300, so 500 coins leave 200. The purchase itself goes through, but with the
    // flag set the event is not raised and the count stays at 1.
    SetCoins(500);
    engine::Analytics::Reset();
    TapCell("afro");
    handler->OnClickPurchaseBtn();
    EXPECT_EQ(Coins(), 200);
    EXPECT_EQ(purchases, 1);
    EXPECT_EQ(Checked(), Strings{"afro"});
    for (const std::string& name : engine::Analytics::eventNames())
        EXPECT_EQ(name.rfind("pemmo_tag", 0), std::string::npos) << name;

    // Nothing selected: nothing.
    handler->OnLeaveScene();
    handler->OnClickPurchaseBtn();
    EXPECT_EQ(Coins(), 200);
}

// On a store on disk: the coins, the outfit, what the purchase's listener records and the outfit worn reach the disk
// in one commit; a purchase that cannot be kept sounds no sale.
TEST_F(VoCharacterSceneHandlerTest, APurchaseIsOneCommitWithWhatItsListenersRecordAndWhatIsWorn) {
    testsupport::DiskStore disk;
    ASSERT_TRUE(disk.Opened());
    Enter();
    SetCoins(500);
    // The listener does as the achievement does: its state, saved at once.
    VoCharacterSceneHandler::onPurchaseCloth += engine::Delegate<>::Bind(handler, "quest", [] {
        // The listener saves in the middle of the purchase. That save must not become a commit of
        // its own, or the disk could hold the quest without the outfit.
        engine::PreferenceStore::Instance().SetInt("KW_QUEST_PurchaseCloth", 1);
        engine::PreferenceStore::Instance().Save();
    });
    std::vector<std::string> held;
    // Takes down the state at each commit: the coins from the wallet, the outfit, the quest and
    // the worn head from the store. A purchase split over several commits would leave several
    // entries.
    disk.OnCommit([&held] {
        engine::PreferenceStore& store = engine::PreferenceStore::Instance();
        held.push_back(
            std::to_string(Coins()) + " " +
            (store.GetString(Item("afro").key).find("true") != std::string::npos ? "owned" : "not owned") + " quest " +
            std::to_string(store.GetInt("KW_QUEST_PurchaseCloth")) + " " +
            (store.GetString(Root().character->key).find("\"headAcc\":" + std::to_string(Item("afro").number)) !=
                     std::string::npos
                 ? "worn"
                 : "not worn"));
    });
    disk.Reset();
    TapCell("afro");
    disk.Reset(); // a try-on keeps nothing
    handler->OnClickPurchaseBtn();
    // 500 coins less 300 leave 200, and everything else is in place at that same commit. The
    // disk's Reset does not empty this list, so a commit made by the try-on would show here as
    // well.
    EXPECT_EQ(held, Strings{"200 owned quest 1 worn"});
    EXPECT_EQ(disk.Commits(), 1);
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("button_buy"));

    engine::PreferenceStore::Instance().Close(); // no file: every commit fails
    TapCell("cap");
    // Done after the tap on the cell, so the sounds checked next belong to the purchase attempt
    // alone.
    engine::Audio::Reset(); // the sounds so far are gone
    VoKWSoundHelper::Reset();
    handler->OnClickPurchaseBtn();
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("button_common"));
    EXPECT_TRUE(Item("cap").record().isCollected) << "kept in memory for the next save";
    EXPECT_FALSE(VoKWSoundHelper::IsPlaying("button_buy"));
}

// A try-on is temporary: leaving the scene, changing the tab or going to the background must not
// put it into the record, and the first two also put the saved outfit back on the mascot.
TEST_F(VoCharacterSceneHandlerTest, LeavingOrATabChangeTakesATryOnOffAndKeepsTheSavedOutfit) {
    Own("cap");
    Saved().headAcc = Item("cap").number;
    Enter();
    TapCell("fedora");
    // In the background the try-on is not saved.
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    EXPECT_EQ(Saved().headAcc, Item("cap").number);
    handler->OnLeaveScene();
    EXPECT_EQ(Worn(0), "0_cap");
    EXPECT_EQ(Saved().headAcc, Item("cap").number);
    EXPECT_EQ(handler->selectedItem.Get(), nullptr);

    // A tried-on set over the saved pieces, then a tab change.
    Enter();
    ShowTab(4);
    // A set covers the separate pieces, so taking it off must clear the set flag as well as bring
    // "0_cap" back.
    TapCell("ghostcostume");
    EXPECT_TRUE(handler->tobbin->isWearSetItem);
    ShowTab(0);
    EXPECT_EQ(Worn(0), "0_cap");
    EXPECT_FALSE(handler->tobbin->isWearSetItem);
    EXPECT_FALSE(BuyShown());

    // The background saves what is worn when it is owned.
    Own("afro");
    TapCell("afro");
    // The tap has already saved "afro". Overwriting the record with -1 makes sure that the number
    // found after the pause was written by the pause itself.
    Saved().headAcc = -1;
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    EXPECT_EQ(Saved().headAcc, Item("afro").number);
}

TEST_F(VoCharacterSceneHandlerTest, TheGuideStepsGoOutOnlyWhileTheGuideIsIncomplete) {
    engine::GameObject* guideObject = engine::GameObject::Create("GuidePopup");
    auto* guide = guideObject->AddComponent<VoGuidePopup>();
    VoGuidePopup::Init(guide);
    guide->SetGuideComplete(false);
    std::vector<int> steps;
    auto* listener = engine::GameObject::Create("listener");
    // The listener writes into a local vector, so it must not be called after this test; TearDown
    // resets the event manager.
    EventManager::AddEventListener(EventKey::GUIDE_DEC,
                                   EventManager::Listener::Bind(listener, "steps", [&steps](EventMessageArgs* args) {
                                       steps.push_back(args->Get<int>("GUIDE_DEC"));
                                   }));
    // Enough for "cap" at 1 coin, so the purchase succeeds and the guide can move on past it.
    SetCoins(10);
    Enter();
    TapCell("cap");
    handler->OnClickPurchaseBtn();
    Tap(DesignScreen(handler->transform()->Find("tabs/tab1")->position()));
    // Four actions, namely the entry, the tap on the cell, the purchase and the tab, give four
    // steps in order, each sent once.
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(handler->toggleGroup->selectedIndex(), 1);

    guide->SetGuideComplete(true);
    steps.clear();
    Enter();
    // The same kinds of action with the guide complete, less the purchase, must send nothing.
    TapCell("afro");
    handler->OnClickTab();
    EXPECT_TRUE(steps.empty());
}

TEST_F(VoCharacterSceneHandlerTest, TheShadowsFollowTheScroll) {
    Enter();
    // The content is 2.4 longer than the visible part, so at half the scroll 1.2 is hidden at each
    // end and both shadows show. At 1.0 nothing is left below, and at 0.0 nothing above.
    handler->scrollArea->SetValue(0.5f);
    EXPECT_TRUE(handler->topShadow->activeSelf());
    EXPECT_TRUE(handler->bottomShadow->activeSelf());
    handler->scrollArea->SetValue(1.0f);
    EXPECT_TRUE(handler->topShadow->activeSelf());
    EXPECT_FALSE(handler->bottomShadow->activeSelf());
    handler->scrollArea->SetValue(0.0f);
    EXPECT_FALSE(handler->topShadow->activeSelf());
    EXPECT_TRUE(handler->bottomShadow->activeSelf());
}

} // namespace
