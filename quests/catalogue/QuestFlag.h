#pragma once
// Achieving a general achievement stores two things: its flag "Q_" + ID and its state. Both reach the disk in one
// commit, so a kill can never keep one without the other.
#include <string>

namespace Kelpwise::Quest {
class Quest;
}

class QuestFlag {
public:
    // Writes the flag as 1 without saving, then raises the state to ACHIEVED, whose save commits both. When the
    // state was already ACHIEVED or higher (the setter stores nothing), the store is saved here.
    static void AchieveWithFlag(Kelpwise::Quest::Quest& quest, const std::string& flagKey);
};
