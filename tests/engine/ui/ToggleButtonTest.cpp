/*
 * Drives toggles and toggle groups with simulated taps and with their setters, then compares what
 * they show and report with expected values. Toggles made by the fixture append their new state to
 * the inherited trace, and the group's handler writes its selected index to the same trace, so one
 * comparison checks which reports came, in what order, and that no others did. The tests clear the
 * trace between stages to tell the reports of one action from those of the next.
 */
#include "UiFixture.h"

#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/Texture.h"
#include "engine/ui/ToggleButton.h"
#include "engine/ui/ToggleButtonGroup.h"

#include <memory>

namespace uitest {
namespace {

using engine::ToggleButton;
using engine::ToggleButtonGroup;

// A collection with the frames "on" and "off".
std::shared_ptr<const engine::SpriteCollection> OnOffFrames() {
    // Two 32 x 32 frames side by side fill the 64 x 32 texture: "on" keeps the default x, "off"
    // starts at 32.
    auto texture = std::make_shared<engine::Texture>(64, 32, engine::Color32(255, 255, 255, 255));
    std::vector<engine::SpriteFrame> frames(2);
    frames[0].name = "on";
    frames[0].width = 32;
    frames[0].height = 32;
    frames[1].name = "off";
    frames[1].x = 32;
    frames[1].width = 32;
    frames[1].height = 32;
    std::string error;
    auto atlas = engine::SpriteAtlas::Create("toggle", texture, frames, 100.0f, &error);
    // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and so
    // cannot be used in a function that returns one.
    EXPECT_NE(atlas, nullptr) << error;
    return std::make_shared<engine::SpriteCollection>("toggle", std::vector{atlas});
}

class ToggleTest : public UiTest {
protected:
    // A toggle at world (x, 0), recording "<name> on" / "<name> off" when it reports a change.
    ToggleButton* MakeToggle(const std::string& name, float x) {
        auto* toggle = MakeBox(name, {x, 0, 0}, {1, 1, 0})->AddComponent<ToggleButton>();
        // The name is captured by value since the handler outlives this call. The state is read
        // when the report arrives, so the trace holds what the toggle says at that moment.
        toggle->onToggle += engine::Delegate<ToggleButton*>::Bind(
            toggle, "record", [this, name](ToggleButton* t) { trace.push_back(name + (t->isOn() ? " on" : " off")); });
        return toggle;
    }
};

TEST_F(ToggleTest, ClickFlipsAndShowsTheStateCodeSetIsSilentUnlessAsked) {
    ToggleButton* toggle = MakeToggle("sound", 0);
    engine::GameObject* onMark = engine::GameObject::Create("onMark", toggle->transform());
    engine::GameObject* offMark = engine::GameObject::Create("offMark", toggle->transform());
    auto* face = toggle->gameObject()->AddComponent<engine::Sprite>();
    // The face gets its collection here; SetStateSprite below passes only frame names. It starts
    // on "on" while the toggle is off, so the first check also proves that the current state is
    // applied without waiting for a change.
    ASSERT_TRUE(face->SetSprite(OnOffFrames(), "on"));
    toggle->SetOnObject(onMark);
    toggle->SetOffObject(offMark);
    toggle->SetStateSprite(face, "on", "off");
    // Both marks go into the text, so a state with both active would read "onMarkoffMark/..." and
    // fail, as would one with neither.
    auto shown = [&] {
        return std::string(onMark->activeSelf() ? "onMark" : "") + (offMark->activeSelf() ? "offMark" : "") + "/" +
               face->spriteName();
    };
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(shown(), "offMark/off");

    TapAt(ScreenAt(0, 0));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(shown(), "onMark/on");
    TapAt(ScreenAt(0, 0));
    EXPECT_EQ(shown(), "offMark/off");
    EXPECT_EQ(trace, (Strings{"sound on", "sound off"}));

    trace.clear();
    // Without the second argument the state and the marks change but nothing is reported, which is
    // why "sound off" is the only entry expected below.
    toggle->SetIsOn(true);
    EXPECT_EQ(shown(), "onMark/on");
    toggle->SetIsOn(true, true); // no change, no report
    toggle->SetIsOn(false, true);
    EXPECT_EQ(trace, (Strings{"sound off"}));
}

TEST_F(ToggleTest, GroupSelectsTheClickedMemberAndReportsOnlyChanges) {
    auto* group = engine::GameObject::Create("tabs")->AddComponent<ToggleButtonGroup>();
    // Boxes one unit wide stand two units apart, so a tap at a member's centre hits that member
    // alone.
    std::vector<ToggleButton*> tabs{MakeToggle("t0", -2), MakeToggle("t1", 0), MakeToggle("t2", 2)};
    group->SetToggles(tabs);
    group->onChange += engine::Delegate<ToggleButtonGroup*>::Bind(group, "record", [this](ToggleButtonGroup* g) {
        trace.push_back("change " + std::to_string(g->selectedIndex()));
    });
    auto states = [&] {
        std::string s;
        for (ToggleButton* t : tabs) {
            s += t->isOn() ? '1' : '0';
        }
        return s;
    };
    EXPECT_EQ(group->selectedIndex(), -1);
    EXPECT_EQ(states(), "000");

    struct Step {
        int click;          // member tapped, or -1 for a code set
        int set;            // index set from code when click is -1
        int selected;       // selected index afterwards
        const char* states; // members on afterwards
        Strings events;
    };
    // The steps share one group and run in order, so each row starts from the selection the row
    // above left behind.
    const Step steps[] = {
        {1, 0, 1, "010", {"change 1"}}, {1, 0, 1, "010", {}}, // the selected member clicked again stays selected
        {2, 0, 2, "001", {"change 2"}}, {-1, 0, 0, "100", {"change 0"}},
        {-1, 0, 0, "100", {}},          {-1, 5, 0, "100", {}}, // out of range: an error, nothing changes
        {0, 0, 0, "100", {}},
    };
    for (const Step& step : steps) {
        trace.clear();
        if (step.click >= 0) {
            // Member 2 lies at world x = -2 + 2 * 2 = 2, which is screen x 560.
            TapAt(ScreenAt(-2.0f + 2.0f * static_cast<float>(step.click), 0));
        } else {
            group->SetSelectedIndex(step.set);
        }
        SCOPED_TRACE("click " + std::to_string(step.click) + " set " + std::to_string(step.set));
        EXPECT_EQ(group->selectedIndex(), step.selected);
        EXPECT_EQ(states(), step.states);
        EXPECT_EQ(trace, step.events); // members never report their own toggles
    }
    // Counted over the whole table: only the set to index 5 may log anything above Info level.
    EXPECT_EQ(errors.size(), 1u);

    trace.clear();
    group->SetSelectedIndex(2, false);
    EXPECT_EQ(states(), "001");
    EXPECT_TRUE(trace.empty());
}

// A toggle taken into a second group leaves the first, whose selection follows.
TEST_F(ToggleTest, ToggleBelongsToOneGroup) {
    auto* first = engine::GameObject::Create("first")->AddComponent<ToggleButtonGroup>();
    auto* second = engine::GameObject::Create("second")->AddComponent<ToggleButtonGroup>();
    ToggleButton* a = MakeToggle("a", -2);
    ToggleButton* b = MakeToggle("b", 0);
    first->SetToggles({a, b});
    // Selects b, at index 1. Once a has left, b moves to index 0 and the selection must follow the
    // toggle, as 1 would be past the end.
    first->SetSelectedIndex(1);
    second->SetToggles({a});
    EXPECT_EQ(first->toggleCount(), 1);
    EXPECT_EQ(first->GetToggle(0), b);
    EXPECT_EQ(first->selectedIndex(), 0);
    EXPECT_EQ(a->group(), second);
}

} // namespace
} // namespace uitest
