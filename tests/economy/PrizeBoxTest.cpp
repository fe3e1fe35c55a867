// Prize boxes from their template on a still scene, with the shipped data, a seeded draw and a started coin front;
// advertisements switched off unless a case scripts a video whose reward comes late. A box gives its whole contents
// at its opening, in one commit (shown on a store on disk), and its pieces then only fly.
#include "tests/economy/EconomyPopupFixture.h"
#include "tests/economy/LateRewardAds.h"

#include "data/ResourceFileSystem.h"
#include "economy/PrizeBox.h"
#include "economy/PrizeBoxLayout.h"
#include "economy/PrizeItem.h"
#include "economy/RandomPrizePicker.h"
#include "economy/VoCoinManager.h"
#include "engine/core/SystemRandom.h"
#include "engine/core/Templates.h"
#include "foundation/VoKWPool.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace {

using Prizes = RandomPrizePicker::Prizes;

// Sets the layer on the object and then on each descendant, depth first, because a box is a tree
// of objects that each carry their own layer.
void SetLayerOfTree(engine::GameObject* object, int layer) {
    object->SetLayer(layer);
    for (int i = 0; i < object->transform()->childCount(); ++i)
        SetLayerOfTree(object->transform()->GetChild(i)->gameObject(), layer);
}

// SetUp() enters the scene, so a test can call NewBox() at once and then give the box its contents
// with Init(). The openings counter is shared by all boxes of one test.
class PrizeBoxTest : public economytest::EconomyPopupFixture {
protected:
    void SetUp() override {
        EconomyPopupFixture::SetUp();
        ResetStatics();
        // Comes after ResetStatics(), so that the platform reset can't undo it. The late-reward
        // test switches to another type itself.
        VAZizAdConfig::SetAdsType(AdsType::CLOSE);
        engine::GameObject::Create("Managers")->AddComponent<VoCoinManager>();
        RegisterPrizeBoxTemplates();
        Start();
        Frames(1);
    }
    void TearDown() override {
        // The pool and the coin front go first, while the wallet that the base fixture drops still
        // exists.
        ResetStatics();
        EconomyPopupFixture::TearDown();
    }
    static void ResetStatics() {
        RandomPrizePicker::ResetStatics();
        VoKWPool::ResetInstance();
        VoCoinManager::ResetInstance();
        VoCoinManager::ResetStatics();
        ResetPlatformStatics();
        EventManager::Reset();
    }
    // A box of the template on the scene's layer at a place on the design screen.
    PrizeBox* NewBox(float x = 0.0f) {
        engine::GameObject* scene = VoScene::CurrentScene();
        engine::GameObject* object = engine::Templates::Instantiate(PrizeBox::kTemplateName, scene->transform());
        object->transform()->SetLocalPosition({x, 0.0f, 0.0f});
        SetLayerOfTree(object, scene->layer());
        object->SetActive(true);
        auto* box = object->GetComponent<PrizeBox>();
        // Counts the box's opening event rather than its state, so a second event from an already
        // opened box would be noticed.
        box->onClickPrizeBox += engine::Delegate<>::Bind(box, "count", [this] { ++openings; });
        return box;
    }
    static Data::Package* Pack(int index) { return DataContainer::Data()->packages->at(index).get(); }
    static Data::Level* PackLevel(int pack, int level) { return Pack(pack)->levels->at(level).get(); }
    static Data::Level* DailyLevel(int level) {
        return DataContainer::Data()->dailyPacks->at(0)->levels->at(level).get();
    }
    void TapBox(PrizeBox* box) { Tap(DesignScreen(box->transform()->position())); }
    // Tallies the pieces by type; a type seen for the first time starts at 0, and a type without
    // pieces has no entry.
    static std::map<int, int> SpawnedTypes(const PrizeBox* box) {
        std::map<int, int> types;
        for (const auto& item : box->PrizeItems())
            ++types[item->Type()];
        return types;
    }
    // Gives "" for no badge, "ad" for the advertisement one and, for example, "price 0" for the
    // coin one. Both showing together would read "adprice 0", so that mistake can't pass as
    // either.
    static std::string Badges(const PrizeBox* box) {
        return std::string(box->freeBtnRoot->activeSelf() ? "ad" : "") +
               (box->priceBtnRoot->activeSelf() ? "price " : "") +
               (box->priceBtnRoot->activeSelf() ? box->priceText->text() : "");
    }
    // A seed whose draw for this pack level is exactly `wanted`, with the generator made afresh from it.
    static void SeedFor(Data::Package* pack, Data::Level* level, const Prizes& wanted) {
        // Tries seeds from 1 upwards. Each try clears the picker first, so that its generator is
        // made afresh from that seed. The trial draw uses up the generator's first numbers, hence
        // the second reset on a match: the box's own draw then starts from the same point and gets
        // the same prizes. Level records must be set before the call, so that both draws see the
        // same state.
        for (std::uint64_t seed = 1; seed < 200000; ++seed) {
            RandomPrizePicker::ResetStatics();
            // The seed is captured by value because the seeder stays installed after the loop has
            // ended, when the box makes its draw.
            engine::SystemRandom::SetSeeder([seed] { return seed; });
            if (RandomPrizePicker::PickPrizes(pack, level, false) == wanted) {
                RandomPrizePicker::ResetStatics();
                return;
            }
        }
        FAIL() << "no seed draws the wanted prizes";
    }

