#pragma once
// Makes the preference store durable when the application goes to the background and when it quits. The
// app puts one on a persistent object at start; without it, changes are saved only by explicit Save calls.
#include "engine/core/Behaviour.h"

namespace engine {

class PreferenceStore;

class PreferenceSaver : public Behaviour {
public:
    PreferenceSaver() = default;
    // Saves the given store instead of the shared one (tests).
    explicit PreferenceSaver(PreferenceStore* store) : store_(store) {}

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    PreferenceStore& Store() const;
    PreferenceStore* store_ = nullptr; // not owned; null: the shared store
};

} // namespace engine
