/*
 * Runs the CommonFunc helpers against a manual clock, the preference store, a loaded wallet and
 * real scene objects. The date tests set the clock and stored values first and then compare
 * answers, because the helpers read that state when they are called. CommonFunc and the wallet
 * keep static state, so the fixture resets both around each test. The scene tests build small
 * object trees and check which colours and colliders change and which stay as they were.
 */
#include "game_helpers/CommonFunc.h"

#include "data/Wallet.h"
#include "data/WalletInstance.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/text/WallClock.h"
#include "tests/data/DataFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using engine::Color;
using engine::DateTime;
using engine::DateTimeKind;
using engine::GameObject;

// Marked as local time, the kind these tests feed to the clock.
DateTime Local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return DateTime(year, month, day, hour, minute, second, DateTimeKind::Local);
}

class CommonFuncTest : public datatest::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        CommonFunc::Reset();
        Kelpwise::Wallet::ResetForTests();
    }
    void TearDown() override {
        // The instance is destroyed before the static wallet state is cleared. The clock is reset
        // too, so that a manual time set by one test does not reach the next.
        wallet.reset();
        Kelpwise::Wallet::ResetForTests();
        CommonFunc::Reset();
        engine::WallClock::Reset();
        DataTest::TearDown();
    }
    // A loaded wallet holding `starterPacks` of the starter pack.
    void UseWallet(int starterPacks) {
        // Drops the old instance before the new one is constructed. A plain assignment further
        // down would build the new wallet while the old one still exists.
        wallet.reset();
        engine::PreferenceStore::Instance().SetString(Kelpwise::WalletInstance::kKey,
                                                      R"([{"id":"coin","count":0},{"id":"starterpack","count":)" +
                                                          std::to_string(starterPacks) + "}]");
        wallet = std::make_unique<Kelpwise::WalletInstance>();
        // Load reads the stored text, so the counts have to be written before this point.
        ASSERT_TRUE(wallet->Load());
    }
    // The default shader offers a colour and the opaque one does not, which lets the tests cover
    // both outcomes of the colour lookup.
    static std::shared_ptr<engine::Material> ColouredMaterial(bool hasColor) {
        return std::make_shared<engine::Material>(
            engine::Shader::Find(hasColor ? engine::Shader::kDefaultName : engine::Shader::kOpaqueName));
    }

    std::unique_ptr<Kelpwise::WalletInstance> wallet;
};

TEST_F(CommonFuncTest, TodayFollowsMidnightButNeverMovesBackwards) {
    engine::ManualWallClock& clock = engine::WallClock::UseManual(Local(2025, 1, 31, 23, 59, 0));
    EXPECT_EQ(CommonFunc::Today(), DateTime(2025, 1, 31));
    // From 23:59 two minutes lead to 00:01 on the first of February, so the kept date has to move
    // on.
    clock.Advance(engine::TimeSpan(0, 2, 0));
    EXPECT_EQ(CommonFunc::Today(), DateTime(2025, 2, 1));

    clock.Set(Local(2025, 1, 31, 12, 0, 0)); // the device clock set back a day
    EXPECT_EQ(CommonFunc::Today(), DateTime(2025, 2, 1));
    clock.Set(Local(2025, 2, 2, 0, 0, 1)); // and passing the kept date again
    EXPECT_EQ(CommonFunc::Today(), DateTime(2025, 2, 2));
    // The clock stands at one second past midnight, yet the result carries the date alone.
    EXPECT_EQ(CommonFunc::Today().TimeOfDay(), engine::TimeSpan());
    EXPECT_EQ(CommonFunc::MahjongCalendar().GetDayOfWeek(CommonFunc::Today()), engine::DayOfWeek::Sunday);
    // 2024 is a leap year.
    EXPECT_EQ(CommonFunc::MahjongCalendar().GetDaysInMonth(2024, 2), 29);
}

TEST_F(CommonFuncTest, WeekendSaleByWeekdayAndHour) {
    // 2025-03-03 is a Monday.
    struct Case {
        DateTime now;
        bool on;
        const char* remain;
    };
    // The countdown runs to the coming Monday midnight whether or not the sale is on. On Tuesday
    // at 12:30:15 there are 144 hours from the start of that day, less 12:30:15, which gives
    // 131:29:45. Hours are not folded into days, so three digits can appear.
    const Case cases[] = {
        {Local(2025, 3, 3, 0, 0, 0), false, "168:00:00"},    // Monday midnight: a whole week to the next one
        {Local(2025, 3, 4, 12, 30, 15), false, "131:29:45"}, // Tuesday
        {Local(2025, 3, 6, 23, 59, 59), false, "72:00:01"},  // Thursday
        {Local(2025, 3, 7, 16, 59, 59), false, "55:00:01"},  // Friday before five
        {Local(2025, 3, 7, 17, 0, 0), true, "55:00:00"},     // Friday from five
        {Local(2025, 3, 8, 0, 0, 0), true, "48:00:00"},      // Saturday
        {Local(2025, 3, 9, 23, 59, 59), true, "00:00:01"},   // Sunday's last second
    };
    engine::ManualWallClock& clock = engine::WallClock::UseManual();
    for (const Case& c : cases) {
        // One clock is moved from case to case, and both answers are read at the same fixed
        // moment.
        clock.Set(c.now);
        EXPECT_EQ(CommonFunc::IsWeekendSaleOn(), c.on) << c.now.ToString("s");
        EXPECT_EQ(CommonFunc::GetWeekendSaleRemainTime(), std::string(c.remain)) << c.now.ToString("s");
    }
}

