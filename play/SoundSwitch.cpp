/*
 * Applies one on/off value to both music and effects, then brings the music in line with it.
 * Switching on enables sound before any clip is started, and a clip that already plays is left
 * alone instead of starting over.
 */
#include "play/SoundSwitch.h"

#include "engine/core/GameObject.h"
#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/VoScene.h"

#include <string>

namespace {

// The music the current scene plays, or null.
const char* SceneMusic() {
    const engine::GameObject* scene = VoScene::CurrentScene();
    if (scene == nullptr)
        return nullptr;
    const std::string& name = scene->name();
    if (name == "MainScene")
        return "bgm_main";
    if (name == "PlayScene")
        return "bgm_play";
    return nullptr;
}

} // namespace

void SoundSwitch::Set(bool on) {
    VoKWSoundHelper::SetEnableBGM(on);
    VoKWSoundHelper::SetEnableSFX(on);
    if (!on) {
        VoKWSoundHelper::StopBGM(0, true, kFadeTime);
        return;
    }
    const char* clip = SceneMusic();
    if (clip != nullptr && !VoKWSoundHelper::IsPlaying(clip))
        VoKWSoundHelper::PlayBGM(clip, 0, true, true);
}
