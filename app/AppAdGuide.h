#pragma once
// The dress-up guide as the play scene's ad helper sees it: the guide popup of the running "Play" scene. Without a
// guide popup the guide counts as complete, so the interstitial shows as usual.
#include "platform/IAdGuide.h"

class AppAdGuide final : public IAdGuide {
public:
    // The one adapter; it holds no state of its own.
    static AppAdGuide& instance();

    bool IsGuideComplete() override;
    void Show() override;
};
