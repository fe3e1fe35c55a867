/*
 * Answers the offer base class's questions, availability and remaining time, from CommonFunc's
 * starter pack functions.
 */
#include "economy/VoStarterPackPopupHandler.h"

#include "game_helpers/CommonFunc.h"

bool VoStarterPackPopupHandler::IsOfferOn() const {
    return CommonFunc::IsStarterPackAvailable();
}

std::string VoStarterPackPopupHandler::OfferRemainTime() const {
    return CommonFunc::GetStarterPackRemainTime();
}
