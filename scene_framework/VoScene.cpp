/*
 * Keeps the screen state in one static State and changes it through static calls. A scene change
 * runs straight through: the old scene is covered, told and hidden before the new one is shown and
 * told. A popup show or close changes the stack at once, while the visible part runs in
 * CoShowPopup or CoClosePopup, which can suspend. isPopupClosing and popupShowAnimationCount keep
 * a close from starting during another show or close, and the generation number ends routines that
 * outlive a Reset. A close routine also starts the show of a new top entry that has not been shown
 * yet.
 */
#include "scene_framework/VoScene.h"

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider.h"
#include "engine/log/Log.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/ToolkitCamera.h"
#include "engine/storage/PreferenceStore.h"
#include "foundation/AppConfig.h"
#include "foundation/ZendaCoroutine.h"
#include "scene_framework/IAnimationHandler.h"
#include "scene_framework/IHandlerBase.h"
#include "scene_framework/VoSceneRootGuard.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

using engine::GameObject;
using engine::Ref;
using engine::SendMessageOptions;
using engine::Variant;

namespace {

// Members of one root in registration order; a later child of the same name replaces the earlier one in place.
using MemberList = std::vector<std::pair<std::string, Ref<GameObject>>>;

// Linear search by exact name; null when no entry matches.
GameObject* Lookup(const MemberList& members, std::string_view name) {
    for (const auto& [memberName, member] : members) {
        if (memberName == name) {
            return member.Get();
        }
    }
    return nullptr;
}

void Register(MemberList& members, GameObject* member) {
    for (auto& [memberName, existing] : members) {
        if (memberName == member->name()) {
            existing = member;
            return;
        }
    }
    members.emplace_back(member->name(), member);
}

// The parameter a member is told about: the caller's, or the member object itself when the caller gave none.
Variant ParamOrMember(const Variant& param, GameObject* member) {
    return param.IsNone() ? Variant(member) : param;
}

// For messages a handler may leave out; the plain SendMessage calls below keep the default option
// instead.
void Optional(GameObject* member, std::string_view message) {
    member->SendMessage(message, SendMessageOptions::DontRequireReceiver);
}

} // namespace

// currentPopup mirrors the popup of popupStack.back(), or is null for an empty stack, so code that
// changes the stack has to update both.
struct VoScene::State {
    Ref<GameObject> currentScene;
    Ref<GameObject> currentPopup;
    bool hasEnteredFirstScene = false;
    // The maps are filled once: a first change to an unknown name must not register (and hide) the members again.
    bool registered = false;
    MemberList sceneCache;
    MemberList popupCache;
    MemberList overlayCache;
    std::vector<PopupItem> popupStack; // back() is the popup in front
    CircularQuene<std::string> sceneHistory{kHistoryMax};
    float popupBaseDepth = 0.0f;
    bool moveBackward = false;
    bool allowOverLap = true;
    bool isPopupClosing = false;
    int popupShowAnimationCount = 0;
    // The popup whose close routine runs: showing it again waits for that close to end.
    Ref<GameObject> closingPopup;
    // Bumped by Reset: show and close routines of an earlier generation end at their next resumption.
    int generation = 0;
    engine::Event<> onSceneEntered;
    engine::Event<> onSceneLeaved;
    engine::Event<> onPopupOpened;
    engine::Event<> onPopupClosed;
};

VoScene::State& VoScene::state() {
    static State s;
    return s;
}

void VoScene::Reset() {
    State& s = state();
    // The number is read before the state is overwritten and then carried over. A routine that
    // saved 4 finds 5 when it resumes and ends. The state is assigned in place, so the State
    // reference such a routine holds stays valid for that check.
    int generation = s.generation + 1;
    s = State{};
    s.generation = generation;
}

