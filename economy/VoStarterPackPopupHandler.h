#pragma once
// The handler of "StarterPackPopup", the starter offer, counting down to the offer's stored end. No path of the
// game opens it.
#include "economy/OfferPopupHandler.h"

#include <string>

class VoStarterPackPopupHandler : public OfferPopupHandler {
public:
    static constexpr const char* kPopupName = "StarterPackPopup";

    VoStarterPackPopupHandler() : OfferPopupHandler(kPopupName) {}
    VoStarterPackPopupHandler(const VoStarterPackPopupHandler&) = default;

protected:
    bool IsOfferOn() const override;
    std::string OfferRemainTime() const override;
};