    int openings = 0;
};

TEST_F(PrizeBoxTest, UpdateItemMakesCoinOrAdvertisementBoxesAndAnOpenedBoxShowsNoBadge) {
    PrizeBox* box = NewBox();
    box->Init(DailyLevel(0));
    EXPECT_EQ(Badges(box), "") << "no price before the first opening";
    // All rows run on the same box, so their order also checks the switches: coin to
    // advertisement, advertisement to advertisement, and back to coin. The border lies at 1: zero
    // and negative prices count as coin boxes.
    const std::pair<int, const char*> prices[] = {
        {0, "price 0"}, {30, "ad"}, {60, "ad"}, {-5, "price -5"}, {0, "price 0"}};
    for (const auto& [price, badges] : prices) {
        box->UpdateItem(price);
        EXPECT_EQ(Badges(box), badges) << price;
        EXPECT_EQ(box->IsVideoBox(), price >= 1) << price;
    }
    box->UpdateItem(30);
    box->OpenPrizeBox(); // the claim path opens an advertisement box without one
    EXPECT_TRUE(box->HasOpened());
    EXPECT_EQ(Badges(box), "");
    // An update after the opening is ignored altogether: the badge stays off and the price stays
    // 30 instead of becoming 60.
    box->UpdateItem(60);
    EXPECT_EQ(Badges(box), "");
    EXPECT_EQ(box->Price(), 30) << "an opened box keeps its price";
}