bool VoScene::IsPopupClosing() {
    return state().isPopupClosing;
}
int VoScene::PopupShowAnimationCount() {
    return state().popupShowAnimationCount;
}
bool VoScene::IsPopupOpen() {
    return state().currentPopup.Get() != nullptr;
}
bool VoScene::IsPopupOpen(std::string_view popupName) {
    // Looks through the whole stack, covered popups included, but not through the follow-ups
    // queued behind an entry. A popup whose close animation runs has already left the stack and
    // does not count.
    for (const PopupItem& item : state().popupStack) {
        if (GameObject* popup = item.popup.Get(); popup != nullptr && popup->name() == popupName) {
            return true;
        }
    }
    return false;
}
GameObject* VoScene::CurrentScene() {
    return state().currentScene.Get();
}
GameObject* VoScene::CurrentPopup() {
    return state().currentPopup.Get();
}
bool VoScene::HasEnteredFirstScene() {
    return state().hasEnteredFirstScene;
}
bool VoScene::MoveBackward() {
    return state().moveBackward;
}
float VoScene::PopupBaseDepth() {
    return state().popupBaseDepth;
}
bool VoScene::AllowOverLap() {
    return state().allowOverLap;
}
void VoScene::SetAllowOverLap(bool value) {
    state().allowOverLap = value;
}
GameObject* VoScene::FindScene(std::string_view name) {
    return Lookup(state().sceneCache, name);
}
GameObject* VoScene::FindPopup(std::string_view name) {
    return Lookup(state().popupCache, name);
}
GameObject* VoScene::FindOverlay(std::string_view name) {
    return Lookup(state().overlayCache, name);
}
engine::Event<>& VoScene::onSceneEntered() {
    return state().onSceneEntered;
}
engine::Event<>& VoScene::onSceneLeaved() {
    return state().onSceneLeaved;
}
engine::Event<>& VoScene::onPopupOpened() {
    return state().onPopupOpened;
}
engine::Event<>& VoScene::onPopupClosed() {
    return state().onPopupClosed;
}
const CircularQuene<std::string>& VoScene::History() {
    return state().sceneHistory;
}

// ---- registration ----

bool VoScene::Init() {
    State& s = state();
    const char* roots[] = {kGameSceneRoot, kPopupRoot, kOverlayRoot};
    MemberList* caches[] = {&s.sceneCache, &s.popupCache, &s.overlayCache};
    for (int r = 0; r < 3; ++r) {
        GameObject* root = GameObject::Find(roots[r]);
        if (root == nullptr || root->name() != roots[r]) {
            engine::Log::Error(std::string("VoScene.Init : no active root \"") + roots[r] + "\"");
            return false;
        }
        // The guard sits on the scene root alone and is added once, even when Init runs again
        // after a failed attempt.
        if (r == 0 && root->GetComponent<VoSceneRootGuard>() == nullptr) {
            root->AddComponent<VoSceneRootGuard>();
        }
        MemberList& cache = *caches[r];
        // An earlier attempt may have filled this list before it failed at a later root, so it
        // starts empty again.
        cache.clear();
        engine::Transform* t = root->transform();
        for (int i = 0; i < t->childCount(); ++i) {
            GameObject* member = t->GetChild(i)->gameObject();
            Register(cache, member);
            member->SetActive(false);
            // Popup cameras are left out because CoShowPopup assigns their depth at every show;
            // scene and overlay depths are fixed input for the base.
            if (r != 1) {
                if (engine::Camera* camera = GetCamera(member)) {
                    s.popupBaseDepth = std::max(s.popupBaseDepth, camera->depth());
                }
            }
        }
    }
    // The first whole number above the greatest scene or overlay depth: 3 gives 4, and 3.5 gives
    // 4.5, cut to 4. As the maximum starts at 0, the base is at least 1, and a popup drawn at it
    // lies over scenes and overlays.
    s.popupBaseDepth = std::trunc(s.popupBaseDepth + 1.0f);
    s.registered = true;
    return true;
}

