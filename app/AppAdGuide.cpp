/*
 * Both guide calls look the popup up afresh and keep no pointer to it; Show without a popup does
 * nothing.
 */
#include "app/AppAdGuide.h"

#include "screens/VoGuidePopup.h"

AppAdGuide& AppAdGuide::instance() {
    static AppAdGuide guide;
    return guide;
}

bool AppAdGuide::IsGuideComplete() {
    const VoGuidePopup* guide = VoGuidePopup::Instance();
    return guide == nullptr || guide->IsGuideComplete();
}

void AppAdGuide::Show() {
    if (VoGuidePopup* guide = VoGuidePopup::Instance())
        guide->Show();
}
