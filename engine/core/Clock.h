#pragma once
// Sources of monotonic real time in seconds. The engine reads real time only through the installed clock,
// so tests drive it with a ManualClock and headless runs step it by fixed frames.
#include <chrono>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
};

class SteadyClock final : public Clock {
public:
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

class ManualClock final : public Clock {
public:
    double Now() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }
    void Set(double seconds) { now_ = seconds; }

private:
    double now_ = 0.0;
};

} // namespace engine
