#pragma once
// The advertisement test page of a test scene: its buttons call these operations, and `textStatus` shows how the
// last full-screen ad ended. Nothing in the game's own scenes places it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class TestLoadGoogleAd : public engine::Behaviour {
public:
    engine::Ref<engine::Text> textStatus;

    // Writes the name of the ad service's banner position with that number (the number itself when none has it)
    // to the switchable log; no banner is loaded.
    void LoadAdBanner(int type);
    // Each clears the status, then asks its loader for an ad; the loader's action (the close for the
    // interstitial, the earned reward for the other two) writes the status. An ad that ends after the page is
    // gone writes nothing.
    void LoadInterstitial();
    void LoadIntsRewarded();
    void LoadVideoReward();
    // The haptic pattern of that number (0 to 6); another number logs a warning and plays nothing.
    void ShowVibration(int type);
    void ShowAdInspector();
    void ToastTest();
    void SceneLoadToGame();

private:
    void SetStatus(const char* text);
};
