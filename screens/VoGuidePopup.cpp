/*
 * Switches the guide's pages on and off and keeps its completion in the preference store. Show
 * puts up the first page and listens for page requests, each request goes through ShowGuidDec, and
 * the request that runs past the last page leads to Close.
 */
#include "screens/VoGuidePopup.h"

#include "engine/storage/PreferenceStore.h"
#include "foundation/EventManager.h"
#include "foundation/EventMessageArgs.h"

namespace {

// Show and Close both build their listener here, so the one removed names the same object and
// method as the one added.
EventManager::Listener GuideDecListener(VoGuidePopup* guide) {
    return EventManager::Listener::Method(guide, &VoGuidePopup::OnGuideDec, "OnGuideDec");
}

} // namespace

void VoGuidePopup::Init(VoGuidePopup* guide) {
    instance_ = guide;
    if (guide != nullptr)
        guide->isGuideComplete_ = engine::PreferenceStore::Instance().GetInt(GUIDE_KEY, 0) == 1;
}

void VoGuidePopup::Show() {
    if (engine::GameObject* content = objContent.Get())
        content->SetActive(true);
    ShowGuidDec(0);
    if (!isGuideComplete_)
        EventManager::AddEventListener(EventKey::GUIDE_DEC, GuideDecListener(this));
}

void VoGuidePopup::ShowGuidDec(int page) {
    for (std::size_t i = 0; i < objGuideAry.size(); ++i) {
        if (engine::GameObject* pageObject = objGuideAry[i].Get())
            pageObject->SetActive(static_cast<int>(i) == page);
    }
    // With 3 pages, page 2 shows the last one, while page 3 matches none in the loop, hides them
    // all and closes the guide.
    if (page >= static_cast<int>(objGuideAry.size()))
        Close();
}

void VoGuidePopup::Close() {
    if (engine::GameObject* content = objContent.Get())
        content->SetActive(false);
    isGuideComplete_ = true;
    engine::PreferenceStore::Instance().SetInt(GUIDE_KEY, 1);
    EventManager::RemoveEventListener(EventKey::GUIDE_DEC, GuideDecListener(this));
}

void VoGuidePopup::OnGuideDec(EventMessageArgs* args) {
    if (args == nullptr)
        return;
    ShowGuidDec(args->Get<int>("GUIDE_DEC"));
}

void VoGuidePopup::ResetStatics() {
    instance_ = nullptr;
}
