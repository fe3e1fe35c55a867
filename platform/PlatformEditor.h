#pragma once
// A desktop substitute for the phone's side of the bridge: it answers the same requests without the Java layer.
// Toasts, dialogs, the settings screen and store links are only written to the log, the device id is "test", and
// the network state comes from a probe instead of native reports: a ping to AppConfig::PingIpAddress checked at
// once and then every 0.1 s; when 21 further checks have not seen it complete, the next wait ends the probe as not
// connected (2.2 s in all). Its result goes to PlatformControl::ReceiveNetworkChange as "1" or "0", and a second
// later the probe runs again, for as long as the bridge lives.
//
// The ping is injectable; the default one answers from the simulated device (engine::DeviceBridge) from its
// second check on and sends nothing anywhere.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "platform/PlatformBase.h"

#include <functional>
#include <string>

class PlatformControl;

class PlatformEditor : public PlatformBase {
public:
    // Polled once per check: true once the ping has completed.
    using Ping = std::function<bool()>;
    // Sends one ping to the address.
    using PingSender = std::function<Ping(const std::string& address)>;

    static constexpr int timeOut = 2;
    static constexpr int timeInterval = 1;
    static constexpr float kCheckSeconds = 0.1f;
    // Further checks before the probe gives up: timeOut x 10 + 1.
    static constexpr int kFurtherChecks = timeOut * 10 + 1;

    // `host` runs the probes and receives their results; `sender` replaces the simulated ping.
    explicit PlatformEditor(PlatformControl* host, PingSender sender = {});
    ~PlatformEditor() override;

    void IShowToast(const std::string& toastMsg, bool isLong, bool isCenter) override;
    void IShowAlertDialog(const std::string& title, const std::string& message, const std::string& eventPositiveName,
                          const std::string& eventNegativeName) override;
    void IRegisterNetworkChange(std::function<void(bool)> callback) override;
    std::string IGetDeviceUniqueID() override;
    void IReceiveNetworkChange(bool isNetConnect) override;
    void IShowNetworkSetting() override;
    void IUnregisterNetworkChange() override;
    void IStartStoreByIdentifier(const std::string& linkAndroid, const std::string& linkIOS) override;

    // The result of the last probe.
    bool isNetConnect = false;
    // Pings sent so far, and checks made of them.
    int pingsSent() const { return pingsSent_; }
    int checksMade() const { return checksMade_; }

private:
    // The direct probe (after the interval when asked), again after each report that asks for the interval.
    engine::Routine Probe(bool waitFirst);
    bool Check(const Ping& ping);
    void StartProbe(bool waitFirst);
    void StopProbe();

    engine::Ref<PlatformControl> host_;
    PingSender sender_;
    engine::Coroutine probe_;
    int pingsSent_ = 0;
    int checksMade_ = 0;
    bool inProbeReport_ = false;       // the running probe is handing on its result
    bool continueAfterReport_ = false; // ... and the report asked for the interval probe
};
