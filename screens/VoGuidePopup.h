#pragma once
// The one-time dress-up guide: a panel of pages in the main scene that the director holds, shown and hidden by
// switching its content object (not a popup of the scene framework). Init makes it the static instance and reads
// whether the guide was completed; Show puts up page 0 and follows the page requests of the event bus
// ("GUIDE_DEC") until a page at or past the last one completes it for good. The pages themselves are scene objects.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class EventMessageArgs;

class VoGuidePopup : public engine::Behaviour {
public:
    static constexpr const char* GUIDE_KEY = "BTD_GUIDE";

    // Set in the scene: the panel and its pages, page 0 first.
    engine::Ref<engine::GameObject> objContent;
    std::vector<engine::Ref<engine::GameObject>> objGuideAry;

    // Makes `guide` the static instance and reads "BTD_GUIDE" into its completion (1 = completed). A null guide
    // only clears the instance.
    static void Init(VoGuidePopup* guide);
    static VoGuidePopup* Instance() { return instance_.Get(); }

    bool IsGuideComplete() const { return isGuideComplete_; }
    void SetGuideComplete(bool complete) { isGuideComplete_ = complete; }

    // Shows the panel at page 0 and starts listening to "GUIDE_DEC".
    void Show();
    // Shows exactly page `page` (the others hide); a page at or past the number of pages closes the guide.
    void ShowGuidDec(int page);
    // Hides the panel, completes the guide ("BTD_GUIDE" = 1, written out by the next explicit save of the store)
    // and stops listening.
    void Close();
    // The event bus's page request: the int under "GUIDE_DEC".
    void OnGuideDec(EventMessageArgs* args);

    // No instance; for tests.
    static void ResetStatics();

private:
    inline static engine::Ref<VoGuidePopup> instance_;
    bool isGuideComplete_ = false;
};
