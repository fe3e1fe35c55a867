/*
 * Runs named calls with loosely typed arguments against one shared state. CallStatic and
 * CallStaticString both go through Dispatch, which records the call, checks its arguments and then
 * acts through the presenter, DeviceBridge or the log. Answers from dialogs and network changes
 * come back later through SendToTarget, which looks up the object named by "init" at that moment.
 * So "init" has to run before the first such answer arrives, though not before the call that asks
 * for it.
 */
#include "engine/services/ActivityTool.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/services/DeviceBridge.h"
#include "engine/storage/ConfinedFiles.h"
#include "engine/storage/DeviceId.h"
#include "engine/storage/StoragePaths.h"

namespace engine {

namespace {

enum class ArgKind { Text, Flag };

// Whether the arguments match the method's signature exactly.
bool Matches(const std::vector<Variant>& args, std::initializer_list<ArgKind> kinds) {
    // Comparing the counts first keeps the index below within the arguments.
    if (args.size() != kinds.size())
        return false;
    std::size_t i = 0;
    for (ArgKind kind : kinds) {
        const Variant& arg = args[i++];
        const bool ok = kind == ArgKind::Text ? arg.GetIf<std::string>() != nullptr : arg.GetIf<bool>() != nullptr;
        if (!ok)
            return false;
    }
    return true;
}

// Call only after Matches has accepted a Text at this index: the pointer is dereferenced without a
// check. The same holds for Flag.
const std::string& Text(const std::vector<Variant>& args, std::size_t i) {
    return *args[i].GetIf<std::string>();
}

bool Flag(const std::vector<Variant>& args, std::size_t i) {
    return *args[i].GetIf<bool>();
}

std::string InstallationDeviceId() {
    const std::string root = StoragePaths::DataRoot();
    // Without a data root there is no place to keep an id, so the answer is an empty text and
    // nothing is created.
    if (root.empty())
        return {};
    return DeviceId::LoadOrCreate(ConfinedFiles(root));
}

} // namespace

ActivityTool::State& ActivityTool::state() {
    static State s;
    return s;
}

bool ActivityTool::CallStatic(std::string_view method, const std::vector<Variant>& args) {
    // The null answer marks a call that expects no text; Dispatch uses it to tell the two kinds of
    // method apart.
    return Dispatch(method, args, nullptr);
}

std::string ActivityTool::CallStaticString(std::string_view method, const std::vector<Variant>& args) {
    std::string answer;
    // A refused call and an id source that gives an empty text look the same to the caller.
    if (!Dispatch(method, args, &answer))
        return {};
    return answer;
}

bool ActivityTool::Dispatch(std::string_view method, const std::vector<Variant>& args, std::string* answer) {
    State& s = state();
    // Recorded before any check, so that refused calls are in the list too.
    s.calls.push_back({std::string(method), args});
    // Returns false so that a branch can log and leave in one statement. The log gets the number
    // of arguments, not their values.
    const auto refuse = [&](const char* why) {
        Log::Error(std::string("ActivityTool: ") + why + " " + std::string(method) + " (" +
                   std::to_string(args.size()) + " arguments)");
        return false;
    };
    const bool wantsText = answer != nullptr;
    if (method == "getUniqueID") {
        if (!wantsText || !args.empty())
            return refuse("no such static method");
        *answer = s.uniqueIdSource ? s.uniqueIdSource() : InstallationDeviceId();
        return true;
    }
    // From here on only methods without an answer are left, so a text request for "init", for
    // example, ends here.
    if (wantsText)
        return refuse("no static text method");

    if (method == "init") {
        if (!Matches(args, {ArgKind::Text}))
            return refuse("wrong arguments for");
        // Only the name is kept, so the object may be created, or replaced by another of the same
        // name, after this call.
        s.target = Text(args, 0);
        return true;
    }
    if (method == "showToastOnZenda") {
        if (!Matches(args, {ArgKind::Text, ArgKind::Flag, ArgKind::Flag}))
            return refuse("wrong arguments for");
        if (s.presenter.showToast)
            s.presenter.showToast(Text(args, 0), Flag(args, 1), Flag(args, 2));
        else
            Log::Info("ActivityTool toast: " + Text(args, 0));
        return true;
    }
    if (method == "showAlertDialogOnZenda") {
        if (!Matches(args, {ArgKind::Text, ArgKind::Text, ArgKind::Text, ArgKind::Text}))
            return refuse("wrong arguments for");
        const std::string positive = Text(args, 2);
        const std::string negative = Text(args, 3);
        // Each callback owns a copy of its event name, because the presenter may run it long after
        // args is gone. The name is sent both as the message and as its argument; an empty one
        // sends nothing.
        const auto answerWith = [](std::string eventName) {
            return [eventName = std::move(eventName)] {
                if (!eventName.empty())
                    SendToTarget(eventName, eventName);
            };
        };
        if (s.presenter.showAlertDialog)
            s.presenter.showAlertDialog(Text(args, 0), Text(args, 1), answerWith(positive), answerWith(negative));
        else
            Log::Info("ActivityTool dialog: " + Text(args, 0) + " / " + Text(args, 1));
        return true;
    }
    if (method == "registerNetworkChange") {
        if (!args.empty())
            return refuse("wrong arguments for");
        // The callback holds no target. SendToTarget reads it on delivery, so a later "init"
        // redirects the reports without registering again.
        DeviceBridge::RegisterNetworkChange([](const std::string& netRes) { SendToTarget(kNetworkMessage, netRes); });
        return true;
    }
    if (method == "unregisterNetworkChange") {
        if (!args.empty())
            return refuse("wrong arguments for");
        DeviceBridge::UnregisterNetworkChange();
        return true;
    }
    if (method == "showNetworkSetting") {
        if (!args.empty())
            return refuse("wrong arguments for");
        Log::Info("ActivityTool: this device has no network settings screen");
        return true;
    }
    if (method == "initTikTok") {
        if (!Matches(args, {ArgKind::Text, ArgKind::Text, ArgKind::Flag}))
            return refuse("wrong arguments for");
        // The arguments are checked, but the only effect is the record made above.
        return true;
    }
    return refuse("no such static method");
}

void ActivityTool::SendToTarget(const std::string& message, const std::string& argument) {
    const std::string& target = state().target;
    // An empty target skips the search, so before "init" a message ends in the warning below.
    GameObject* receiver = target.empty() ? nullptr : GameObject::Find(target);
    if (receiver == nullptr) {
        Log::Warning("ActivityTool: no object \"" + target + "\" receives " + message);
        return;
    }
    receiver->SendMessage(message, Variant(argument));
}

const std::vector<ActivityTool::Call>& ActivityTool::Calls() {
    // This is the live list: later calls show up in it and may move its elements, so don't hold on
    // to a reference to a single Call across calls.
    return state().calls;
}

std::vector<std::string> ActivityTool::CallNames() {
    std::vector<std::string> names;
    for (const Call& call : state().calls)
        names.push_back(call.method);
    return names;
}

const std::string& ActivityTool::MessageTarget() {
    return state().target;
}

void ActivityTool::SetPresenter(Presenter presenter) {
    // Replaces the presenter as a whole. Installing one with only showToast drops an earlier
    // showAlertDialog, and dialogs are logged again.
    state().presenter = std::move(presenter);
}

bool ActivityTool::HasPresenter() {
    const Presenter& p = state().presenter;
    // One of the two functions is enough, so true does not mean that both toasts and dialogs are
    // drawn; Dispatch tests each one by itself.
    return static_cast<bool>(p.showToast) || static_cast<bool>(p.showAlertDialog);
}

void ActivityTool::SetUniqueIdSource(std::function<std::string()> source) {
    state().uniqueIdSource = std::move(source);
}

void ActivityTool::Reset() {
    state() = State{};
    // The watcher is registered with DeviceBridge, not held in State, so clearing the state alone
    // would leave it reporting.
    DeviceBridge::UnregisterNetworkChange();
}

} // namespace engine
