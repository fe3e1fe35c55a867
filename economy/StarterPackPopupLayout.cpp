/*
 * Builds the starter pack popup by giving its handler type, title and offer line to the shared
 * BuildOfferPopup template.
 */
#include "economy/StarterPackPopupLayout.h"

#include "economy/OfferPopupLayout.h"
#include "economy/VoStarterPackPopupHandler.h"

VoStarterPackPopupHandler* BuildStarterPackPopup(engine::Transform* popupRoot, int layer) {
    return BuildOfferPopup<VoStarterPackPopupHandler>(popupRoot, layer, "STARTER PACK",
                                                      "A WELCOME OFFER FOR NEW PLAYERS");
}