void VoScene::RegistPopup(GameObject* popup) {
    if (popup == nullptr) {
        return;
    }
    // A popup of the same name is replaced in the list. The popup is hidden at once, as Init does
    // with its members, and waits for ShowPopup.
    Register(state().popupCache, popup);
    popup->SetActive(false);
}

// ---- scenes ----

void VoScene::ChangeTo(std::string_view sceneName, const Variant& param) {
    State& s = state();
    // Registration is tried again at the next change if a root was missing, since registered is
    // set only at the end of a successful Init.
    if (!s.currentScene && !s.registered && !Init()) {
        return;
    }
    s.moveBackward = false;
    ChangeScene(sceneName, param);
}

bool VoScene::Back(const Variant& param) {
    State& s = state();
    if (s.sceneHistory.empty()) {
        return false;
    }
    // Set before the change so that ChangeScene does not record the scene being left. With history
    // A, B and current scene C, Back takes B out, enters B and leaves A as the history. The flag
    // stays true until the next ChangeTo, so the handlers of both scenes can read the direction.
    s.moveBackward = true;
    std::string name = s.sceneHistory.Pop();
    ChangeScene(name, param);
    return true;
}

void VoScene::ChangeScene(std::string_view sceneName, const Variant& param) {
    State& s = state();
    AppConfig::LogTog("=============== [ " + std::string(sceneName) + " ] ===============");
    // The target is looked up before anything is left, so an unknown name keeps the current scene
    // running.
    GameObject* next = FindScene(sceneName);
    if (next == nullptr) {
        engine::Log::Error("VoScene.ChangeTo : unknown scene \"" + std::string(sceneName) + "\"");
        return;
    }
    if (GameObject* current = s.currentScene.Get()) {
        // The curtain goes up first, so the scene takes no input while its leave messages run.
        // Both messages go out while the object is still active.
        SetCurtain(current, true);
        Optional(current, "OnWillLeaveScene");
        current->SendMessage("OnLeaveScene");
        current->SetActive(false);
        // With allowOverLap off, changing from A to A adds no entry, so Back does not lead to the
        // same scene again. With it on, A is recorded.
        if (!s.moveBackward && (s.allowOverLap || current->name() != sceneName)) {
            s.sceneHistory.Add(current->name());
        }
        // Listeners still see the left scene, now inactive, as CurrentScene(); the new one takes
        // its place just below.
        s.onSceneLeaved.Raise();
    }
    s.currentScene = next;
    next->SetActive(true);
    // DoDataExchange comes before the enter message here and for popups and overlays, so a handler
    // can prepare its fields before it receives the parameter.
    next->SendMessage("DoDataExchange");
    next->SendMessage("OnEnterScene", ParamOrMember(param, next));
    engine::PreferenceStore::Instance().Save();
    s.onSceneEntered.Raise();

    Optional(next, "OnDidEnterScene");
    // Under an open popup the new scene stays covered; the close of the last popup lifts its
    // curtain.
    if (!s.currentPopup) {
        SetCurtain(next, false);
    }
    // Runs at the first scene entered since start or since the last Reset, which clears the flag.
    if (!s.hasEnteredFirstScene) {
        s.hasEnteredFirstScene = true;
        engine::PreferenceStore::Instance().SetFloat("boottime", engine::Time::realtimeSinceStartup());
    }
}

void VoScene::AddHistory(std::string sceneName) {
    state().sceneHistory.Add(std::move(sceneName));
}
void VoScene::ClearHistory() {
    state().sceneHistory.Clear();
}

// ---- popups ----

