#pragma once
// The advertisement manager: a persistent singleton that starts the advertisement service once per run and
// announces MOB_AD_INIT on the event bus when the service is ready (on the main thread, a later frame).
// With the build type CLOSE it switches advertisements off, counts as started and closes the loading window.
#include "foundation/SingletonZenda.h"

namespace GoogleMobAds {

class VAZizAdControl : public SingletonZenda<VAZizAdControl> {
public:
    bool hasInit = false;
    bool HasInit() const { return hasInit; }

    // Starts the wrapper; called once per run by the director's first connected network report.
    void Init();

private:
    void OnServiceReady();
    bool initCalled_ = false;
};

} // namespace GoogleMobAds
