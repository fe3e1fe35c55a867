#pragma once
// The phone's Java helper class "com.qv.zendalibrary.ActivityTool" as a desktop stands in for it. The game reaches
// it only by static method name with plain arguments, as it would through the phone's native bridge, and every call is
// recorded with its method name and arguments for tests and tools to read (an answer is never recorded).
//
// Methods:
//   "init" (object name)               the scene object that receives the native messages; the first call
//   "showToastOnZenda" (message, isLong, isCenter)
//   "showAlertDialogOnZenda" (title, message, eventPositiveName, eventNegativeName)
//   "registerNetworkChange" ()         reports the network to the object of "init" as the message
//   "unregisterNetworkChange" ()       "ReceiveNetworkChange" with "1" or "0", on a later frame, then on each change
//   "showNetworkSetting" ()            a desktop has no such screen: logged only
//   "getUniqueID" () -> text           the installation's stable device id (engine/storage), never logged
//   "initTikTok" (package, app id, isDebug)   the attribution start; recorded only
//
// Toasts and dialogs are drawn by whoever installs a presenter (the platform layer draws them with the game's own
// toast and message box); without one they are only recorded and logged. A dialog's answer is sent back as the
// message eventPositiveName or eventNegativeName to the object of "init". A call with an unknown name or the wrong
// arguments is refused with an error in the log and runs nothing.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Variant.h"

namespace engine {

class ActivityTool {
public:
    static constexpr const char* kClassName = "com.qv.zendalibrary.ActivityTool";
    static constexpr const char* kNetworkMessage = "ReceiveNetworkChange";

    struct Call {
        std::string method;
        std::vector<Variant> args;
        bool operator==(const Call&) const = default;
    };

    struct Presenter {
        std::function<void(const std::string& message, bool isLong, bool isCenter)> showToast;
        // `positive` and `negative` send the dialog's answer back; either may be left uncalled.
        std::function<void(const std::string& title, const std::string& message, std::function<void()> positive,
                           std::function<void()> negative)>
            showAlertDialog;
    };

    // A static method without an answer; false when refused (unknown method, wrong arguments).
    static bool CallStatic(std::string_view method, const std::vector<Variant>& args = {});
    // A static method that answers a text ("getUniqueID"); "" when refused.
    static std::string CallStaticString(std::string_view method, const std::vector<Variant>& args = {});

    // Every call since the last Reset, oldest first (refused ones included).
    static const std::vector<Call>& Calls();
    // The method names of Calls(), in order.
    static std::vector<std::string> CallNames();
    // The object named by "init", "" before it.
    static const std::string& MessageTarget();

    static void SetPresenter(Presenter presenter);
    static bool HasPresenter();
    // Where "getUniqueID" takes its id from; by default the device id kept in the data folder, the one the
    // encrypted record store is keyed with ("" when there is no data folder). For tests.
    static void SetUniqueIdSource(std::function<std::string()> source);

    // Nothing recorded, no target, presenter or id source, and the device's network watcher released; for tests.
    static void Reset();

private:
    struct State {
        std::vector<Call> calls;
        std::string target;
        Presenter presenter;
        std::function<std::string()> uniqueIdSource;
    };
    static State& state();
    static bool Dispatch(std::string_view method, const std::vector<Variant>& args, std::string* answer);
    static void SendToTarget(const std::string& message, const std::string& argument);
};

} // namespace engine
