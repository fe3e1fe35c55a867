#pragma once
// The pages' services: the start-up component's input mask and the platform services.
#include "scene_framework/pages/IPageServices.h"

class AppPageServices : public IPageServices {
public:
    void ShowMaskBox() override;
    void CloseMaskBox() override;
    bool IsEditorPlatform() override;
    bool GetBoolGameVideoLink() override;
    void EventGameLinkOut() override;
    void StartStoreByIdentifier(const std::string& linkAndroid, const std::string& linkIOS) override;
    void ShowRewardedAd(std::function<void()> onNoReward, std::function<void()> onReward) override;
};
