#pragma once
// SIGTERM, SIGINT and SIGHUP (a desktop logout, Ctrl+C in a terminal, a service manager) ask the game to quit. The
// handler only sets a flag; the run loop sees it at the next frame and takes the path of a window close: the
// application pause, then the quit hooks with their saves, then a normal exit.
namespace engine {

class QuitSignals {
public:
    // Installs the handlers (restoring the previous ones on Uninstall) and forgets an earlier signal.
    static void Install();
    static void Uninstall();
    // A quit signal arrived since Install.
    static bool Received();
    // The number of the signal that arrived, 0 when none did.
    static int Signal();
};

} // namespace engine
