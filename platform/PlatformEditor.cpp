/*
 * Plays the device on the desktop: most requests end in the log, while a coroutine run by the host
 * probes the network. Each probe sends a ping, polls it, and hands the result to the host, which
 * parses it and calls back into IReceiveNetworkChange here. Two flags shared by Probe and that
 * method decide whether the running probe goes on or a new one starts. StartProbe stops the
 * earlier probe first, so one runs at a time.
 */
#include "platform/PlatformEditor.h"

#include "engine/log/Log.h"
#include "engine/services/DeviceBridge.h"
#include "foundation/AppConfig.h"
#include "foundation/ZendaDebuger.h"
#include "platform/PlatformControl.h"
#include "scene_framework/pages/UIDTopTips.h"

namespace {

// The simulated ping: a round trip takes until the next check, so it is never done at the check right after it
// was sent (the report never comes inside the registration); later checks see it done while the simulated device
// is connected.
PlatformEditor::Ping SimulatedPing(const std::string& /*address*/) {
    // Each ping carries its own counter. The first check sees 1 > 1, which is false, and does not
    // ask the device; from the second on the device's state decides.
    return [checks = 0]() mutable { return ++checks > 1 && engine::DeviceBridge::IsConnected(); };
}

} // namespace

PlatformEditor::PlatformEditor(PlatformControl* host, PingSender sender)
    : host_(host), sender_(sender ? std::move(sender) : PingSender(SimulatedPing)) {
    SetName("Editor");
}

PlatformEditor::~PlatformEditor() {
    // The coroutine belongs to the host but works on this object's members, so it has to stop
    // before they go.
    StopProbe();
}

void PlatformEditor::IShowToast(const std::string& toastMsg, bool /*isLong*/, bool /*isCenter*/) {
    ZendaDebuger::Debuger::Log(toastMsg);
}

void PlatformEditor::IShowAlertDialog(const std::string& /*title*/, const std::string& /*message*/,
                                      const std::string& /*eventPositiveName*/,
                                      const std::string& /*eventNegativeName*/) {
    engine::Log::Info("PlatformEditor IShowAlertDialog");
}

void PlatformEditor::IRegisterNetworkChange(std::function<void(bool)> callback) {
    SetIsNetConnect(false);
    networkCallBack = std::move(callback);
    StartProbe(false);
}

std::string PlatformEditor::IGetDeviceUniqueID() {
    return "test";
}

void PlatformEditor::IReceiveNetworkChange(bool connected) {
    SetIsNetConnect(connected);
    // The callback runs once on the first report, connected or not, and receives that result. It
    // is taken out before the call, so a report raised inside it cannot run it twice.
    if (networkCallBack) {
        std::function<void(bool)> callback = std::move(networkCallBack);
        networkCallBack = nullptr;
        callback(connected);
    }
    if (!connected)
        UIDTopTips::Show("It looks like there is no internet!");
    // The interval probe: a probe handing on its result goes on by itself; any other report starts one.
    if (inProbeReport_)
        continueAfterReport_ = true;
    else
        StartProbe(true);
}

void PlatformEditor::IShowNetworkSetting() {
    engine::Log::Info("打开网络设置");
}

void PlatformEditor::IUnregisterNetworkChange() {
    StopProbe();
    ZendaDebuger::Debuger::Log("Editor释放网络监听");
}

void PlatformEditor::IStartStoreByIdentifier(const std::string& linkAndroid, const std::string& linkIOS) {
    engine::Log::Info("Editor ToolZGUIFrameAni: linkAndroid" + linkAndroid + " linkIOS" + linkIOS);
}

bool PlatformEditor::Check(const Ping& ping) {
    // Counted even when the ping is empty, which then answers false.
    ++checksMade_;
    return ping && ping();
}

engine::Routine PlatformEditor::Probe(bool waitFirst) {
    if (waitFirst)
        co_await engine::WaitForSeconds(static_cast<float>(timeInterval));
    for (;;) {
        ++pingsSent_;
        const Ping ping = sender_(AppConfig::PingIpAddress());
        bool connected = Check(ping);
        for (int further = 0; !connected;) {
            co_await engine::WaitForSeconds(kCheckSeconds);
            // Tested after the wait, so the last wait is followed by no check. With the simulated
            // device connected, the first check fails, 0.1 s passes, the second succeeds and "1"
            // is reported.
            if (further == kFurtherChecks)
                break;
            ++further;
            connected = Check(ping);
        }
        isNetConnect = connected;
        // Fetched again after the waits, since the host may have gone meanwhile; the probe then
        // ends without a report.
        PlatformControl* host = host_.Get();
        if (host == nullptr)
            co_return;
        inProbeReport_ = true;
        // Cleared before each report. If the host passes the report to another platform, it stays
        // false and this probe ends.
        continueAfterReport_ = false;
        host->ReceiveNetworkChange(connected ? "1" : "0");
        inProbeReport_ = false;
        if (!continueAfterReport_)
            co_return;
        co_await engine::WaitForSeconds(static_cast<float>(timeInterval));
    }
}

void PlatformEditor::StartProbe(bool waitFirst) {
    StopProbe();
    if (PlatformControl* host = host_.Get())
        probe_ = host->StartCoroutine(Probe(waitFirst));
}

void PlatformEditor::StopProbe() {
    PlatformControl* host = host_.Get();
    if (host != nullptr && probe_.IsRunning())
        host->StopCoroutine(probe_);
    // Dropped even when the host is gone or the probe has already ended, so no old handle remains.
    probe_ = {};
}