bool VoScene::ShowPopup(std::string_view popupName, const Variant& param, Callback onClose) {
    State& s = state();
    GameObject* popup = FindPopup(popupName);
    if (popup == nullptr) {
        engine::Log::Error("VoScene.ShowPopup : unknown popup \"" + std::string(popupName) + "\"");
        return false;
    }
    // A popup object can stand on the stack once. The name is compared, so entries queued behind
    // others are not found here.
    if (IsPopupOpen(popupName)) {
        engine::Log::Warning("VoScene.ShowPopup : \"" + std::string(popupName) + "\" is already open");
        return false;
    }
    // Taken before the push, because afterwards back() is the new popup itself. Null makes the
    // show routine treat this popup as the lowest one.
    GameObject* previous = s.popupStack.empty() ? nullptr : s.popupStack.back().popup.Get();
    s.currentPopup = popup;
    s.popupStack.emplace_back(popup, param, std::move(onClose));
    // A popup still running its close is shown when that close ends (its completion shows an unshown top entry).
    if (s.closingPopup.Get() != popup) {
        s.popupStack.back().hasShown = true;
        StartShow(s.popupStack.back(), previous);
    }
    // Raised once the popup is on the stack; it does not wait for the show animation.
    s.onPopupOpened.Raise();
    return true;
}

bool VoScene::QueuePopup(std::string_view popupName, const Variant& param, Callback onClose) {
    State& s = state();
    if (s.popupStack.empty()) {
        return ShowPopup(popupName, param, std::move(onClose));
    }
    GameObject* popup = FindPopup(popupName);
    if (popup == nullptr) {
        engine::Log::Error("VoScene.QueuePopup : unknown popup \"" + std::string(popupName) + "\"");
        return false;
    }
    // The follow-up belongs to the entry that is on top now. If another popup is opened over that
    // entry, the follow-up still waits for its own entry to close.
    s.popupStack.back().Append(PopupItem(popup, param, std::move(onClose)));
    return true;
}

void VoScene::StartShow(const PopupItem& item, GameObject* previous) {
    // The routine takes its arguments by value, so it does not depend on the stack entry, which
    // can move or go while the routine is suspended.
    ZendaCoroutine::Instance()->StartCoroutine(CoShowPopup(item.popup, previous, item.param));
}

engine::Routine VoScene::CoShowPopup(Ref<GameObject> popupRef, Ref<GameObject> previousRef, Variant param) {
    State& s = state();
    const int generation = s.generation;
    GameObject* popup = popupRef.Get();
    // Counted before the wait below, so ClosePopup also refuses while the popup is waiting to
    // appear.
    ++s.popupShowAnimationCount;
    // A popup asked for under a full-screen advertisement (a reward's) enters once the card has gone and the game's
    // time runs again, so the player sees all of it.
    if (engine::Application::isSceneTimeHeld()) {
        co_await engine::WaitWhile([] { return engine::Application::isSceneTimeHeld(); });
        // No decrement here: Reset has already set the count to 0, and lowering it would make it
        // negative for the new generation.
        if (generation != state().generation) {
            co_return;
        }
        // The object may have been destroyed during the wait, so it is fetched again.
        popup = popupRef.Get();
        if (popup == nullptr) {
            // The generation is unchanged, so this routine must give back its own count; otherwise
            // the count would stay above 0 and ClosePopup would refuse from then on.
            --s.popupShowAnimationCount;
            co_return;
        }
    }

    // Each popup lies one step above the one below it: with a base of 4, three stacked popups get
    // depths 4, 5 and 6. A popup below without a camera counts as lying at the base. Its curtain
    // keeps input from reaching it under the new popup.
    if (GameObject* previous = previousRef.Get()) {
        if (engine::Camera* camera = GetCamera(popup)) {
            engine::Camera* below = GetCamera(previous);
            camera->SetDepth((below != nullptr ? below->depth() : s.popupBaseDepth) + 1.0f);
        }
        SetCurtain(previous, true);
    } else {
        if (engine::Camera* camera = GetCamera(popup)) {
            camera->SetDepth(s.popupBaseDepth);
        }
        // The lowest popup covers the scene and the active overlays; popups above it find them
        // covered already.
        SetOverlayAndSceneCurtains(true);
    }
    popup->SetActive(true);
    popup->SendMessage("DoDataExchange");
    popup->SendMessage("OnEnterPopup", ParamOrMember(param, popup));

    co_await RunAnimation(popupRef, true);
    if (generation != state().generation) {
        co_return;
    }
    popup = popupRef.Get();
    // Another popup may have been opened during the animation. This one is then no longer in front
    // and must keep the curtain that the newer show has put over it.
    if (popup != nullptr && s.currentPopup.Get() == popup) {
        SetCurtain(popup, false);
    }
    // Lowered before the message, so a handler can close its popup from OnDidEnterPopup, provided
    // no other show is running.
    --s.popupShowAnimationCount;
    if (popup != nullptr) {
        Optional(popup, "OnDidEnterPopup");
    }
}

