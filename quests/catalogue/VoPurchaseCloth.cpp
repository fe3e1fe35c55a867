/*
 * Ties the quest to the dress-up scene's purchase event, which the base subscribes to.
 */
#include "quests/catalogue/VoPurchaseCloth.h"

#include "screens/VoCharacterSceneHandler.h"

engine::Event<>& VoPurchaseCloth::FollowedEvent() const {
    return VoCharacterSceneHandler::onPurchaseCloth;
}
