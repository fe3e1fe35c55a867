/*
 * Counts progress towards a target; reaching it fails a TIME mission and completes any other,
 * while AddExtraTime sets a mission back to ONGOING whatever its state.
 */
#include "board_rules/VoMission.h"

void VoMission::UpdateMission(int amount) {
    if (state == MState::ONGOING) {
        currentAmount += amount;
        if (currentAmount >= targetAmount) {
            state = type == MType::TIME ? MState::FAILED : MState::SUCCESS;
        }
    }
    // Raised on every call, even when a finished mission ignored the amount.
    onUpdateMission.Raise(state);
}

void VoMission::AddExtraTime(int amount) {
    state = MState::ONGOING;
    targetAmount += amount;
    onUpdateMission.Raise(MState::ONGOING);
}