engine::Coroutine VoScene::RunAnimation(const Ref<GameObject>& popupRef, bool show) {
    GameObject* popup = popupRef.Get();
    IAnimationHandler* handler = popup != nullptr ? popup->GetComponent<IAnimationHandler>() : nullptr;
    // Without a handler there is nothing to play, and the caller continues without an animation.
    if (handler == nullptr) {
        return {};
    }
    // Hosted by the handler itself, so the movement ends with it if the popup goes.
    auto* host = dynamic_cast<engine::Behaviour*>(handler);
    // A handler that is no Behaviour, or is inactive or disabled, cannot host the movement, so the
    // shared coroutine host runs it.
    if (host == nullptr || !host->isActiveAndEnabled()) {
        host = ZendaCoroutine::Instance();
    }
    return host->StartCoroutine(show ? handler->CoShowAnimation() : handler->CoHideAnimation());
}

bool VoScene::ClosePopup(std::string_view /*popupName*/, const Variant& result) {
    State& s = state();
    // These checks come before any change, so a refused close leaves the stack, the callback and
    // the result untouched.
    if (s.isPopupClosing) {
        engine::Log::Warning("Scene.ClosePopup : Another popup is closing.");
        return false;
    }
    if (s.popupShowAnimationCount > 0) {
        engine::Log::Warning("Scene.ClosePopup : Another popup is showing.");
        return false;
    }
    if (!s.currentPopup || s.popupStack.empty()) {
        return false;
    }
    // The close routine needs the popup and callback of the closing entry, while the entry itself
    // may live on with its remaining follow-ups. Hence one copy for the routine and the original
    // for the stack.
    PopupItem closed = PopupItem::CopyOf(s.popupStack.back());
    PopupItem top = std::move(s.popupStack.back());
    s.popupStack.pop_back();
    // The follow-up takes the stack position of the closed popup. With A below B and C queued
    // behind B, closing B leaves A, C; C is shown when B has finished closing.
    if (top.HasNext()) {
        top.Next();
        s.popupStack.push_back(std::move(top));
    }
    s.currentPopup = s.popupStack.empty() ? nullptr : s.popupStack.back().popup.Get();

    GameObject* popup = closed.popup.Get();
    AppConfig::LogTog("<<<<<<<<<<<<<<< [ " + (popup != nullptr ? popup->name() : std::string()) + " ]");
    // Set before the routine starts, because the routine clears it at its end; the other order
    // could leave a finished close marked as running.
    s.closingPopup = popup;
    ZendaCoroutine::Instance()->StartCoroutine(CoClosePopup(std::move(closed), result));
    // Raised when the popup has left the stack; it does not wait for the hide animation or for the
    // on-close callback.
    s.onPopupClosed.Raise();
    return true;
}

bool VoScene::CanClosePopup(const GameObject* popup) {
    const State& s = state();
    // The same conditions that ClosePopup checks, plus the test that this very popup is in front.
    return popup != nullptr && s.currentPopup.Get() == popup && !s.isPopupClosing && s.popupShowAnimationCount == 0;
}

