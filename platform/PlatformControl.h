#pragma once
// The device bridge: a persistent singleton that hears the device's network reports. The first connected
// report after RegisterNetworkChange calls the registered callback once with true and drops it; a report without
// a connection shows the toast "NETWORK ERROR" and keeps the callback waiting. Reports come from the device
// stand-in on the main thread, on a later frame than the registration.
#include "foundation/SingletonZenda.h"
#include "platform/PlatformType.h"

#include <functional>
#include <string>

class PlatformControl : public SingletonZenda<PlatformControl> {
public:
    // ANDROID in this system; the first read turns the stored NONE into it.
    static PlatformType CurrentPlatformType();

    bool IsNetConnect() const { return isNetConnect_; }
    void RegisterNetworkChange(std::function<void(bool)> callback);
    // The native message: "1" (any positive decimal integer) connected, anything else not.
    void ReceiveNetworkChange(const std::string& netRes);

    // Logs the promoted game's links and opens the Android one with the engine's address opener (http and https
    // only, never through a shell).
    void StartStoreByIdentifier(const std::string& linkAndroid, const std::string& linkIOS);
    // A toast through the page framework.
    void ShowUIDFloatingMsg(const std::string& msg);

    // Forgets the platform type; for tests.
    static void ResetPlatformType() { platformType() = PlatformType::NONE; }

protected:
    void OnDestroy() override;

private:
    static PlatformType& platformType();
    bool isNetConnect_ = false;
    std::function<void(bool)> networkCallBack_;
};