TEST_F(PrizeBoxTest, ADoubledBoxGivesEverythingAtTheOpeningAndItsCoinsCountUpOnTheDisplaysAsTheyLand) {
    Data::Package* pack = Pack(0);
    Data::Level* level = PackLevel(0, 0);
    const std::vector<int> ids = *pack->collections->at(0).collection;
    // A precondition of the wanted draw: its key 11 counts towards collectCount[1], so collectable
    // 1 has to be among those this level may give.
    ASSERT_NE(std::find(ids.begin(), ids.end(), 1), ids.end()) << "the shipped level 0 may give collectable 1";
    level->record().clearCount = 1;
    SeedFor(pack, level, Prizes{{99, 3}, {98, 1}, {11, 2}});

    PrizeBox* box = NewBox();
    box->Init(pack, level);
    // Doubling must be set before the opening, which fixes the contents. It turns 3 coins into 6
    // and 2 collectables into 4, but leaves the single booster under key 98 at 1.
    box->SetIsDouble(true);
    const int coins = VoCoinManager::Amount();
    const int shuffles = Kelpwise::Wallet::GetItemCount("shuffle");
    const int collected = pack->record().collectCount[1];
    box->OpenPrizeBox();
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("box_open"));
    EXPECT_EQ(openings, 1);
    // No frame has passed since the opening, so the animator may still hold the trigger or already
    // be in the state; either shows that the lid was told to open.
    EXPECT_TRUE(box->boxAnimator->IsInState("open") || box->boxAnimator->IsTriggerSet("play"));
    // Everything is given at once, the saved pack record included; only the displays wait for the coins.
    EXPECT_EQ(box->Contents(), (Prizes{{99, 6}, {98, 1}, {11, 4}}));
    EXPECT_TRUE(box->IsKept());
    EXPECT_EQ(VoCoinManager::Amount(), coins + 6);
    EXPECT_EQ(Kelpwise::Wallet::GetItemCount("shuffle"), shuffles + 1);
    EXPECT_EQ(pack->record().collectCount[1], collected + 4);
    // Looks at the stored text of the record, not the object in memory, to show that the new count
    // was written during the opening itself.
    const std::string saved = records->records[pack->GetKey()];
    EXPECT_NE(saved.find("\"collectCount\":[" + std::to_string(pack->record().collectCount[0]) + "," +
                         std::to_string(collected + 4)),
              std::string::npos)
        << saved;
    // The displays lag behind the total by the coins in flight: the total is coins + 6, of which 6
    // are still on their way, so coins is shown.
    EXPECT_EQ(VoCoinManager::DisplayedAmount(), coins);
    EXPECT_EQ(box->CoinsInFlight(), 6);
    EXPECT_TRUE(box->PrizeItems().empty()) << "the spill waits 0.15 s";
    Seconds(0.2);
    // There is one piece per unit, eleven in all: six coins, four collectables and one booster.
    // Key 98 from the contents appears as piece type 1, while 11 and 99 keep their numbers.
    EXPECT_EQ(SpawnedTypes(box), (std::map<int, int>{{1, 1}, {11, 4}, {99, 6}}));
    EXPECT_TRUE(box->boxAnimator->IsInState("open"));
    Seconds(1.2); // the spill lands
    EXPECT_EQ(VoCoinManager::DisplayedAmount(), coins) << "the coins wait for the gather";

    box->PrizeItemsToTop({0.0f, 5.0f, 0.0f});
    // The two waits bracket the arrival: nothing has landed 0.7 s after the gather, and everything
    // has by 1.0 s.
    Seconds(0.7);
    EXPECT_EQ(VoCoinManager::DisplayedAmount(), coins) << "no piece arrives before 0.8 s";
    Seconds(0.3);
    EXPECT_EQ(VoCoinManager::DisplayedAmount(), coins + 6);
    EXPECT_EQ(VoCoinManager::CoinsInFlight(), 0);
    // Guards against giving twice. If landing pieces gave their worth again, the total would be
    // coins + 12.
    EXPECT_EQ(VoCoinManager::Amount(), coins + 6) << "nothing more on arrival";
    EXPECT_EQ(Kelpwise::Wallet::GetItemCount("shuffle"), shuffles + 1);
    EXPECT_EQ(pack->record().collectCount[1], collected + 4);
    for (const auto& item : box->PrizeItems())
        EXPECT_FALSE(item->gameObject()->activeSelf()) << "hidden on arrival";
    EXPECT_EQ(VoScene::CurrentScene()->name(), "Main");
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// On a store on disk: the opening is one commit that holds the coins, the booster and the collectables; the pieces'
// flight and landing write nothing; a run killed mid-flight has kept the whole box.
TEST_F(PrizeBoxTest, AnOpeningIsOneCommitAndAKillMidFlightKeepsTheWholeBox) {
    const TempDir folder("bt-prize-box");
    engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    ASSERT_EQ(store.OpenInFolder(folder.Str()), engine::PreferenceStore::OpenResult::Opened);
    // Replaces the fixture's file system so that the pack's record goes into the preference store,
    // which is where the lambda below reads it.
    JsonFileSystem::SetFileSystem(std::make_shared<ResourceFileSystem>());
    // The old wallet is destroyed before the new one is made, so two never exist together, and the
    // new one loads from the store just opened.
    wallet.reset();
    wallet = std::make_unique<Kelpwise::WalletInstance>();
    ASSERT_TRUE(wallet->Load());
    Data::Package* pack = Pack(0);
    Data::Level* level = PackLevel(0, 0);
    level->record().clearCount = 1;
    SeedFor(pack, level, Prizes{{99, 3}, {98, 1}, {11, 2}});
    // Writes out whatever the preparation changed, so that the only commit left to observe is the
    // one made by the opening.
    ASSERT_TRUE(store.Save());

    // What each commit holds: coins, shuffles and collectable 1.
    const auto held = [&store, pack] {
        // Finds the entry by its exact text and takes the digits up to the closing brace:
        // {"id":"coin","count":3} yields "3". An item that is absent yields "-".
        const std::string items = store.GetString(Kelpwise::WalletInstance::kKey);
        const auto count = [&items](const std::string& id) {
            const std::string mark = "{\"id\":\"" + id + "\",\"count\":";
            const std::size_t at = items.find(mark);
            return at == std::string::npos ? std::string("-")
                                           : items.substr(at + mark.size(), items.find('}', at) - at - mark.size());
        };
        // The mark is 16 characters long, and the three after it are the first two counts with
        // their comma, such as "0,2". This works while both counts have one digit.
        const std::string record = store.GetString(pack->GetKey());
        const std::size_t at = record.find("\"collectCount\":[");
        return count("coin") + " " + count("shuffle") + " " +
               (at == std::string::npos ? "-" : record.substr(at + 16, 3));
    };
    const std::string before = held();
    std::vector<std::string> commits;
    // The hook runs ahead of each commit and notes what the store is about to write. It refers to
    // locals of this test, so it is removed again before they go out of scope.
    store.SetBeforeCommitHook([&] { commits.push_back(held()); });
    PrizeBox* box = NewBox();
    box->Init(pack, level);
    box->OpenPrizeBox();
    Seconds(1.5);
    box->PrizeItemsToTop({0.0f, 5.0f, 0.0f});
    // Stops 0.5 s into the gather, before the first piece can arrive at 0.8 s, so the pieces are
    // still flying when the store is closed.
    Seconds(0.5);
    store.SetBeforeCommitHook(nullptr);
    ASSERT_EQ(commits.size(), 1u) << "the opening alone commits";
    EXPECT_NE(commits[0], before);
    // Three coins, one shuffle and two of collectable 1: the seeded draw without doubling, all of
    // it in a single commit.
    EXPECT_EQ(commits[0], "3 1 0,2");
    EXPECT_FALSE(store.HasUnsavedChanges());

    // Nothing is unsaved at this point, so what the reopened store returns can only come from that
    // one commit.
    store.Close(); // killed with the pieces in the air
    ASSERT_EQ(store.OpenInFolder(folder.Str()), engine::PreferenceStore::OpenResult::Opened);
    EXPECT_EQ(held(), "3 1 0,2");
    // Closed while the temporary folder still exists, as the folder object is destroyed at the end
    // of the test.
    store.Close();
}

