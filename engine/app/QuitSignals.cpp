#include "engine/app/QuitSignals.h"

#include <csignal>

namespace engine {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Written by the handler, read by the run loop: the one kind of value a handler may touch.
volatile std::sig_atomic_t received = 0;
struct sigaction previous[sizeof kSignals / sizeof kSignals[0]];
bool installed = false;

extern "C" void OnQuitSignal(int signal) {
    received = signal;
}

} // namespace

void QuitSignals::Install() {
    received = 0;
    if (installed)
        return;
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i)
        sigaction(kSignals[i], &action, &previous[i]);
    installed = true;
}

void QuitSignals::Uninstall() {
    if (!installed)
        return;
    for (std::size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i)
        sigaction(kSignals[i], &previous[i], nullptr);
    installed = false;
}

bool QuitSignals::Received() {
    return received != 0;
}

int QuitSignals::Signal() {
    return received;
}

} // namespace engine
