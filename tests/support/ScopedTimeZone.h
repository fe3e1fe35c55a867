#pragma once
// Puts the process in a fixed time zone for as long as it lives, and gives the old one back: the tests that turn
// dates into wall-clock times run in Central European time, with its summer-time changes, whatever the machine's.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace testsupport {

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone = "CET-1CEST,M3.5.0,M10.5.0/3") {
        if (const char* tz = std::getenv("TZ"))
            saved_ = tz;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> saved_;
};

} // namespace testsupport
