// The mission cell: texts and icons by kind, the styles, the check mark after its burst, the time warning with
// its alert rules, and the two ways of letting go of a mission.
#include "board_view/VoMissionItem.h"

#include <memory>
#include <string>
#include <vector>

#include "board_rules/VoMission.h"
#include "engine/core/Color32.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "tests/board_view/HudFixture.h"

namespace {

// The colour of the count while no warning runs. Tests compare against it exactly, after
// converting the text's colour to Color32.
constexpr engine::Color32 kResting{245, 255, 137, 255};

// Tests drive a cell through its mission: Init subscribes the cell, and UpdateMission or
// AddExtraTime then changes the text, the sound and the warning without a direct call to the cell.
class VoMissionItemTest : public hudtest::HudTest {
protected:
    VoMissionItem* PooledCell() {
        return VoKWPool::GetItem<VoMissionItem>(VoMissionItem::kPoolName, root->transform());
    }
    // A cell of a popup template without the state sprite.
    VoMissionItem* CellWithoutStateImage() {
        // Leaves stateImage and completeEffect unset, so Init has to cope with their absence. The
        // cell does not come from the pool, so tests let go of it with Unbind.
        engine::GameObject* object = engine::GameObject::Create("cell", root->transform());
        auto* item = object->AddComponent<VoMissionItem>();
        item->icon = engine::GameObject::Create("icon", object->transform())->AddComponent<engine::Sprite>();
        item->icon->SetSprite(engine::SpriteCollection::Get("atlases/hud"), "icon_mission_tile");
        item->goalText = engine::GameObject::Create("goalText", object->transform())->AddComponent<engine::TextMesh>();
        return item;
    }
    // The reference stays valid while more missions are added, because the vector moves the
    // pointers and not the missions.
    VoMission& Mission(VoMission::MType type, int amount) {
        missions.push_back(std::make_unique<VoMission>(type, amount));
        return *missions.back();
    }
    static bool Shown(const engine::Component* c) { return c->gameObject()->activeSelf(); }
    static engine::Color32 TextColor(const VoMissionItem* item) { return engine::Color32(item->goalText->color()); }
    static float TextScale(const VoMissionItem* item) { return item->goalText->transform()->localScale().x; }