TEST_F(PrizeBoxTest, TapsOpenADailyCoinBoxOnceAndASealedBoxTakesNone) {
    PrizeBox* first = NewBox(-2.0f);
    PrizeBox* sealed = NewBox(2.0f);
    first->Init(DailyLevel(0));
    sealed->Init(DailyLevel(0));
    sealed->SealTheBox();
    const int coins = VoCoinManager::Amount();
    TapBox(first);
    Frames(2);
    EXPECT_TRUE(first->HasOpened());
    EXPECT_EQ(openings, 1);
    // Only key 99 counts towards the coins; the other keys of the contents are skipped.
    int given = 0;
    for (const auto& [key, value] : first->Contents())
        given += key == 99 ? value : 0;
    EXPECT_EQ(VoCoinManager::Amount(), coins + given) << "the first box costs 0 coins";
    // Tries both ways in, the tap and the direct call, and neither may raise the event or draw
    // again.
    TapBox(first);
    first->OpenPrizeBox();
    Seconds(0.3);
    EXPECT_EQ(openings, 1) << "an opened box opens no more";
    const std::size_t pieces = first->PrizeItems().size();
    EXPECT_GT(pieces, 0u);
    for (const auto& [type, count] : SpawnedTypes(first))
        EXPECT_TRUE(type == 99 || (type >= 0 && type <= 3)) << "a daily box holds no collectable: " << type;
    // The first count was taken after the 0.15 s wait of the spill. A second spill caused by the
    // repeated opening would have added pieces by now.
    Seconds(0.3);
    EXPECT_EQ(first->PrizeItems().size(), pieces);

    TapBox(sealed);
    Frames(2);
    EXPECT_FALSE(sealed->HasOpened());
}

