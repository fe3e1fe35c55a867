#include "screens/VoGuidePopup.h"

#include "engine/storage/PreferenceStore.h"

void VoGuidePopup::Init(VoGuidePopup* guide) {
    instance_ = guide;
    guideCompleted_ = engine::PreferenceStore::Instance().GetInt(kGuideKey, 0) == 1;
}

void VoGuidePopup::ResetStatics() {
    instance_ = nullptr;
    guideCompleted_ = false;
}
