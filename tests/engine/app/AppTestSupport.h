#pragma once
// A component that writes down the application's life as it sees it.
#include "engine/core/Behaviour.h"

#include <string>
#include <vector>

namespace app_test {

class LifeRecorder : public engine::Behaviour {
public:
    std::vector<std::string>* log = nullptr;

protected:
    void Update() override { Write("update"); }
    void OnApplicationPause(bool paused) override { Write(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { Write("quit"); }
    void OnDestroy() override { Write("destroy"); }

private:
    void Write(const char* what) {
        if (log != nullptr) {
            log->push_back(what);
        }
    }
};

} // namespace app_test