TEST_F(PrizeBoxTest, AGatherAskedBeforeTheSpillFliesTheLatePiecesAndAReleasedBoxHasGivenAllTheSame) {
    PrizeBox* early = NewBox(-2.0f);
    early->Init(DailyLevel(0));
    const int coins = VoCoinManager::Amount();
    TapBox(early);
    // At 0.05 s the spill has not happened, so the box has no pieces yet and must remember the
    // gather until they appear.
    Seconds(0.05);
    early->PrizeItemsToTop({0.0f, 5.0f, 0.0f});
    Seconds(1.2);
    ASSERT_FALSE(early->PrizeItems().empty());
    for (const auto& item : early->PrizeItems())
        EXPECT_FALSE(item->gameObject()->activeSelf()) << "every late piece flew and landed";
    const int earned = VoCoinManager::Amount() - coins;
    // One coin piece stands for one coin, so the number of pieces of type 99 equals the coins
    // earned.
    EXPECT_EQ(earned, SpawnedTypes(early)[99]);
    EXPECT_EQ(VoCoinManager::DisplayedAmount(), coins + earned);

    // Released while the spill lands, another while the lid still lifts, and one destroyed in flight: each has given
    // its contents at its opening, its coins land on the displays at once, and nothing flies on.
    PrizeBox* spilled = NewBox(0.0f);
    // The three boxes are stopped at different stages. One is released at 0.1 s, before its spill
    // at 0.15 s; one at 0.4 s, with its pieces out; the last is sent to the top at 0.4 s and
    // destroyed at 0.7 s, only 0.3 s into a flight that takes at least 0.8 s.
    PrizeBox* lifting = NewBox(2.0f);
    PrizeBox* destroyed = NewBox(1.0f);
    spilled->Init(DailyLevel(1));
    lifting->Init(DailyLevel(2));
    destroyed->Init(DailyLevel(3));
    const int beforeOpenings = VoCoinManager::Amount();
    spilled->OpenPrizeBox();
    lifting->OpenPrizeBox();
    destroyed->OpenPrizeBox();
    int given = 0;
    for (const PrizeBox* box : {spilled, lifting, destroyed})
        for (const auto& [key, value] : box->Contents())
            given += key == 99 ? value : 0;
    EXPECT_EQ(VoCoinManager::Amount(), beforeOpenings + given);
    EXPECT_EQ(VoCoinManager::DisplayedAmount(), beforeOpenings);
    Seconds(0.1);
    lifting->Release();
    Seconds(0.3);
    EXPECT_TRUE(lifting->PrizeItems().empty());
    ASSERT_FALSE(spilled->PrizeItems().empty());
    // Copied because Release() empties the box's own list, and the last loop still has to look at
    // these pieces.
    const std::vector<engine::Ref<PrizeItem>> pieces = spilled->PrizeItems();
    spilled->Release();
    EXPECT_TRUE(spilled->PrizeItems().empty());
    destroyed->PrizeItemsToTop({0.0f, 5.0f, 0.0f});
    Seconds(0.3);
    engine::Destroy(destroyed->gameObject());
    // Gives the destruction a frame to take effect before the coins are checked.
    Frames(1);
    EXPECT_EQ(VoCoinManager::CoinsInFlight(), 0);
    EXPECT_EQ(VoCoinManager::DisplayedAmount(), beforeOpenings + given);

    // A gather asked of a released box must do nothing. The boosters are counted next, and 2 s is
    // longer than any flight, so a late arrival would change the totals below.
    spilled->PrizeItemsToTop({0.0f, 5.0f, 0.0f});
    lifting->PrizeItemsToTop({0.0f, 5.0f, 0.0f});
    const int boosters = Kelpwise::Wallet::GetItemCount("hint") + Kelpwise::Wallet::GetItemCount("shuffle") +
                         Kelpwise::Wallet::GetItemCount("bomb") + Kelpwise::Wallet::GetItemCount("timer");
    Seconds(2.0);
    EXPECT_EQ(VoCoinManager::Amount(), beforeOpenings + given) << "nothing more on any arrival";
    EXPECT_EQ(VoCoinManager::DisplayedAmount(), beforeOpenings + given);
    EXPECT_EQ(Kelpwise::Wallet::GetItemCount("hint") + Kelpwise::Wallet::GetItemCount("shuffle") +
                  Kelpwise::Wallet::GetItemCount("bomb") + Kelpwise::Wallet::GetItemCount("timer"),
              boosters);
    for (const auto& item : pieces)
        EXPECT_FALSE(item->gameObject()->activeSelf()) << "back in the pool";
}

