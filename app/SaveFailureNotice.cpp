#include "app/SaveFailureNotice.h"

#include "engine/core/Variant.h"
#include "engine/log/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "scene_framework/MsgBoxInfo.h"
#include "scene_framework/VoScene.h"

std::string SaveFailureNotice::Text(const std::string& reason) {
    return "Your progress could not be saved: " + reason + ".";
}

void SaveFailureNotice::Install() {
    engine::PreferenceStore::Instance().SetSaveFailedListener([told = false](const std::string& reason) mutable {
        engine::Log::Error(Text(reason));
        // Once a run is enough: the store keeps the changes and tries again at every later save. A failure before
        // any popup can show (the first scenes) is told by the next one.
        if (!told)
            told = VoScene::ShowPopup("MsgBoxPopup", engine::Variant::Record(MsgBoxInfo(Text(reason))));
    });
}
