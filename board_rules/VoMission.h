#pragma once
// One goal of a level. A mission only counts; the rules engine decides what a finished mission means.
#include <cstdint>

#include "board_rules/BoardEvent.h"

class VoMission {
public:
    enum class MType { CLEAR = 0, TIME = 1, GOLD = 2, BABYBIRD = 3 };
    enum class MState { ONGOING = 0, SUCCESS = 1, FAILED = 2 };

    VoMission(MType missionType, int amount) : type(missionType), targetAmount(amount) {}
    VoMission(const VoMission&) = delete;
    VoMission& operator=(const VoMission&) = delete;

    // Counts while ONGOING; reaching the target fails a TIME mission and completes any other.
    void UpdateMission(int amount);
    // More allowed amount (seconds, for a TIME mission); the mission is ONGOING again.
    void AddExtraTime(int amount);
    int32_t GetRemainAmount() const { return targetAmount - currentAmount; }

    MType Type() const { return type; }
    MState State() const { return state; }
    int32_t TargetAmount() const { return targetAmount; }
    int32_t CurrentAmount() const { return currentAmount; }

    MType type;
    MState state = MState::ONGOING;
    int32_t targetAmount;
    int32_t currentAmount = 0;
    // Raised after every update and extension with the state after it.
    BoardEvent<MState> onUpdateMission;
};