// An opening whose commit fails sounds no opening, keeps its lid shut and spills nothing; what it gave stays in memory,
// and the displays show it at once (the player has been told). The box is taken all the same.
TEST_F(PrizeBoxTest, AnOpeningThatCannotBeKeptSpillsNothing) {
    PrizeBox* box = NewBox();
    box->Init(DailyLevel(0));
    const int coins = VoCoinManager::Amount();
    // Closed only after Init(), so that the opening's own commit is the one that fails.
    engine::PreferenceStore::Instance().Close(); // no file: every commit fails
    box->OpenPrizeBox();
    // Opened and kept are separate answers: the box is used up although its contents never reached
    // the disk.
    EXPECT_TRUE(box->HasOpened());
    EXPECT_FALSE(box->IsKept());
    EXPECT_FALSE(VoKWSoundHelper::IsPlaying("box_open"));
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("button_common"));
    EXPECT_FALSE(box->boxAnimator->IsTriggerSet("play"));
    EXPECT_EQ(openings, 1) << "the popup still follows the opening: the box is taken";
    // Well past the 0.15 s wait, so a spill or a lifting lid would be visible by now.
    Seconds(0.5);
    EXPECT_TRUE(box->boxAnimator->IsInState("shut")) << "the lid stays on";
    EXPECT_TRUE(box->PrizeItems().empty());
    // Relies on the first daily level giving at least one coin. With no pieces to carry the coins,
    // the displays must match the total without any flight.
    EXPECT_GT(VoCoinManager::Amount(), coins);
    EXPECT_EQ(VoCoinManager::DisplayedAmount(), VoCoinManager::Amount());
}

TEST_F(PrizeBoxTest, AnAdvertisementRewardAfterTheSealOpensNothing) {
    economytest::StartLateRewardAds(1.0f);
    // A failed assertion inside the helper only returns from the helper, so the test has to stop
    // itself here.
    ASSERT_FALSE(HasFatalFailure());

    PrizeBox* sealedLate = NewBox(-2.0f);
    PrizeBox* waited = NewBox(2.0f);
    for (PrizeBox* box : {sealedLate, waited}) {
        box->Init(DailyLevel(0));
        // Any price from 1 upwards makes it an advertisement box, so the click below starts a
        // video instead of opening at once.
        box->UpdateItem(30);
    }
    sealedLate->OnClickPrizeBox();
    // The video runs for 1 s and its reward comes 0.1 s after it closes, at about 1.1 s. Sealing
    // at 0.5 s therefore falls while the video is still up, and the following 2 s cover the moment
    // of the reward.
    Seconds(0.5);
    sealedLate->SealTheBox();
    Seconds(2.0);
    EXPECT_FALSE(sealedLate->HasOpened());
    EXPECT_EQ(openings, 0);

    // The counterpart to the sealed box: the same video and the same wait do open this one, which
    // shows that the reward arrives and that the seal alone kept the other shut.
    waited->OnClickPrizeBox();
    Seconds(2.0);
    EXPECT_TRUE(waited->HasOpened()) << "an unsealed box opens on its reward";
    EXPECT_EQ(openings, 1);
}

} // namespace
