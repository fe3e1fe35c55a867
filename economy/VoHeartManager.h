#pragma once
// The front over the wallet's hearts: the heart maximum and the first-run grant. A scene singleton of "Play";
// the director starts it. The refill timer and the unlimited period come with the heart screens.
#include "foundation/SingletonVexBehaviour.h"

class VoHeartManager : public SingletonVexBehaviour<VoHeartManager> {
public:
    enum class State { ACTIVATED = 0, PAUSE = 1, DEACTIVATED = 2 };

    static constexpr const char* kHeartItem = "heart";
    static constexpr const char* kFirstOpenKey = "First_Open";
    static constexpr int kFirstRunHearts = 5;

    // The heart capacity: 5 at the start of a run, 6 once the sixth heart is won (set again at every start).
    inline static int MaxHeart = 5;

    // On the very first run (no "First_Open" stored) grants 5 hearts and stores "First_Open" = 1.
    static void Initialize();
    // The wallet's hearts limited to 0 .. MaxHeart.
    static int GetHeartCount();

    State state = State::DEACTIVATED;

    // MaxHeart back to 5; for tests.
    static void ResetStatics() { MaxHeart = 5; }
};
