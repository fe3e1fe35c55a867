/*
 * Builds the weekend sale popup by giving the shared offer layout its handler type and two texts.
 */
#include "economy/WeekendSalePopupLayout.h"

#include "economy/OfferPopupLayout.h"
#include "economy/VoWeekendSalePopupHandler.h"

VoWeekendSalePopupHandler* BuildWeekendSalePopup(engine::Transform* popupRoot, int layer) {
    return BuildOfferPopup<VoWeekendSalePopupHandler>(popupRoot, layer, "WEEKEND SALE", "SPECIAL PRICES ALL WEEKEND");
}
