#pragma once
// A small holder of the two offer flags: the free continue of the continue offer and the free booster after a
// failure. Both read false in this build, so neither offer is ever made through them; setting a flag to false
// remembers that the offer was used up (the int 1 under its key), setting it to true stores nothing. A scene
// singleton that keeps its object alive across scene loads from its first frame.
#include "engine/text/DateTime.h"
#include "foundation/SingletonVexBehaviour.h"

class UIUX : public SingletonVexBehaviour<UIUX> {
public:
    enum class USER_STATUS {
        NEVER_SEEN_RECOMMEND = 0,
        SAW_RECOMMEND_THIS_SESSION = 1,
        USED_ITEM = 2,
        WIN = 3,
        FAIL = 4
    };

    static constexpr const char* kFreeContinueKey = "UIUX_FREE_CONTINUE";
    static constexpr const char* kFreeFailBoosterKey = "UIUX_FREE_FAIL_BOOSTER";

    static bool isFreeContinueUser() { return false; }
    static void SetFreeContinueUser(bool value);
    static bool isFreeFailBoosterUser() { return false; }
    static void SetFreeFailBoosterUser(bool value);

    // A version number in four digits: version x 10 below 1000, else the version.
    static int Get4Digits(int version) { return version < 1000 ? version * 10 : version; }

    // Neither is read or written by any path of the game.
    engine::DateTime firstRecommendShownTime;
    USER_STATUS userStatus = USER_STATUS::NEVER_SEEN_RECOMMEND;

protected:
    void Start() override;
};