TEST_F(CommonFuncTest, StarterPackByWalletAndStoredEndDate) {
    struct Case {
        int bought;
        std::optional<std::string> expire; // the stored "StarterExpireDate", none when absent
        bool available;
        const char* remain;
    };
    // The offer needs a wallet without the pack and an end date strictly after now, while the
    // countdown looks at the date alone. From 5 March 12:00:00 to 9 March 13:02:03 is four days
    // and 1:02:03, thus 96 + 1 = 97 hours. An absent, unreadable or passed date counts as zero.
    const Case cases[] = {
        {0, std::nullopt, false, "00:00:00"},
        {0, "not a date", false, "00:00:00"},
        {0, "2025/03/05 10:00:00", false, "00:00:00"}, // passed
        {0, "2025/03/05 12:00:00", false, "00:00:00"}, // ends right now
        {0, "2025/03/05 12:00:01", true, "00:00:01"},
        {0, "2025/03/09 13:02:03", true, "97:02:03"},  // total hours past a day
        {1, "2025/03/09 13:02:03", false, "97:02:03"}, // bought: no offer, the countdown still reads the date
    };
    engine::WallClock::UseManual(Local(2025, 3, 5, 12, 0, 0));
    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    for (const Case& c : cases) {
        UseWallet(c.bought);
        // Removes the date of the case before, so that a case without one really finds the key
        // absent.
        prefs.DeleteKey(CommonFunc::kStarterExpireDateKey);
        if (c.expire)
            prefs.SetString(CommonFunc::kStarterExpireDateKey, *c.expire);
        EXPECT_EQ(CommonFunc::IsStarterPackAvailable(), c.available) << c.expire.value_or("(none)");
        EXPECT_EQ(CommonFunc::GetStarterPackRemainTime(), std::string(c.remain)) << c.expire.value_or("(none)");
    }
}

TEST_F(CommonFuncTest, SessionDateInTheGameRecord) {
    // The asset is written before the data container is asked for its game data, which the record
    // below belongs to.
    WriteAsset("Data.Root.bin", datatest::SmallRoot().Bytes());
    Data::GameData& game = *DataContainer::Data()->gameData;
    engine::WallClock::UseManual(Local(2025, 6, 10, 9, 30, 0));
    struct Case {
        std::string stored;
        bool first;
        std::string after; // lastPlayedTime after UpdateSessionDate
    };
    // A blank or earlier date means a first session, and the update then stores today. A date
    // equal to today or later is left as it is, so the stored date does not move backwards.
    const Case cases[] = {
        {"", true, "2025/06/10"},
        {"2025/06/09", true, "2025/06/10"},
        {"2025/06/10", false, "2025/06/10"},
        {"2025/06/12", false, "2025/06/12"}, // a day ahead of the clock stays
        {"yesterday", false, "yesterday"},   // unparsable: not a first session, unchanged
    };
    for (const Case& c : cases) {
        game.record().lastPlayedTime = c.stored;
        // Asked before the update, since the update stores today's date and would turn the answer
        // to false.
        EXPECT_EQ(CommonFunc::IsTodayFirstSession(), c.first) << c.stored;
        CommonFunc::UpdateSessionDate();
        EXPECT_EQ(game.record().lastPlayedTime, c.after) << c.stored;
    }
    // An older date is put back because the last case leaves a text that the update does not
    // replace. The search below then proves that the change also reached the saved record and not
    // just memory.
    game.record().lastPlayedTime = "2025/06/01";
    CommonFunc::UpdateSessionDate();
    EXPECT_NE(engine::PreferenceStore::Instance().GetString(game.key).find(R"("lastPlayedTime":"2025/06/10")"),
              std::string::npos);
}