    // Freed with the fixture, which gtest destroys after TearDown, so these missions are still
    // there while the world is taken down.
    std::vector<std::unique_ptr<VoMission>> missions;
};

TEST_F(VoMissionItemTest, TextAndIconFollowTheMissionKind) {
    struct Case {
        VoMission::MType type;
        // The text shows target minus done: 4 and 1 give "X3", while 120 and 115 leave 5 seconds,
        // "00:05".
        int target, done;
        const char* text;
        const char* frame;
        // The rotation is read back in the range 0 to 360, so 345 stands for a tilt of minus 15
        // degrees.
        float scale, rotation;
    };
    const Case cases[] = {
        {VoMission::MType::CLEAR, 12, 0, "X12", "icon_mission_tile", 0.4f, 345.0f},
        {VoMission::MType::GOLD, 4, 1, "X3", "icon_mission_gold", 0.4f, 345.0f},
        {VoMission::MType::BABYBIRD, 2, 0, "X2", "icon_mission_babybird", 0.5f, 0.0f},
        {VoMission::MType::TIME, 85, 0, "01:25", "icon_game_time", 1.0f, 0.0f},
        {VoMission::MType::TIME, 600, 0, "10:00", "icon_game_time", 1.0f, 0.0f},
        {VoMission::MType::TIME, 120, 115, "00:05", "icon_game_time", 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        VoMissionItem* cell = PooledCell();
        VoMission& mission = Mission(c.type, c.target);
        // Written directly, before Init, so no update is raised and Init itself must work out the
        // first text from the amounts.
        mission.currentAmount = c.done;
        cell->Init(&mission, VoMissionItem::ItemType::OVERLAY);
        EXPECT_EQ(cell->goalText->text(), c.text);
        EXPECT_TRUE(Shown(cell->goalText.Get()));
        EXPECT_FALSE(Shown(cell->stateImage.Get()));
        EXPECT_EQ(cell->icon->spriteName(), c.frame);
        EXPECT_FLOAT_EQ(cell->icon->transform()->localScale().x, c.scale) << c.frame;
        EXPECT_NEAR(cell->icon->transform()->localEulerAngles().z, c.rotation, 0.01f) << c.frame;
        EXPECT_EQ(cell->Type(), c.type);
        EXPECT_EQ(TextColor(cell), kResting);
        // The count follows every change of the mission.
        mission.UpdateMission(1);
        EXPECT_NE(cell->goalText->text(), c.text) << c.text;
        // Ends the subscription before the next case takes its own cell; the mission itself lives
        // on in the fixture.
        cell->Abandon();
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VoMissionItemTest, FailStyleShowsTheCrossInPlaceOfTheCount) {
    struct Case {
        bool withStateImage;
        VoMissionItem::ItemType style;
        // Also gives the expected state of the cross, which is shown exactly when the text is
        // hidden.
        bool textShown;
    };
    for (const Case c :
         {Case{true, VoMissionItem::ItemType::FAIL, false}, Case{false, VoMissionItem::ItemType::FAIL, false},
          Case{true, VoMissionItem::ItemType::READY, true}, Case{false, VoMissionItem::ItemType::READY, true}}) {
        for (const auto type :
             {VoMission::MType::CLEAR, VoMission::MType::TIME, VoMission::MType::GOLD, VoMission::MType::BABYBIRD}) {
            // Both templates run through the same styles and kinds, so a missing state sprite must
            // not alter what happens to the text.
            VoMissionItem* cell = c.withStateImage ? PooledCell() : CellWithoutStateImage();
            cell->Init(&Mission(type, 8), c.style);
            EXPECT_EQ(Shown(cell->goalText.Get()), c.textShown);
            EXPECT_FALSE(cell->icon->spriteName().empty());
            // Without this guard the checks would dereference the sprite that the hand-built cell
            // lacks.
            if (c.withStateImage) {
                EXPECT_EQ(Shown(cell->stateImage.Get()), !c.textShown);
                if (!c.textShown) {
                    EXPECT_EQ(cell->stateImage->spriteName(), "icon_mission_failed");
                }
            }
            // Unbind suits both sorts of cell, since half of them were not taken from the pool.
            cell->Unbind();
        }
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VoMissionItemTest, CompletedMissionShowsTheCheckMarkAfterItsBurst) {
    VoMissionItem* cell = PooledCell();
    VoMission& mission = Mission(VoMission::MType::CLEAR, 4);
    cell->Init(&mission, VoMissionItem::ItemType::OVERLAY);
    // Half of the four: the count drops to "X2" with no completion sound. The second update of 2
    // reaches the target.
    mission.UpdateMission(2);
    EXPECT_EQ(cell->goalText->text(), "X2");
    EXPECT_FALSE(Played("goal_complete"));

    mission.UpdateMission(2);
    // Sound, hidden count and burst come within the update call itself. The check mark has its
    // frame chosen already but stays hidden for now.
    EXPECT_TRUE(Played("goal_complete"));
    EXPECT_FALSE(Shown(cell->goalText.Get()));
    EXPECT_EQ(cell->stateImage->spriteName(), "icon_mission_checked");
    EXPECT_FALSE(Shown(cell->stateImage.Get()));
    EXPECT_TRUE(cell->completeEffect->isPlaying());
    // The mark is still hidden after 10 frames (about 0.17 s) and shown after 14 (about 0.23 s),
    // so the test allows the delay to fall anywhere between.
    Frames(10, 1.0 / 60.0);
    EXPECT_FALSE(Shown(cell->stateImage.Get()));
    Frames(4, 1.0 / 60.0);
    EXPECT_TRUE(Shown(cell->stateImage.Get()));
}

TEST_F(VoMissionItemTest, TimeWarningAlertsOnceBelowTenSecondsAndAgainAfterExtraTime) {
    VoMissionItem* cell = PooledCell();
    VoMission& mission = Mission(VoMission::MType::TIME, 13);
    cell->Init(&mission, VoMissionItem::ItemType::OVERLAY);
    struct Step {
        // A negative value means that many seconds pass in a single update.
        int addTime;  // seconds added (extra time) instead of a second passing, when not 0
        int remain;   // seconds left after the step
        bool alert;   // "time_alert" plays
        bool warning; // the warning is on
    };
    // Starting from 13, three single seconds reach 10 and set off the alert. At 9 the warning is
    // already on, so it stays silent. Adding 30 gives 39 and ends the warning, which lets the drop
    // from 38 to 10 alert again.
    const Step steps[] = {
        {0, 12, false, false},
        {0, 11, false, false},
        {0, 10, true, true},
        {0, 9, false, true},
        {30, 39, false, false},
        {0, 38, false, false},
        // 28 seconds pass at once, to 10: a new warning with its alert.
        {-28, 10, true, true},
        {0, 9, false, true},
    };
    for (const Step& s : steps) {
        if (s.addTime > 0)
            mission.AddExtraTime(s.addTime);
        else
            mission.UpdateMission(s.addTime < 0 ? -s.addTime : 1);
        EXPECT_EQ(mission.GetRemainAmount(), s.remain);
        // The table expects true at 10 and false at 9, so Played has to report just the sounds
        // since it was last asked.
        EXPECT_EQ(Played("time_alert"), s.alert) << s.remain;
        EXPECT_EQ(cell->onWarning, s.warning) << s.remain;
        if (s.warning) {
            // No frame runs inside this loop, so the colour must change in the update itself. The
            // exact shade is left open.
            EXPECT_NE(TextColor(cell), kResting) << s.remain;
        } else {
            // Leaving the warning must restore colour and scale at once, again without a frame
            // passing.
            EXPECT_EQ(TextColor(cell), kResting) << s.remain;
            EXPECT_FLOAT_EQ(TextScale(cell), 1.0f) << s.remain;
        }
    }
    // A pause ends the look; after it, extra time that leaves 10 s or less raises the count and sets the warning
    // without an alert.
    Frames(10, 1.0 / 60.0);
    // The frames before this give the effect time to move colour and scale, so the checks below
    // test a real reset.
    cell->PauseTimeWarningEffect();
    EXPECT_FALSE(cell->onWarning);
    EXPECT_FLOAT_EQ(TextScale(cell), 1.0f);
    EXPECT_EQ(TextColor(cell), kResting);
    // From 9 to 10 seconds: low enough for the warning, but not below the previous reading, so no
    // alert.
    mission.AddExtraTime(1);
    EXPECT_EQ(cell->goalText->text(), "00:10");
    EXPECT_FALSE(Played("time_alert"));
    EXPECT_TRUE(cell->onWarning);
    // The time runs out: FAILED ends the warning.
    mission.UpdateMission(10);
    // The last 10 seconds pass at once. At zero the warning must be off, although the time left is
    // under its limit.
    EXPECT_EQ(mission.State(), VoMission::MState::FAILED);
    EXPECT_FALSE(cell->onWarning);
    EXPECT_EQ(cell->goalText->text(), "00:00");
}

TEST_F(VoMissionItemTest, NewCellWithLittleTimeLeftWarnsWithoutAnAlert) {
    VoMissionItem* cell = PooledCell();
    VoMission& mission = Mission(VoMission::MType::TIME, 8);
    cell->Init(&mission, VoMissionItem::ItemType::OVERLAY);
    // From 8 to 7. This is the cell's first update, with no higher reading before it, so the
    // warning starts silently.
    mission.UpdateMission(1);
    EXPECT_FALSE(Played("time_alert"));
    EXPECT_TRUE(cell->onWarning);
    mission.UpdateMission(1);
    EXPECT_FALSE(Played("time_alert"));
    // Init ends the warning; prevRemain stays, so the next update below it alerts.
    cell->Init(&mission, VoMissionItem::ItemType::OVERLAY);
    EXPECT_FALSE(cell->onWarning);
    // From 6 to 5: the warning is off again and 5 is below the remembered 6, so this time the
    // alert plays.
    mission.UpdateMission(1);
    EXPECT_TRUE(Played("time_alert"));
    // A pause on a cell of another kind changes nothing.
    VoMissionItem* other = PooledCell();
    other->Init(&Mission(VoMission::MType::GOLD, 2), VoMissionItem::ItemType::OVERLAY);
    // Starting the effect sets onWarning on a gold mission too, while the pause acts on time
    // missions alone, so the flag stays set.
    other->PlayTimeWarningEffect();
    other->PauseTimeWarningEffect();
    EXPECT_TRUE(other->onWarning);
}

TEST_F(VoMissionItemTest, UnbindKeepsTheCellAndAbandonHandsItBack) {
    VoMission& first = Mission(VoMission::MType::TIME, 90);
    VoMission& second = Mission(VoMission::MType::TIME, 60);
    VoMissionItem* fixed = PooledCell();
    fixed->Init(&first, VoMissionItem::ItemType::OVERLAY);
    // A second Init follows only the new mission.
    fixed->Init(&second, VoMissionItem::ItemType::OVERLAY);
    // Init has to drop the old subscription first; otherwise both missions would write to the same
    // text.
    EXPECT_FALSE(first.onUpdateMission.HasSubscribers());
    first.UpdateMission(5);
    // The first mission now has 85 seconds left, but the text still shows the 60 of the second.
    EXPECT_EQ(fixed->goalText->text(), "01:00");

    fixed->Unbind();
    EXPECT_FALSE(second.onUpdateMission.HasSubscribers());
    EXPECT_EQ(fixed->mission, nullptr);
    EXPECT_TRUE(fixed->gameObject()->activeSelf());
    // Still occupied, so the cell stays with its holder, who can call Init on it again. Abandon,
    // below, also switches the cell off and marks it for the pool.
    EXPECT_EQ(fixed->State, RECYCLE_STATE::OCCUPIED);

    VoMissionItem* pooled = PooledCell();
    pooled->Init(&first, VoMissionItem::ItemType::OVERLAY);
    pooled->Abandon();
    EXPECT_FALSE(first.onUpdateMission.HasSubscribers());
    EXPECT_FALSE(pooled->gameObject()->activeSelf());
    EXPECT_EQ(pooled->State, RECYCLE_STATE::ABANDONED);
    // A destroyed cell that was never let go is not called.
    VoMissionItem* lost = PooledCell();
    lost->Init(&second, VoMissionItem::ItemType::OVERLAY);
    // Destroyed while still subscribed. The engine step lets the destruction take effect before
    // the mission raises its next update.
    engine::Destroy(lost->gameObject());
    engine::Engine::Step();
    // The fixed cell was unbound from this mission above, so the destroyed cell is the one
    // subscriber this update could wrongly reach.
    second.UpdateMission(1);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VoMissionItemTest, CellOutlivesItsMission) {
    // The rules object of a level, with its missions, goes before the board lets go of the cells at the next
    // set-up; neither way of letting go may touch the destroyed mission.
    for (const bool abandon : {false, true}) {
        VoMissionItem* cell = PooledCell();
        // Owned here and not by the fixture's list, so the test can destroy it while the cell is
        // still bound.
        auto mission = std::make_unique<VoMission>(VoMission::MType::TIME, 30);
        cell->Init(mission.get(), VoMissionItem::ItemType::OVERLAY);
        mission.reset();
        // With the mission gone the cell reports CLEAR instead of TIME. The pause below therefore
        // has no time mission to act on and must pass quietly.
        EXPECT_EQ(cell->Type(), VoMission::MType::CLEAR);
        cell->PauseTimeWarningEffect();
        if (abandon) {
            cell->Abandon();
            EXPECT_EQ(cell->State, RECYCLE_STATE::ABANDONED);
        } else {
            cell->Unbind();
            EXPECT_EQ(cell->mission, nullptr);
        }
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VoMissionItemTest, FixedTimeCellIsBuiltWithEveryPart) {
    VoMissionItem* cell = BuildTimeMissionItem(root->transform());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->gameObject()->name(), "timeMissionRoot");
    // Checked before Init, so a part missing from the builder shows up here and not as a wrong
    // text or icon later.
    EXPECT_TRUE(cell->icon && cell->goalText && cell->stateImage && cell->completeEffect);
    // 125 seconds are 2 minutes and 5 seconds, which also checks the zero padding in "02:05".
    VoMission& mission = Mission(VoMission::MType::TIME, 125);
    cell->Init(&mission, VoMissionItem::ItemType::OVERLAY);
    EXPECT_EQ(cell->goalText->text(), "02:05");
    EXPECT_EQ(cell->icon->spriteName(), "icon_game_time");
    EXPECT_TRUE(problems.empty()) << problems.front();
}

} // namespace
