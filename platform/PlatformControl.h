#pragma once
// The device bridge's front: a persistent singleton that forwards every request to one platform object (the
// phone's, PlatformAndroid, in this system) and receives the native message "ReceiveNetworkChange" by name.
//
// The first connected report after RegisterNetworkChange starts the attribution service (with its switch on)
// and calls the registered callback once with true; a report without a connection shows the toast
// "NETWORK ERROR" and keeps the callback waiting. Reports come from the device on the main thread, on a later
// frame than the registration.
#include "foundation/SingletonZenda.h"
#include "platform/PlatformBase.h"
#include "platform/PlatformType.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Variant;
}

class PlatformControl : public SingletonZenda<PlatformControl> {
public:
    PlatformControl();
    ~PlatformControl() override;

    // ANDROID in this system; the first read turns the stored NONE into it.
    static PlatformType CurrentPlatformType();
    static bool Android() { return true; }
    static bool IOS() { return false; }

    // The platform object, made on first use: always a PlatformAndroid named "Android".
    PlatformBase* CurrentPlatform();
    // Puts another platform object in its place (the desktop substitute PlatformEditor); for tests and tools.
    void SetCurrentPlatform(std::unique_ptr<PlatformBase> platform);

    bool IsNetConnect();
    void RegisterNetworkChange(std::function<void(bool)> callback);
    // The native message: connected exactly when the whole text is a decimal int above zero ("1", "2");
    // anything else ("0", "", "abc", "-1", "+1", " 1", "1.5", a number beyond int) is offline.
    void ReceiveNetworkChange(const std::string& netRes);
    static bool ParseNetworkState(const std::string& netRes);

    void ShowToast(const std::string& toastMsg, bool isLong, bool isCenter);
    void ShowAlertDialog(const std::string& title, const std::string& message, const std::string& eventPositiveName,
                         const std::string& eventNegativeName);
    // True when online; offline opens the message box with the network error and answers false.
    bool IsNetConnectTips();
    void ShowNetworkSetting();
    std::string GetDeviceUniqueID();
    // The store page of a cross-promoted game: its Android link through the engine's URL opener (http and https
    // only, never a shell; recorded and logged when headless).
    void StartStoreByIdentifier(const std::string& linkAndroid, const std::string& linkIOS);
    // A toast through the page framework.
    void ShowUIDFloatingMsg(const std::string& msg);

    // Forgets the platform type; for tests.
    static void ResetPlatformType() { platformType() = std::nullopt; }
    // Makes CurrentPlatformType answer `type` (EDITOR, IOS, or NONE for a device of no known kind) until the next
    // ResetPlatformType; for tests of what depends on the platform.
    static void SetPlatformTypeForTests(PlatformType type) { platformType() = type; }

protected:
    void OnDestroy() override;

private:
    // Unset until the first read, which makes it ANDROID.
    static std::optional<PlatformType>& platformType();
    void OnNetworkMessage(const engine::Variant& netRes);

    std::unique_ptr<PlatformBase> currentPlatform_;
};
