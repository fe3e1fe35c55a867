// The 70 achievements as the quest object holds them: their catalogue entries, texts, rewards and identities over
// the shipped game data, and what happens when the loaded data lacks a pack.
#include "tests/quests/CatalogueFixture.h"

#include <algorithm>
#include <set>

#include "quests/catalogue/QuestCatalogue.h"

namespace {

using Kelpwise::Quest::QuestManager;
using Kelpwise::Quest::STATE;

// One row for each achievement, written out by hand so that the test compares the catalogue with
// independent values instead of repeating its rules.
struct Expected {
    const char* className;
    // 0 for the general achievements; for a level clear it is the pack's index plus one, so pack 0
    // is group 1 and pack 9 is group 10.
    int group;
    // Position within the group. Numbers may be left out: group 0 has no 1 and group 4 has no 4,
    // so an index cannot be derived from the row's place in the table.
    int index;
    // Group times 100 plus index, for example 4 * 100 + 5 = 405. It stays unique as long as every
    // index is below 100.
    int questIndex;
    // Line breaks belong to the title and are compared exactly; it is the banner that joins the
    // lines.
    const char* title;
    // In coins.
    int reward;
    // Part of the key that progress is stored under, so changing one would detach a player's saved
    // state from its quest. Level clears use the pack's word in lower case and the level number,
    // as in Cleargreen5; the general ones use the class name without a leading "Vo".
    const char* id;
};

// Catalogue order: group 0 by index, then the level clears by pack and level number.
const Expected kCatalogue[] = {
    {"VoNoInputAchievement", 0, 0, 0, "Hello, is Anybody There?", 5, "NoInputAchievement"},
    {"VoPurchaseCloth", 0, 2, 2, "Clothes make Pemmo!", 10, "PurchaseCloth"},
    {"ClaimCollection", 0, 3, 3, "Every Little helps.", 10, "ClaimCollection"},
    {"Collect100Stars", 0, 4, 4, "Twinkle Twinkle\nLittle Star", 20, "Collect100Stars"},
    {"Collect500Stars", 0, 5, 5, "Make a Wish\non a Shooting Star.", 50, "Collect500Stars"},
    {"Collect1000Stars", 0, 6, 6, "Walking in the Galaxy", 100, "Collect1000Stars"},
    {"VoClearGreenWendle5", 1, 0, 100, "Thank you for Saving Us!", 5, "Cleargreen5"},
    {"VoClearGreenWendle17", 1, 1, 101, "Flower of Love", 5, "Cleargreen17"},
    {"VoClearGreenWendle25", 1, 2, 102, "Master of standing on\none leg", 5, "Cleargreen25"},
    {"VoClearGreenWendle36", 1, 3, 103, "Whack a Mole", 5, "Cleargreen36"},
    {"VoClearGreenWendle43", 1, 4, 104, "Rudolph the Red-Nosed\nReindeer", 5, "Cleargreen43"},
    {"VoClearGreenWendle48", 1, 5, 105, "What a Sweet Grape!", 5, "Cleargreen48"},
    {"VoClearGreenWendle57", 1, 6, 106, "Bow Wow! Feed me!", 5, "Cleargreen57"},
    {"VoClearFruityWendle6", 2, 0, 200, "Can you feel my Heart?", 5, "Clearfruity6"},
    {"VoClearFruityWendle15", 2, 1, 201, "You're the champion!", 5, "Clearfruity15"},
    {"VoClearFruityWendle22", 2, 2, 202, "Grow, grow more.", 5, "Clearfruity22"},
    {"VoClearFruityWendle28", 2, 3, 203, "I believe I can fly.", 5, "Clearfruity28"},
    {"VoClearFruityWendle42", 2, 4, 204, "Squeak, squeak!", 5, "Clearfruity42"},
    {"VoClearFruityWendle54", 2, 5, 205, "What a sweet smell it is!", 5, "Clearfruity54"},
    {"VoClearFruityWendle58", 2, 6, 206, "My Favorite Cupcake!", 5, "Clearfruity58"},
    {"VoClearBlossomWendle4", 3, 0, 300, "Dream Catcher for You", 5, "Clearblossom4"},
    {"VoClearBlossomWendle9", 3, 1, 301, "A Little Ladybug", 5, "Clearblossom9"},
    {"VoClearBlossomWendle20", 3, 2, 302, "Obviously Elephant!\nIsn't it?", 5, "Clearblossom20"},
    {"VoClearBlossomWendle27", 3, 3, 303, "My Precious Acorn!", 5, "Clearblossom27"},
    {"VoClearBlossomWendle32", 3, 4, 304, "Slow but not Lazy", 5, "Clearblossom32"},
    {"VoClearBlossomWendle51", 3, 5, 305, "Jingle Bell", 5, "Clearblossom51"},
    {"VoClearBlossomWendle59", 3, 6, 306, "Hello, Friend!", 5, "Clearblossom59"},
    {"VoClearBeachWendle7", 4, 0, 400, "Who is the Fairest of\nthem All?", 5, "Clearbeach7"},
    {"VoClearBeachWendle13", 4, 1, 401, "Carrot is good for Eyes!", 5, "Clearbeach13"},
    {"VoClearBeachWendle35", 4, 2, 402, "The Key is in your Hand.", 5, "Clearbeach35"},
    {"VoClearBeachWendle52", 4, 3, 403, "I love Peaches!", 5, "Clearbeach52"},
    {"VoClearBeachWendle58", 4, 5, 405, "Ride on my Back.", 5, "Clearbeach58"},
    {"VoClearFireflyWendle5", 5, 0, 500, "Love is an Open Door~", 5, "Clearfirefly5"},
    {"VoClearFireflyWendle10", 5, 1, 501, "Fly like a Butterfly.", 5, "Clearfirefly10"},
    {"VoClearFireflyWendle17", 5, 2, 502, "Feel the Moon.", 5, "Clearfirefly17"},
    {"VoClearFireflyWendle21", 5, 3, 503, "Let's go on a Voyage!", 5, "Clearfirefly21"},
    {"VoClearFireflyWendle45", 5, 4, 504, "Dance at the Ballet!", 5, "Clearfirefly45"},
    {"VoClearFireflyWendle50", 5, 5, 505, "Merry Christmas!", 5, "Clearfirefly50"},
    {"VoClearTropicalWendle4", 6, 0, 600, "Home, Sweet Home", 5, "Cleartropical4"},
    {"VoClearTropicalWendle9", 6, 1, 601, "Let's go on a Picnic!", 5, "Cleartropical9"},
    {"VoClearTropicalWendle16", 6, 2, 602, "I'm scary, right?", 5, "Cleartropical16"},
    {"VoClearTropicalWendle27", 6, 3, 603, "A Little Fluffy Poodle", 5, "Cleartropical27"},
    {"VoClearTropicalWendle31", 6, 4, 604, "Cock-a-doodle-doo!", 5, "Cleartropical31"},
    {"VoClearTropicalWendle43", 6, 5, 605, "Believe in Yourself.", 5, "Cleartropical43"},
    {"VoClearTropicalWendle51", 6, 6, 606, "Hi! I'm Alpaca!", 5, "Cleartropical51"},
    {"VoClearTropicalWendle58", 6, 7, 607, "At First Sight", 5, "Cleartropical58"},
    {"VoClearMapleWendle11", 7, 0, 700, "Whose footprint it that?", 5, "Clearmaple11"},
    {"VoClearMapleWendle19", 7, 1, 701, "Grrrr.", 5, "Clearmaple19"},
    {"VoClearMapleWendle31", 7, 2, 702, "Honey Bee! Buzz~", 5, "Clearmaple31"},
    {"VoClearMapleWendle39", 7, 3, 703, "The Legendary Sword", 5, "Clearmaple39"},
    {"VoClearMapleWendle46", 7, 4, 704, "Yeah! It's meal time!", 5, "Clearmaple46"},
    {"VoClearMapleWendle55", 7, 5, 705, "Singing in the rain~", 5, "Clearmaple55"},
    {"VoClearWinterWendle13", 8, 0, 800, "Cheers!", 5, "Clearwinter13"},
    {"VoClearWinterWendle21", 8, 1, 801, "Let's go shopping!", 5, "Clearwinter21"},
    {"VoClearWinterWendle28", 8, 2, 802, "Chitty Chitty Bang Bang", 5, "Clearwinter28"},
    {"VoClearWinterWendle37", 8, 3, 803, "Abracadabra!", 5, "Clearwinter37"},
    {"VoClearWinterWendle52", 8, 4, 804, "Tick tock, tick tock", 5, "Clearwinter52"},
    {"VoClearWinterWendle55", 8, 5, 805, "I can see well at night!", 5, "Clearwinter55"},
    {"VoClearLotusWendle4", 9, 0, 900, "This is heaven!", 5, "Clearlotus4"},
    {"VoClearLotusWendle11", 9, 1, 901, "Break the darkness.", 5, "Clearlotus11"},
    {"VoClearLotusWendle22", 9, 2, 902, "Never lose hope.", 5, "Clearlotus22"},
    {"VoClearLotusWendle31", 9, 3, 903, "Look at my cool claws!", 5, "Clearlotus31"},
    {"VoClearLotusWendle37", 9, 4, 904, "Where is a crocodile\nbird?", 5, "Clearlotus37"},
    {"VoClearLotusWendle50", 9, 5, 905, "Say ''cheese!''", 5, "Clearlotus50"},
    {"VoClearMagicalWendle7", 10, 0, 1000, "Hushaby baby, go to\nsleep now.", 5, "Clearmagical7"},
    {"VoClearMagicalWendle13", 10, 1, 1001, "Would you marry me?", 5, "Clearmagical13"},
    {"VoClearMagicalWendle22", 10, 2, 1002, "Meat is always good!", 5, "Clearmagical22"},
    {"VoClearMagicalWendle39", 10, 3, 1003, "BOO!", 5, "Clearmagical39"},
    {"VoClearMagicalWendle45", 10, 4, 1004, "Little can often have\ngreat power.", 5, "Clearmagical45"},
    {"VoClearMagicalWendle51", 10, 5, 1005, "Meow~", 5, "Clearmagical51"},
};

using QuestCatalogueTest = CatalogueFixture;

TEST_F(QuestCatalogueTest, TheSeventyAchievementsInCatalogueOrderOverTheShippedData) {
    const auto& entries = QuestCatalogue::Entries();
    // Both sizes are asserted, not merely expected, because the loop below indexes the entries,
    // the children and the table with the same i.
    ASSERT_EQ(entries.size(), std::size(kCatalogue));
    ASSERT_EQ(questObject->transform()->childCount(), 70);
    std::set<std::string> titles, ids;
    std::set<int> questIndexes;
    int rewards = 0;
    for (int i = 0; i < 70; ++i) {
        const Expected& e = kCatalogue[i];
        // Adds the class name to every failure inside the loop, which would otherwise show only
        // the line and not the row.
        SCOPED_TRACE(e.className);
        EXPECT_EQ(entries[std::size_t(i)].className, e.className);
        engine::GameObject* child = questObject->transform()->GetChild(i)->gameObject();
        EXPECT_EQ(child->name(), e.className);
        auto* quest = child->GetComponent<RiZadezadQuest>();
        // Stops the test here, since every check that follows in the loop reads through this
        // pointer.
        ASSERT_NE(quest, nullptr);
        EXPECT_EQ(quest->FullTypeName(), e.className);
        EXPECT_EQ(quest->GroupIndex(), e.group);
        EXPECT_EQ(quest->Index(), e.index);
        // Checks the quest's own two numbers against the third column, which also catches a row
        // whose columns disagree.
        EXPECT_EQ(quest->GroupIndex() * 100 + quest->Index(), e.questIndex);
        EXPECT_EQ(quest->Title(), e.title);
        EXPECT_EQ(quest->RewardItemName(), "coin");
        EXPECT_EQ(quest->RewardCount(), e.reward);
        EXPECT_EQ(quest->ID(), e.id);
        EXPECT_EQ(quest->Key(), std::string("KW_QUEST_") + e.id);
        // The sets drop duplicates, so a size of 70 after the loop proves that no two quests share
        // a title, an ID or an index. A shared ID would make two quests overwrite each other's
        // stored state.
        titles.insert(quest->Title());
        ids.insert(quest->ID());
        questIndexes.insert(e.questIndex);
        rewards += quest->RewardCount();
    }
    EXPECT_EQ(titles.size(), 70u);
    EXPECT_EQ(ids.size(), 70u);
    EXPECT_EQ(questIndexes.size(), 70u);
    // The six general quests give 5 + 10 + 10 + 20 + 50 + 100 = 195 and the 64 level clears give
    // 64 * 5 = 320, together 515.
    EXPECT_EQ(rewards, 515);
    // The level in the text counts from 1, while the data is indexed from 0: level 17 is index 16.
    // The pack name is the display name from the loaded data.
    EXPECT_EQ(Quest("VoClearGreenWendle17")->Description(), "Clear level 17 in Green Meadow.");
    EXPECT_EQ(Quest("VoClearMagicalWendle51")->Description(), "Clear level 51 in Magic Forest.");
    EXPECT_EQ(Quest("Collect500Stars")->Description(), "Collect 500 stars.");
    EXPECT_EQ(Quest("ClaimCollection")->Description(), "Exchange collections to\na clothes.");

    // Switched on, all register in the order of the children, silently and tracking.
    questObject->SetActive(true);
    // Registration happens on enabling, so the list is read only after SetActive.
    const auto& quests = QuestManager::Quests();
    ASSERT_EQ(quests.size(), 70u);
    for (int i = 0; i < 70; ++i)
        EXPECT_EQ(quests[std::size_t(i)]->name(), kCatalogue[i].className);
    // The subscriptions account for every quest once: 64 level clears, 3 star totals and 3 single
    // actions make 70.
    EXPECT_EQ(VoClearPopupHandler::onClearedLevel.SubscriberCount(), 64);
    EXPECT_EQ(VoClearPopupHandler::onChangeTotalStarCount.SubscriberCount(), 3);
    EXPECT_EQ(VoUIController::onNoInputOverEightSeconds.SubscriberCount(), 1);
    EXPECT_EQ(VoCharacterSceneHandler::onPurchaseCloth.SubscriberCount(), 1);
    EXPECT_EQ(VoCollectionSceneHandler::onClaimReward.SubscriberCount(), 1);
    // Comparing with an empty list, instead of only testing for emptiness, prints the unexpected
    // messages on failure.
    EXPECT_EQ(problems, std::vector<std::string>{});
}

TEST_F(QuestCatalogueTest, WithoutPackNineItsSixQuestsWarnOnceEachAndStayUnregistered) {
    // Pack 9 is the last one, so pop_back removes just that pack and the others keep their
    // indexes. It has to go before the object is enabled, because that is when a quest looks for
    // its level.
    DataContainer::Data()->packages->pop_back();
    questObject->SetActive(true);

    // 70 less the six quests of the missing pack; the level-clear subscribers drop by the same
    // six, from 64 to 58.
    EXPECT_EQ(QuestManager::Quests().size(), 64u);
    EXPECT_EQ(VoClearPopupHandler::onClearedLevel.SubscriberCount(), 58);
    // Asserted because the first and the sixth message are read next. They name the pack's first
    // and last quest, so the warnings come in catalogue order.
    ASSERT_EQ(problems.size(), 6u);
    EXPECT_NE(problems[0].find("VoClearMagicalWendle7"), std::string::npos) << problems[0];
    EXPECT_NE(problems[5].find("VoClearMagicalWendle51"), std::string::npos) << problems[5];
    // The component still exists on its child object and can be asked, so its answers must work
    // without a level behind them.
    RiZadezadQuest* missing = Quest("VoClearMagicalWendle13");
    EXPECT_EQ(missing->Description(), "");
    EXPECT_FALSE(missing->IsAchieved());
    EXPECT_EQ(missing->GetProgress(), "0/1");
    // Neither the six unregistered quests nor the 64 tracking ones have written a state: tracking
    // is simply the absence of the key.
    EXPECT_EQ(engine::PreferenceStore::Instance().KeysWithPrefix("KW_QUEST_"), std::vector<std::string>{});
}

TEST_F(QuestCatalogueTest, AfterAReloadWithoutPackNineTheRegisteredQuestsOfThatPackAnswerNeutrally) {
    // Index 12 is level 13, the level of VoClearMagicalWendle13. Set before enabling, the count
    // makes that quest achieved at once, which gives the end of the test a state to find
    // unchanged.
    DataLevel(9, 12).record().clearCount = 1;
    questObject->SetActive(true);
    RiZadezadQuest* quest = Quest("VoClearMagicalWendle22");
    // The ID is read once while the pack is loaded, so the check after the reload compares with a
    // known good value.
    ASSERT_EQ(quest->ID(), "Clearmagical22");

    ASSERT_TRUE(DataContainer::Reload());
    // Unlike the test above, the quests are already registered and stay enabled while the pack
    // disappears beneath them.
    DataContainer::Data()->packages->pop_back();
    EXPECT_EQ(quest->Description(), "");
    EXPECT_FALSE(quest->IsAchieved());
    // ID and key must survive the loss of the pack, or the quest could no longer find its stored
    // state; only answers that need the level's data turn neutral.
    EXPECT_EQ(quest->ID(), "Clearmagical22");
    EXPECT_EQ(quest->Key(), "KW_QUEST_Clearmagical22");
    // A quest of a pack that is still there reads the reloaded data as usual.
    EXPECT_EQ(Quest("VoClearGreenWendle17")->Description(), "Clear level 17 in Green Meadow.");
    // Its level's clear is reported: nothing to read, nothing stored.
    auto cleared = Cleared(9, 21);
    // Index 21 is level 22, so the report matches this quest, and its handler runs although its
    // level can no longer be looked up.
    VoClearPopupHandler::onClearedLevel.Raise(*cleared);
    EXPECT_EQ(quest->State(), STATE::TRACKING);
    // The one achieved before the reload stays so.
    EXPECT_EQ(Quest("VoClearMagicalWendle13")->State(), STATE::ACHIEVED);
    // Losing the pack later unregisters nothing; only quests that lack their level when enabled
    // stay out of the list.
    EXPECT_EQ(QuestManager::Quests().size(), 70u);
}

} // namespace