bool VoScene::ClosePopupOnTop(GameObject* popup, const Variant& result) {
    return CanClosePopup(popup) && ClosePopup(popup->name(), result);
}

engine::Routine VoScene::CoClosePopup(PopupItem closed, Variant result) {
    State& s = state();
    const int generation = s.generation;
    s.isPopupClosing = true;
    if (GameObject* popup = closed.popup.Get()) {
        // The closing popup is covered during its animation, so its buttons cannot be pressed
        // again.
        SetCurtain(popup, true);
        Optional(popup, "OnWillLeavePopup");
    }
    co_await RunAnimation(closed.popup, false);
    if (generation != state().generation) {
        co_return;
    }
    if (GameObject* popup = closed.popup.Get()) {
        // Sent after the animation and before the popup is hidden, so the handler is told while
        // its object is still active.
        Optional(popup, "OnLeavePopup");
        popup->SetActive(false);
    }
    // The scene and overlays are uncovered when no popup is left. Otherwise just the new top is,
    // and what lies below it stays covered.
    if (s.popupStack.empty()) {
        SetOverlayAndSceneCurtains(false);
    } else if (GameObject* top = s.popupStack.back().popup.Get()) {
        SetCurtain(top, false);
    }
    // Both marks are cleared before the callback, so the callback can itself open or close a
    // popup, even the one that has just closed.
    s.isPopupClosing = false;
    s.closingPopup = nullptr;

    if (closed.callback) {
        closed.callback(result);
    }
    // Checked after the callback, which may have reset the manager or changed the stack. If it
    // opened X over a waiting C, X is on top and already shown, so nothing starts here; C gets its
    // turn when X closes.
    if (generation != state().generation || s.popupStack.empty() || s.popupStack.back().hasShown) {
        co_return;
    }
    // A queued follow-up, or a popup shown again while it was closing, is shown now over the entry below it.
    PopupItem& next = s.popupStack.back();
    // Marked before the start, so a later close does not show the same entry a second time.
    next.hasShown = true;
    // The entry under the top, or null when there is just one; the show routine then uses the base
    // depth and covers the scene.
    GameObject* below = s.popupStack.size() > 1 ? s.popupStack[s.popupStack.size() - 2].popup.Get() : nullptr;
    if (next.popup) {
        StartShow(PopupItem::CopyOf(next), below);
    }
}

void VoScene::ClearPopupStack() {
    State& s = state();
    // The on-close callbacks go with the entries and are not called. Active states and curtains
    // stay as they are.
    s.popupStack.clear();
    s.currentPopup = nullptr;
}

void VoScene::ClearQueuePopup() {
    for (PopupItem& item : state().popupStack) {
        // Open popups keep their place; closing one now reveals the entry below it instead of a
        // follow-up.
        item.queue.clear();
    }
}

// ---- overlays ----

void VoScene::ShowOverlay(std::string_view overlayName, const Variant& param) {
    GameObject* overlay = FindOverlay(overlayName);
    if (overlay == nullptr) {
        engine::Log::Error("VoScene.ShowOverlay : unknown overlay \"" + std::string(overlayName) + "\"");
        return;
    }
    overlay->SetActive(true);
    overlay->SendMessage("DoDataExchange");
    overlay->SendMessage("OnEnterUIOveray", ParamOrMember(param, overlay));
    // The popup stack covers every active overlay until its last popup has closed.
    SetCurtain(overlay, IsPopupOpen());
}

void VoScene::CloseOverlay(std::string_view overlayName) {
    GameObject* overlay = FindOverlay(overlayName);
    if (overlay == nullptr) {
        engine::Log::Error("VoScene.CloseOverlay : unknown overlay \"" + std::string(overlayName) + "\"");
        return;
    }
    // Told while still active, then hidden. The curtain is left on, so the overlay stays covered
    // until ShowOverlay decides on its curtain again.
    overlay->SendMessage("OnLeaveUIOveray");
    overlay->SetActive(false);
    SetCurtain(overlay, true);
}