TEST_F(CommonFuncTest, FindColoredObjectPrefersSpriteThenTextThenOwnMaterial) {
    GameObject* both = GameObject::Create("both");
    engine::Sprite* sprite = both->AddComponent<engine::Sprite>();
    both->AddComponent<engine::TextMesh>();
    GameObject* label = GameObject::Create("label");
    engine::TextMesh* text = label->AddComponent<engine::TextMesh>();
    GameObject* mesh = GameObject::Create("mesh");
    auto* meshRenderer = mesh->AddComponent<engine::MeshRenderer>();
    // Kept in a local so that the result can be told apart from the material the renderer was
    // given.
    const std::shared_ptr<engine::Material> shared = ColouredMaterial(true);
    meshRenderer->SetSharedMaterial(shared);
    GameObject* opaque = GameObject::Create("opaque");
    opaque->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(ColouredMaterial(false));
    GameObject* bare = GameObject::Create("bare");
    bare->AddComponent<engine::MeshRenderer>();

    EXPECT_EQ(CommonFunc::FindColoredObject(both), sprite);
    EXPECT_EQ(CommonFunc::FindColoredObject(label), text);
    engine::IColorTarget* material = CommonFunc::FindColoredObject(mesh);
    EXPECT_NE(material, nullptr);
    EXPECT_NE(material, shared.get()); // the renderer's own copy
    // Asking the renderer again yields the same copy, so a colour set through the returned target
    // is the one it draws with.
    EXPECT_EQ(material, meshRenderer->material().get());
    EXPECT_EQ(CommonFunc::FindColoredObject(opaque), nullptr);
    EXPECT_EQ(CommonFunc::FindColoredObject(bare), nullptr);
    EXPECT_EQ(CommonFunc::FindColoredObject(GameObject::Create("empty")), nullptr);
    EXPECT_EQ(CommonFunc::FindColoredObject(nullptr), nullptr);

    sprite->SetColor(Color(0.2f, 0.3f, 0.4f, 0.1f));
    CommonFunc::KillColorTween(both);
    // Alpha returns to 1 and the other channels stay, even though no tween is running here.
    EXPECT_EQ(sprite->GetColor(), Color(0.2f, 0.3f, 0.4f, 1.0f));
}

TEST_F(CommonFuncTest, ActivateBtnDimsDirectChildrenAndSwitchesColliders) {
    GameObject* button = GameObject::Create("button");
    engine::Sprite* face = button->AddComponent<engine::Sprite>();
    engine::BoxCollider* own = button->AddComponent<engine::BoxCollider>();
    GameObject* icon = GameObject::Create("icon", button->transform());
    engine::Sprite* iconSprite = icon->AddComponent<engine::Sprite>();
    iconSprite->SetColor(Color(1, 0, 0, 1));
    engine::BoxCollider* iconCollider = icon->AddComponent<engine::BoxCollider>();
    GameObject* caption = GameObject::Create("caption", button->transform());
    engine::TextMesh* captionText = caption->AddComponent<engine::TextMesh>();
    GameObject* glow = GameObject::Create("glow", button->transform());
    auto* glowRenderer = glow->AddComponent<engine::MeshRenderer>();
    glowRenderer->SetSharedMaterial(ColouredMaterial(true));
    // A grandchild of the button, there to show that the walk stops after one level.
    GameObject* deep = GameObject::Create("deep", icon->transform());
    engine::Sprite* deepSprite = deep->AddComponent<engine::Sprite>();
    engine::BoxCollider* deepCollider = deep->AddComponent<engine::BoxCollider>();
    // Starts inactive, because the call has to switch the button on even when it is only being
    // dimmed.
    button->SetActive(false);

    CommonFunc::ActivateBtn(button, false);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_FALSE(own->enabled());
    EXPECT_FALSE(iconCollider->enabled());
    // Dimming replaces alpha with 0.4 and leaves red, green and blue alone, so the later call can
    // restore full opacity without having remembered a colour.
    EXPECT_EQ(iconSprite->GetColor(), Color(1, 0, 0, 0.4f));
    EXPECT_EQ(captionText->GetColor(), Color(1, 1, 1, 0.4f));
    EXPECT_EQ(glowRenderer->material()->GetColor(), Color(1, 1, 1, 0.4f));
    EXPECT_EQ(glowRenderer->sharedMaterial()->GetColor(), Color(1, 1, 1, 0.4f)); // the own copy became the shared
    EXPECT_EQ(face->GetColor(), Color::white());                                 // the button's own colour stays
    EXPECT_EQ(deepSprite->GetColor(), Color::white());                           // only direct children
    EXPECT_TRUE(deepCollider->enabled());

    CommonFunc::ActivateBtn(button, true);
    EXPECT_TRUE(own->enabled());
    EXPECT_TRUE(iconCollider->enabled());
    EXPECT_EQ(iconSprite->GetColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(captionText->GetColor(), Color::white());
    CommonFunc::ActivateBtn(nullptr, true); // nothing
}

TEST_F(CommonFuncTest, CameraExtentsAndFixedAnswers) {
    ASSERT_TRUE(engine::Screen::SetSize(720, 1280));
    engine::Camera* camera = GameObject::Create("cam")->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(6.4f);
    const engine::Vector2 ext = CommonFunc::CamExtents(camera);
    // Half the height is the orthographic size, and half the width follows from the aspect: 6.4 *
    // 720 / 1280 = 3.6.
    EXPECT_FLOAT_EQ(ext.x, 3.6f);
    EXPECT_FLOAT_EQ(ext.y, 6.4f);
    EXPECT_EQ(CommonFunc::BannerHeightInWorld(camera), 0.0f);

    EXPECT_TRUE(CommonFunc::HasNextReward());
    EXPECT_FALSE(CommonFunc::IsSevenDayRewardExpired());
    // -1 is the answer until a size has been set, and the fixture's reset brings it back for each
    // test.
    EXPECT_EQ(CommonFunc::CurrentBoardSize(), -1);
    CommonFunc::SetCurrentBoardSize(3);
    EXPECT_EQ(CommonFunc::CurrentBoardSize(), 3);
}

} // namespace
