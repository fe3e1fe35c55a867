#pragma once
// What every board view fixture starts from: a clean engine and the singletons the board's parts touch, the
// shipped atlases, settings and sounds of the build tree, 60 frames a second of the headless clock, and the log's
// warnings and errors collected for the test to check.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteCollection.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/StoragePaths.h"
#include "foundation/AppConfig.h"
#include "foundation/EventManager.h"
#include "foundation/VoKWPool.h"
#include "foundation/VoKWSoundHelper.h"
#include "foundation/ZendaCoroutine.h"

namespace boardviewtest {

inline void ResetWorld() {
    engine::Engine::Reset();
    VoKWPool::ResetInstance();
    ZendaCoroutine::ResetInstance();
    VoKWSoundHelper::Reset();
    engine::Audio::Reset();
    engine::SpriteCollection::Reset();
    engine::Input::Reset();
    engine::Screen::Reset();
    engine::Graphics::Reset();
    engine::PreferenceStore::ResetInstance();
    EventManager::Reset();
    AppConfig::Reset();
}

// A clean world; warnings and errors of the log go to `problems`.
inline void StartWorld(std::vector<std::string>& problems) {
    ResetWorld();
    engine::Time::SetTargetFrameRate(60);
    engine::StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
    engine::Log::SetEchoToStderr(false);
    engine::Log::Subscribe([&problems](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Warning || level == engine::LogLevel::Error) {
            problems.emplace_back(text);
        }
    });
}

inline void StopWorld() {
    ResetWorld();
    engine::Log::Reset();
    engine::StoragePaths::Reset();
}

} // namespace boardviewtest
