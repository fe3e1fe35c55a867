/*
 * Ties the quest to the collection scene's claim event, which the base subscribes to.
 */
#include "quests/catalogue/ClaimCollection.h"

#include "screens/VoCollectionSceneHandler.h"

engine::Event<>& ClaimCollection::FollowedEvent() const {
    return VoCollectionSceneHandler::onClaimReward;
}
