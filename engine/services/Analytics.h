#pragma once
// The analytics service: started once, then events by name. A desktop sends nothing; the stand-in records the
// events it was asked to log, for tests and tools to read.
#include <string>
#include <vector>

namespace engine {

class Analytics {
public:
    static void Initialize();
    static bool IsInitialized();
    // Recorded only once the service is started; false otherwise.
    static bool LogEvent(const std::string& name);
    static const std::vector<std::string>& loggedEvents();
    static void Reset();

private:
    struct State {
        bool initialized = false;
        std::vector<std::string> events;
    };
    static State& state();
};

} // namespace engine