// ---- curtains and cameras ----

void VoScene::SetOverlayAndSceneCurtains(bool isOn) {
    State& s = state();
    if (GameObject* scene = s.currentScene.Get()) {
        SetCurtain(scene, isOn);
    }
    for (const auto& [name, overlayRef] : s.overlayCache) {
        // Hidden overlays are skipped, since ShowOverlay sets the curtain when one appears.
        if (GameObject* overlay = overlayRef.Get(); overlay != nullptr && overlay->activeSelf()) {
            SetCurtain(overlay, isOn);
        }
    }
}

GameObject* VoScene::GetCurtain(GameObject* member) {
    if (member == nullptr) {
        return nullptr;
    }
    // Null is a normal result: a member without this child simply has no input blocker, and
    // SetCurtain copes with that.
    engine::Transform* curtain = member->transform()->Find("curtain");
    return curtain != nullptr ? curtain->gameObject() : nullptr;
}

engine::Camera* VoScene::GetCamera(GameObject* member) {
    if (member == nullptr) {
        return nullptr;
    }
    engine::Transform* cam = member->transform()->Find("cam");
    return cam != nullptr ? cam->gameObject()->GetComponent<engine::Camera>() : nullptr;
}

void VoScene::SetCurtain(GameObject* member, bool isOn) {
    GameObject* curtain = GetCurtain(member);
    // The collider is fitted each time the curtain goes up, so it follows the current screen size
    // and camera. Switching it off needs no size.
    if (isOn && curtain != nullptr) {
        engine::BoxCollider* box = curtain->GetComponent<engine::BoxCollider>();
        engine::Camera* camera = GetCamera(member);
        if (box != nullptr && camera != nullptr) {
            if (auto* toolkit = camera->gameObject()->GetComponent<engine::ToolkitCamera>()) {
                engine::Rect extents = toolkit->screenExtents();
                // The factor 1.2 leaves a margin of a tenth of the screen on each side: extents of
                // 100 by 50 give a box of 120 by 60.
                box->SetSize({extents.width * 1.2f, extents.height * 1.2f, 1.2f});
                // With the origin in the bottom left corner the middle of the screen is half the
                // extents away, at (50, 25) for 100 by 50. For other origins the centre is left as
                // it was.
                if (toolkit->orthographicOrigin() == engine::ToolkitOrthographicOrigin::BottomLeft) {
                    box->SetCenter({extents.width * 0.5f, extents.height * 0.5f, 0.0f});
                }
            } else {
                // orthographicSize is half the visible height. A size of 5 with an aspect of 1.5
                // gives a height of 10 and a box of 18 by 12.
                float height = camera->orthographicSize() * 2.0f;
                box->SetSize({height * camera->aspect() * 1.2f, height * 1.2f, 1.2f});
            }
        }
    }
    // Sent even when the member has no curtain child, so a handler can react to being covered or
    // uncovered in its own way.
    if (member != nullptr) {
        member->SendMessage("OnCurtainActive", Variant(isOn), SendMessageOptions::DontRequireReceiver);
    }
    if (curtain != nullptr) {
        curtain->SetActive(isOn);
    }
}

engine::Camera* VoScene::GetCurrentSceneCamera() {
    return GetCamera(CurrentScene());
}
engine::Camera* VoScene::GetCurrentPopupCamera() {
    return GetCamera(CurrentPopup());
}

engine::Camera* VoScene::GetTopOverlayCamera() {
    engine::Camera* top = nullptr;
    for (const auto& [name, overlayRef] : state().overlayCache) {
        GameObject* overlay = overlayRef.Get();
        if (overlay == nullptr || !overlay->activeSelf()) {
            continue;
        }
        if (engine::Camera* camera = GetCamera(overlay);
            camera != nullptr && (!top || camera->depth() > top->depth())) {
            top = camera;
        }
    }
    return top;
}

