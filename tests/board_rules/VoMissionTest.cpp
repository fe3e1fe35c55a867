/*
 * Checks how a mission counts towards its target, which state it ends in and how subscribers hear
 * of it. UpdateMission raises the event with the resulting state, even after the mission has
 * ended. For TIME, reaching the target is a failure, and extra time moves the target while the
 * count stays.
 */
#include "board_rules/VoMission.h"

#include <gtest/gtest.h>

#include <vector>

using MState = VoMission::MState;
using MType = VoMission::MType;

TEST(VoMissionTest, CountsToTheTarget) {
    VoMission clear(MType::CLEAR, 5);
    std::vector<MState> raised;
    clear.onUpdateMission.Subscribe([&raised](MState state) { raised.push_back(state); });
    clear.UpdateMission(2);
    clear.UpdateMission(2);
    clear.UpdateMission(2);
    EXPECT_EQ(clear.State(), MState::SUCCESS);
    EXPECT_EQ(clear.CurrentAmount(), 6);
    // The count runs 2, 4, 6 and is not capped at 5, so the remainder can go below zero.
    EXPECT_EQ(clear.GetRemainAmount(), -1);
    clear.UpdateMission(2); // finished: no more counting, still raised
    EXPECT_EQ(clear.CurrentAmount(), 6);
    EXPECT_EQ(raised, (std::vector<MState>{MState::ONGOING, MState::ONGOING, MState::SUCCESS, MState::SUCCESS}));
}

TEST(VoMissionTest, TimeFailsAtItsTargetAndExtraTimeReopensIt) {
    VoMission time(MType::TIME, 60);
    for (int second = 0; second < 59; ++second) {
        time.UpdateMission(1);
    }
    EXPECT_EQ(time.State(), MState::ONGOING);
    time.UpdateMission(1);
    EXPECT_EQ(time.State(), MState::FAILED);
    // Starts as FAILED and is subscribed after the failure, so only a raise from AddExtraTime can
    // turn it to ONGOING.
    MState last = MState::FAILED;
    time.onUpdateMission.Subscribe([&last](MState state) { last = state; });
    time.AddExtraTime(5);
    EXPECT_EQ(time.State(), MState::ONGOING);
    EXPECT_EQ(last, MState::ONGOING);
    EXPECT_EQ(time.TargetAmount(), 65);
    EXPECT_EQ(time.CurrentAmount(), 60);
}

TEST(VoMissionTest, ZeroTargetEndsOnFirstUpdate) {
    for (MType type : {MType::CLEAR, MType::GOLD, MType::BABYBIRD, MType::TIME}) {
        VoMission mission(type, 0);
        // A target of zero is already met here, but the state is judged only in UpdateMission.
        EXPECT_EQ(mission.State(), MState::ONGOING);
        mission.UpdateMission(1);
        EXPECT_EQ(mission.State(), type == MType::TIME ? MState::FAILED : MState::SUCCESS);
    }
}

TEST(VoMissionTest, EventCallsThoseSubscribedWhenTheRaiseBegan) {
    VoMission mission(MType::GOLD, 4);
    std::vector<int> calls;
    // Declared before the first subscriber, which captures it by reference; the real token is
    // assigned below, before the first raise.
    BoardEvent<MState>::Token second = 0;
    mission.onUpdateMission.Subscribe([&](MState) {
        calls.push_back(1);
        mission.onUpdateMission.Unsubscribe(second);                            // still called this time
        mission.onUpdateMission.Subscribe([&](MState) { calls.push_back(3); }); // waits for the next raise
    });
    second = mission.onUpdateMission.Subscribe([&](MState) { calls.push_back(2); });
    mission.UpdateMission(2);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    calls.clear();
    mission.UpdateMission(2);
    // The 3 comes from the subscriber added during the first raise. This raise adds another one,
    // which again has to wait.
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    EXPECT_TRUE(mission.onUpdateMission.HasSubscribers());
    mission.onUpdateMission.Clear();
    EXPECT_FALSE(mission.onUpdateMission.HasSubscribers());
}
