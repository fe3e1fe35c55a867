#pragma once
// The one-time dress-up guide popup, a scene object of "Play" that the director holds. Init makes it the static
// instance and reads whether the guide was completed. Its steps come with the dress-up screens.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class VoGuidePopup : public engine::Behaviour {
public:
    static constexpr const char* kGuideKey = "BTD_GUIDE";

    // Makes `guide` the static instance and reads "BTD_GUIDE" (1 = completed).
    static void Init(VoGuidePopup* guide);
    static VoGuidePopup* Instance() { return instance_.Get(); }
    static bool IsGuideCompleted() { return guideCompleted_; }

    // No instance, not completed; for tests.
    static void ResetStatics();

private:
    inline static engine::Ref<VoGuidePopup> instance_;
    inline static bool guideCompleted_ = false;
};