// ---- input lock and escape ----

void VoScene::Lock() {
    // Under an open popup the scene and overlays are covered already, so the front popup is the
    // one left to block.
    if (GameObject* popup = CurrentPopup()) {
        SetCurtain(popup, true);
    } else {
        SetOverlayAndSceneCurtains(true);
    }
}

void VoScene::Unlock() {
    if (GameObject* popup = CurrentPopup()) {
        // Lifts the popup's curtain alone; uncovering the scene here would let input through below
        // the popup.
        SetCurtain(popup, false);
    } else {
        SetOverlayAndSceneCurtains(false);
    }
}

bool VoScene::IsLocked() {
    GameObject* top = CurrentPopup() != nullptr ? CurrentPopup() : CurrentScene();
    GameObject* curtain = GetCurtain(top);
    // Reads the curtain itself, so it also reports true when a scene change or popup routine, not
    // Lock, has put it up. A member without a curtain counts as unlocked.
    return curtain != nullptr && curtain->activeSelf();
}

void VoScene::Escape() {
    // The scene hears of the escape when no popup is open; overlays are not told.
    if (GameObject* popup = CurrentPopup()) {
        Optional(popup, "OnEscape");
    } else if (GameObject* scene = CurrentScene()) {
        Optional(scene, "OnEscape");
    }
}

// ---- messages and searches ----

std::vector<GameObject*> VoScene::MessageTargets() {
    State& s = state();
    // The targets are collected before the first delivery, so a handler that opens or closes a
    // popup does not disturb the loop in SendMessage.
    std::vector<GameObject*> targets;
    if (GameObject* scene = s.currentScene.Get()) {
        targets.push_back(scene);
    }
    for (auto it = s.popupStack.rbegin(); it != s.popupStack.rend(); ++it) {
        // A popup that waits to be shown is still inactive and is left out.
        if (GameObject* popup = it->popup.Get(); popup != nullptr && popup->activeInHierarchy()) {
            targets.push_back(popup);
        }
    }
    for (const auto& [name, overlayRef] : s.overlayCache) {
        if (GameObject* overlay = overlayRef.Get(); overlay != nullptr && overlay->activeInHierarchy()) {
            targets.push_back(overlay);
        }
    }
    return targets;
}

GameObject* VoScene::FindInChildren(GameObject* parent, std::string_view name) {
    if (parent == nullptr) {
        return nullptr;
    }
    engine::Transform* found = parent->transform()->FindInDescendants(name);
    return found != nullptr ? found->gameObject() : nullptr;
}

engine::Camera* VoScene::FindCameraForObject(GameObject* object) {
    if (object == nullptr) {
        return nullptr;
    }
    std::vector<engine::Camera*> cameras = engine::Camera::AllCameras();
    // Searched from the end, so the last camera in the list that draws the object's layer wins.
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        if ((*it)->CullsLayer(object->layer())) {
            return *it;
        }
    }
    return nullptr;
}

IHandlerBase* VoScene::GetHandler(GameObject* member) {
    return member != nullptr ? member->GetComponent<IHandlerBase>() : nullptr;
}

engine::Bounds VoScene::GetRenderBound(GameObject* object) {
    engine::Bounds bounds;
    if (object == nullptr) {
        return bounds;
    }
    bool first = true;
    for (engine::Renderer* renderer : object->GetComponentsInChildren<engine::Renderer>()) {
        engine::Bounds b = renderer->bounds();
        // The first renderer replaces the default box instead of growing it, which would mix the
        // default's own position into the result. Renderers spanning 2 to 4 and 6 to 7 on one axis
        // give 2 to 7. Without a renderer the default box is returned.
        if (first) {
            bounds = b;
            first = false;
        } else {
            bounds.Encapsulate(b.min());
            bounds.Encapsulate(b.max());
        }
    }
    return bounds;
}
