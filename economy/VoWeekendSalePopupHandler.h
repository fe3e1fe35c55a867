#pragma once
// The handler of "WeekendSalePopup", the weekend sale (Friday from 17:00 to Monday 00:00), counting down to its
// end. No path of the game opens it.
#include "economy/OfferPopupHandler.h"

#include <string>

class VoWeekendSalePopupHandler : public OfferPopupHandler {
public:
    static constexpr const char* kPopupName = "WeekendSalePopup";

    VoWeekendSalePopupHandler() : OfferPopupHandler(kPopupName) {}
    VoWeekendSalePopupHandler(const VoWeekendSalePopupHandler&) = default;

protected:
    bool IsOfferOn() const override;
    std::string OfferRemainTime() const override;
};
