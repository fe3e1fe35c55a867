/*
 * Supplies the offer popup with its weekend sale answers, both asked of CommonFunc at each call.
 */
#include "economy/VoWeekendSalePopupHandler.h"

#include "game_helpers/CommonFunc.h"

bool VoWeekendSalePopupHandler::IsOfferOn() const {
    return CommonFunc::IsWeekendSaleOn();
}

std::string VoWeekendSalePopupHandler::OfferRemainTime() const {
    return CommonFunc::GetWeekendSaleRemainTime();
}
