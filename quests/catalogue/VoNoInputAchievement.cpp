/*
 * Names the idle event to follow and keeps the description empty until the flag is set.
 */
#include "quests/catalogue/VoNoInputAchievement.h"

#include "board_view/VoUIController.h"

std::string VoNoInputAchievement::Description() const {
    return IsAchieved() ? "No input over 8 seconds\nin a game." : "";
}

engine::Event<>& VoNoInputAchievement::FollowedEvent() const {
    return VoUIController::onNoInputOverEightSeconds;
}
