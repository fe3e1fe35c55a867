#pragma once
// One device's side of the bridge: what PlatformControl forwards every request to. The state kept here is the
// same on every device: the last reported network state, the pending first-connection callback and the cached
// device id.
#include <functional>
#include <string>

class PlatformBase {
public:
    virtual ~PlatformBase() = default;

    // The last reported network state; false until the first report.
    bool IsNetConnect() const { return isNetConnect_; }
    void SetIsNetConnect(bool value) { isNetConnect_ = value; }
    const std::string& Name() const { return name_; }
    void SetName(std::string value) { name_ = std::move(value); }

    // The pending first-connection callback, or none.
    std::function<void(bool)> networkCallBack;
    // The cached device id, "" until fetched.
    std::string deviceUniqueID;

    virtual void IShowToast(const std::string& toastMsg, bool isLong, bool isCenter) = 0;
    virtual void IShowAlertDialog(const std::string& title, const std::string& message,
                                  const std::string& eventPositiveName, const std::string& eventNegativeName) = 0;
    virtual void IRegisterNetworkChange(std::function<void(bool)> callback) = 0;
    virtual std::string IGetDeviceUniqueID() = 0;
    virtual void IReceiveNetworkChange(bool isNetConnect) = 0;
    virtual void IShowNetworkSetting() = 0;
    virtual void IUnregisterNetworkChange() = 0;
    // The store page of a cross-promoted game, by the item's two links.
    virtual void IStartStoreByIdentifier(const std::string& linkAndroid, const std::string& linkIOS) = 0;

protected:
    PlatformBase() = default;

private:
    bool isNetConnect_ = false;
    std::string name_;
};
