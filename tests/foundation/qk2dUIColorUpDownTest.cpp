/*
 * Drives qk2dUIColorUpDown over a small button tree and checks which sprites and texts it records,
 * with which colours, and which of them it paints. The parts carry colours that differ from
 * upColor, so a recorded or painted colour reveals where it came from. A call that collects parts
 * appends to the record lists without clearing them, which is why the expected sizes depend on how
 * many such calls a test makes. Press and release are observed through the log lines that the base
 * fixture captures.
 */
#include "foundation/qk2dUIColorUpDown.h"

#include "FoundationFixture.h"
#include "engine/core/GameObject.h"
#include "foundation/ZendaDebuger.h"

using engine::Color;
using engine::GameObject;

namespace {

class qk2dUIColorUpDownTest : public foundationtest::FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        // The log switch is static and one test turns it off, so it is restored before and after
        // each test.
        ZendaDebuger::Debuger::Reset();
        // button (sprite, text) > label (text, gradient) > icon (sprite, inactive)
        button = GameObject::Create("button");
        buttonSprite = button->AddComponent<engine::Sprite>();
        buttonSprite->SetColor(Color::gray());
        buttonText = button->AddComponent<engine::TextMesh>();
        auto* label = GameObject::Create("label", button->transform());
        labelText = label->AddComponent<engine::TextMesh>();
        labelText->SetColor(Color::green());
        labelText->SetColor2(Color::blue());
        labelText->SetUseGradient(true);
        auto* icon = GameObject::Create("icon", label->transform());
        iconSprite = icon->AddComponent<engine::Sprite>();
        iconSprite->SetColor(Color::red());
        // Inactive on purpose: collecting the descendants has to reach parts that are switched off
        // as well.
        icon->SetActive(false);
        colors = button->AddComponent<qk2dUIColorUpDown>();
        colors->upColor = Color(0.2f, 0.4f, 0.6f, 1.0f);
    }
    void TearDown() override {
        ZendaDebuger::Debuger::Reset();
        FoundationTest::TearDown();
    }
    GameObject* button = nullptr;
    engine::Sprite* buttonSprite = nullptr;
    engine::TextMesh* buttonText = nullptr;
    engine::TextMesh* labelText = nullptr;
    engine::Sprite* iconSprite = nullptr;
    qk2dUIColorUpDown* colors = nullptr;
};

} // namespace

TEST_F(qk2dUIColorUpDownTest, StartRecordsTheTargetsOwnPartsInTheUpColourWithoutPaintingThem) {
    // The step lets the component start; nothing else in this test makes it collect its parts.
    engine::Engine::Step();
    EXPECT_EQ(colors->target(), button);
    ASSERT_EQ(colors->qk2dSprites().size(), 1u);
    EXPECT_EQ(colors->qk2dSprites()[0].qk2dSprite.Get(), buttonSprite);
    EXPECT_EQ(colors->qk2dSprites()[0].upColor, colors->upColor);
    ASSERT_EQ(colors->qk2dTextMeshs().size(), 1u);
    // The record already holds upColor while the sprite keeps its gray, so recording and painting
    // are separate steps.
    EXPECT_EQ(buttonSprite->color(), Color::gray());
}

TEST_F(qk2dUIColorUpDownTest, DescendantsKeepTheirOwnColoursAndEachCallAddsRecords) {
    colors->isChildTween = true;
    // No engine step has run, so the records come from these two calls alone: two sprites and two
    // texts per call, four of each in the end.
    colors->OnChangeTheme();
    colors->SetColor(false);
    ASSERT_EQ(colors->qk2dSprites().size(), 4u) << "the button's and the inactive icon's sprite, twice";
    // The target's own part comes first in each round, then those of its descendants, so index 1
    // is the icon.
    EXPECT_EQ(colors->qk2dSprites()[1].qk2dSprite.Get(), iconSprite);
    EXPECT_EQ(colors->qk2dSprites()[1].upColor, Color::red());
    ASSERT_EQ(colors->qk2dTextMeshs().size(), 4u);
    EXPECT_EQ(colors->qk2dTextMeshs()[1].upColor, Color::green());
    EXPECT_EQ(colors->qk2dTextMeshs()[1].upBottomColor, Color::blue());
    EXPECT_EQ(colors->qk2dTextMeshs()[0].upBottomColor, Color::white()) << "no gradient, no second colour";
    // The theme change painted the target's own parts only.
    EXPECT_EQ(buttonSprite->color(), colors->upColor);
    EXPECT_EQ(buttonText->color(), colors->upColor);
    EXPECT_EQ(iconSprite->color(), Color::red());
    EXPECT_EQ(labelText->color(), Color::green());
}

TEST_F(qk2dUIColorUpDownTest, TheButtonSpriteNamesTheTarget) {
    colors->buttonSprite = iconSprite;
    colors->SetColor(true);
    EXPECT_EQ(colors->target(), iconSprite->gameObject());
    ASSERT_EQ(colors->qk2dSprites().size(), 1u);
    EXPECT_EQ(iconSprite->color(), colors->upColor);
    // The icon has no text, and the button's text is no longer looked at once buttonSprite points
    // elsewhere.
    EXPECT_TRUE(colors->qk2dTextMeshs().empty());
}

TEST_F(qk2dUIColorUpDownTest, PressAndReleaseAreLoggedWhileTheDebugLogIsOnAndUntilDisabled) {
    // The fixture adds no TapItem itself; it comes with the component, and its events are already
    // subscribed before a first engine step.
    auto* item = button->GetComponent<engine::TapItem>();
    ASSERT_NE(item, nullptr);
    item->onPress.Raise(item);
    item->onRelease.Raise(item);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].second, "TavenorTog\uFF1Aqk2dUIColorUpDown::::::::::::::: OnDown");
    EXPECT_EQ(lines[1].second, "TavenorTog\uFF1Aqk2dUIColorUpDown::::::::::::::: OnUp");

    ZendaDebuger::Debuger::m_EnableLog = false;
    item->onPress.Raise(item);
    EXPECT_EQ(lines.size(), 2u);

    // Logging goes back on first, so that the silence below can come only from the dropped
    // subscription.
    ZendaDebuger::Debuger::m_EnableLog = true;
    colors->SetEnabled(false);
    item->onPress.Raise(item);
    EXPECT_EQ(lines.size(), 2u);
    colors->SetEnabled(true);
    item->onRelease.Raise(item);
    EXPECT_EQ(lines.size(), 3u) << "subscribed once again, not twice";
}
