/*
 * Turns the pause and quit callbacks into saves of the chosen preference store.
 */
#include "engine/storage/PreferenceSaver.h"

#include "engine/storage/PreferenceStore.h"

namespace engine {

PreferenceStore& PreferenceSaver::Store() const { return store_ != nullptr ? *store_ : PreferenceStore::Instance(); }

void PreferenceSaver::OnApplicationPause(bool paused) {
    // Returning to the foreground saves nothing.
    if (paused) {
        Store().Save();
    }
}

void PreferenceSaver::OnApplicationQuit() { Store().Save(); }

} // namespace engine
