#pragma once
// Tells the player when progress could not be saved: every failed save of the preference store is logged, and the
// first one of a run that can be shown opens the message box ("Your progress could not be saved: the disk is
// full."), so a player is never left believing that a purchase, a reward or a clear is kept when it is not.
#include <string>

class SaveFailureNotice {
public:
    // Listens to the shared preference store's failed saves for the rest of the run.
    static void Install();
    // The player's text for a failed save's reason.
    static std::string Text(const std::string& reason);
};
