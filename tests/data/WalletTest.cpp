/*
 * Checks the wallet that counts the player's items, from loading through changes to saving. A host
 * component wakes on a game object and loads the list stored under wallet_info; the static Wallet
 * calls then work on whichever wallet is current. A change updates the count, writes the whole
 * list and tells the subscribers. The tests follow all three by the stored text, the recorded
 * callbacks and the log. The wallet, engine, log and preferences are shared by the process, so
 * they are reset around each test and, in tables of cases, around each row.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "data/Wallet.h"
#include "data/WalletInstance.h"
#include "data/ZodudAvudContext.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "foundation/AppConfig.h"
#include "foundation/ZendaDebuger.h"

namespace {

using Kelpwise::Wallet;
using Kelpwise::WalletItem;

// The six default items in their fixed order, as the list is written when all counts are zero.
constexpr const char* kFirstText = R"([{"id":"coin","count":0},{"id":"hint","count":0},{"id":"shuffle","count":0},)"
                                   R"({"id":"bomb","count":0},{"id":"timer","count":0},{"id":"heart","count":0}])";

class WalletTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared by hand because Restart runs SetUp again on the same fixture object.
        infos.clear();
        errors.clear();
        changes.clear();
        engine::Engine::Reset();
        engine::PreferenceStore::ResetInstance();
        Wallet::ResetForTests();
        engine::Log::SetEchoToStderr(false);
        engine::Log::Subscribe([this](engine::LogLevel level, std::string_view text) {
            if (level >= engine::LogLevel::Warning)
                errors.emplace_back(text);
            else
                infos.emplace_back(text);
        });
        // Subscribed after the wallet's reset, so it belongs to the fresh state. It records the
        // reported delta, which can differ from the real change in the count.
        Wallet::itemChangedCallback += engine::Delegate<const WalletItem&, int>::Static(
            "record", [this](const WalletItem& item, int delta) { changes.emplace_back(item.id, delta); });
    }
    void TearDown() override {
        // The engine goes first, so the host object is gone before the wallet and the store it
        // works with.
        engine::Engine::Reset();
        Wallet::ResetForTests();
        engine::PreferenceStore::ResetInstance();
        engine::Log::Reset();
        AppConfig::Reset();
        ZendaDebuger::Debuger::Reset();
    }

    // A clean slate inside one test, for tables of cases.
    void Restart() {
        TearDown();
        SetUp();
    }

    static engine::PreferenceStore& Store() { return engine::PreferenceStore::Instance(); }
    // The marker tells a key that was never written from one that holds an empty text.
    static std::string Stored() { return Store().GetString("wallet_info", "<absent>"); }

    // The host of the game, woken on a fresh object.
    ZodudAvudContext* StartHost(const char* storedText = nullptr) {
        if (storedText != nullptr) {
            Store().SetString("wallet_info", storedText);
            Store().Save();
        }
        return engine::GameObject::Create("WalletHost")->AddComponent<ZodudAvudContext>();
    }

    std::vector<std::string> infos;
    std::vector<std::string> errors;
    std::vector<std::pair<std::string, int>> changes;
};

TEST_F(WalletTest, FirstStartHoldsTheSixItemsAndWritesThemOnTheFirstChange) {
    StartHost();
    EXPECT_TRUE(Wallet::IsValid());
    EXPECT_EQ(Wallet::GetItemCount("coin"), 0);
    // Loading the defaults does not write them; the key appears only with the first change.
    EXPECT_EQ(Stored(), "<absent>");
    EXPECT_EQ(infos, (std::vector<std::string>{"TavenorTog\uFF1A读取 "}));

    Wallet::Gain("coin", 50, "game");
    EXPECT_EQ(Stored(), R"([{"id":"coin","count":50},{"id":"hint","count":0},{"id":"shuffle","count":0},)"
                        R"({"id":"bomb","count":0},{"id":"timer","count":0},{"id":"heart","count":0}])");
    // The change is already saved and not just held in memory, without a call to Save.
    EXPECT_FALSE(Store().HasUnsavedChanges());
    EXPECT_EQ(changes, (std::vector<std::pair<std::string, int>>{{"coin", 50}}));
    EXPECT_EQ(infos.back(), "TavenorTog\uFF1A保存 " + Stored());

    EXPECT_TRUE(Wallet::Use("coin", 50));
    EXPECT_TRUE(Wallet::Save());
    EXPECT_EQ(Stored(), kFirstText);
    EXPECT_TRUE(errors.empty());
}

// Gain may take a count below zero (7 - 10 = -3), but Use stops at 0 (2 - 5 gives 0) while still
// reporting the asked -5. A negative amount reverses Use: 4 with -3 becomes 7. Sums stop at the
// int limits, and so does negation: using INT_MIN reports INT_MAX, as its true negative does not
// fit. From -4, using INT_MAX ends at 0.
TEST_F(WalletTest, GainAndUseChangeTheCountReportTheAskedDeltaAndSaturate) {
    const struct {
        int start;
        bool gain;
        int amount;
        int count;
        int delta;
    } cases[] = {
        {2, true, 3, 5, 3},
        {7, true, -10, -3, -10},
        {2, false, 5, 0, -5},
        {9, false, 4, 5, -4},
        {4, false, -3, 7, 3},
        {INT_MAX - 1, true, 5, INT_MAX, 5},
        {INT_MIN + 1, true, -5, INT_MIN, -5},
        {5, false, INT_MIN, INT_MAX, INT_MAX},
        {-4, false, INT_MAX, 0, -INT_MAX},
    };
    for (const auto& c : cases) {
        // Drops the wallet, text and records of the previous row; otherwise changes would add up.
        Restart();
        const std::string text = R"([{"id":"hint","count":)" + std::to_string(c.start) + "}]";
        StartHost(text.c_str());
        if (c.gain)
            Wallet::Gain("hint", c.amount);
        else
            EXPECT_TRUE(Wallet::Use("hint", c.amount));
        EXPECT_EQ(Wallet::GetItemCount("hint"), c.count) << text << " " << c.amount;
        EXPECT_EQ(Stored(), R"([{"id":"hint","count":)" + std::to_string(c.count) + "}]");
        EXPECT_EQ(changes, (std::vector<std::pair<std::string, int>>{{"hint", c.delta}})) << text << " " << c.amount;
    }
}

TEST_F(WalletTest, UnknownIdsChangeNothingAndAStoredListKeepsItsIds) {
    // A stored list is taken as it is: missing default items are not added, and "Hint" is a
    // different id from "hint".
    const char* withoutHeart = R"([{"id":"coin","count":4},{"id":"Hint","count":1}])";
    StartHost(withoutHeart);
    Wallet::Gain("heart", 1);
    EXPECT_FALSE(Wallet::Use("hint", 1));
    EXPECT_EQ(Wallet::GetItemCount("heart"), 0);
    EXPECT_EQ(Wallet::GetItemCount("Hint"), 1);
    EXPECT_EQ(Stored(), withoutHeart);
    EXPECT_FALSE(Store().HasUnsavedChanges());
    EXPECT_TRUE(changes.empty());
    // Only the two attempted changes are reported. Asking for the count of an unknown id quietly
    // gives 0.
    EXPECT_EQ(errors, (std::vector<std::string>{"wallet.Gain id is null:heart", "wallet.Use id is null:hint"}));
}

TEST_F(WalletTest, WithoutACurrentOrLoadedWalletNothingChanges) {
    EXPECT_FALSE(Wallet::IsValid());
    EXPECT_EQ(Wallet::GetItemCount("coin"), 0);
    Wallet::Gain("coin", 1);
    EXPECT_FALSE(Wallet::Use("coin", 1));
    EXPECT_FALSE(Wallet::Save());
    EXPECT_EQ(errors, std::vector<std::string>(4, "Wallet.current is null"));
    EXPECT_EQ(Stored(), "<absent>");

    errors.clear();
    {
        // Becomes current just by being constructed, but holds no list yet. Gain therefore reports
        // both the unloaded wallet and an id it cannot find.
        Kelpwise::WalletInstance unloaded;
        EXPECT_EQ(Wallet::current(), &unloaded);
        EXPECT_FALSE(Wallet::IsValid());
        EXPECT_EQ(Wallet::GetItemCount("coin"), 0);
        Wallet::Gain("coin", 1);
        EXPECT_EQ(errors, (std::vector<std::string>{"Accessing Unloaded Wallet", "Accessing Unloaded Wallet",
                                                    "Accessing Unloaded Wallet", "wallet.Gain id is null:coin"}));
    }
    EXPECT_FALSE(Wallet::IsValid()); // a destroyed wallet is no longer current
}

TEST_F(WalletTest, AnUnreadableStoredListIsKeptAsideAndTheDefaultsAreUsed) {
    // Besides broken JSON this covers valid JSON of the wrong shape: a single object, numbers
    // instead of items, null, an item without an id, and a good list followed by a stray
    // character. The last is refused whole; its coin is not rescued.
    for (const char* text : {"not json", R"({"id":"coin","count":1})", "[1,2]", "null", R"([{"count":3}])",
                             R"([{"id":"coin","count":1}]x)"}) {
        Restart();
        StartHost(text);
        // The old text is copied aside and saved during start, before a later save replaces
        // wallet_info with the defaults.
        EXPECT_EQ(Store().GetString("wallet_info.corrupt"), text);
        EXPECT_FALSE(Store().HasUnsavedChanges());
        ASSERT_EQ(errors.size(), 1u) << text;
        EXPECT_EQ(errors[0], "The stored wallet_info is not a list of wallet items; kept under wallet_info.corrupt, "
                             "starting from the default items");
        EXPECT_TRUE(Wallet::Save());
        EXPECT_EQ(Stored(), kFirstText) << text;
    }
}

TEST_F(WalletTest, TheHostSavesOnPauseAndQuitButNotOnResume) {
    StartHost(R"([{"id":"coin","count":8}])");
    // Deletes the key before acting, so finding it again proves that this very action saved the
    // wallet, and the second check proves that the save was flushed.
    const auto saveIsWritten = [](auto act) {
        Store().DeleteKey("wallet_info");
        act();
        return Store().HasKey("wallet_info") && !Store().HasUnsavedChanges();
    };
    EXPECT_TRUE(saveIsWritten([] { engine::Application::SetPaused(true); }));
    // Runs after the pause, so it is a real change of state. The key stays deleted here, and the
    // quit that follows must write it again.
    EXPECT_FALSE(saveIsWritten([] { engine::Application::SetPaused(false); }));
    EXPECT_TRUE(saveIsWritten([] { engine::Application::Quit(); }));
    EXPECT_EQ(Stored(), R"([{"id":"coin","count":8}])");
}

} // namespace
