#pragma once
// What the play-scene ad helper asks of the one-time dress-up guide: whether it is complete, and to show it in
// place of the interstitial on the way back to the level select. The app installs the guide popup behind it.
class IAdGuide {
public:
    virtual ~IAdGuide() = default;
    virtual bool IsGuideComplete() = 0;
    virtual void Show() = 0;
};
