#pragma once
// The static manager through which every screen is reached. All screens are scene objects under three roots of the
// "Play" scene: "GameScene" (full screens), "PopupWnd" (modal windows stacked over a scene) and "UIOverlay" (layers
// that stay over a scene). Each member is a direct child of its root, registered under its object name, with a
// child "cam" (its camera) and a child "curtain" (an input-blocking collider in front of its contents). The manager
// switches the current scene, keeps the popup stack, shows overlays, drives curtains and popup camera depths, and
// tells each member's handler what happens by messages by method name. Main thread only.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Variant.h"
#include "foundation/CircularQuene.h"
#include "scene_framework/PopupItem.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class BoxCollider;
class Camera;
struct Bounds;
} // namespace engine

class IHandlerBase;

class VoScene {
public:
    using Callback = PopupItem::Callback;

    static constexpr const char* kGameSceneRoot = "GameScene";
    static constexpr const char* kPopupRoot = "PopupWnd";
    static constexpr const char* kOverlayRoot = "UIOverlay";
    static constexpr int kHistoryMax = 10;

    // Switches to the registered scene of that name (registering the three roots at the first change). An unknown
    // name logs an error and changes nothing.
    static void ChangeTo(std::string_view sceneName, const engine::Variant& param = {});
    // Changes back to the newest scene of the history; false (and nothing happens) when the history is empty.
    static bool Back(const engine::Variant& param = {});

    // Opens a popup on top of the stack. False with an error for an unknown name, false with a warning for a popup
    // already on the stack; a popup whose close is still running is pushed unshown and shown when that close ends.
    static bool ShowPopup(std::string_view popupName, const engine::Variant& param = {}, Callback onClose = {});
    // Closes the top popup, whatever name is given, and hands the result to its on-close callback. Refused (false)
    // while another popup closes or shows, or when no popup is open.
    static bool ClosePopup(std::string_view popupName, const engine::Variant& result = {});
    // `popup` is on top of the stack and no popup shows or closes: a close of it would go ahead now.
    static bool CanClosePopup(const engine::GameObject* popup);
    // Closes `popup` only when CanClosePopup allows it, so a popup never closes another one that lies over it; false
    // (nothing happens) otherwise.
    static bool ClosePopupOnTop(engine::GameObject* popup, const engine::Variant& result = {});
    // When the stack is empty the same as ShowPopup; otherwise queued behind the top entry, shown when it closes.
    static bool QueuePopup(std::string_view popupName, const engine::Variant& param = {}, Callback onClose = {});

    // A show routine has begun and not yet ended; buttons ignore presses meanwhile.
    static bool IsPopupShowing() { return PopupShowAnimationCount() > 0; }
    static bool IsPopupClosing();
    static int PopupShowAnimationCount();
    static bool IsPopupOpen();
    static bool IsPopupOpen(std::string_view popupName);
    static engine::GameObject* CurrentScene();
    static engine::GameObject* CurrentPopup();
    static bool HasEnteredFirstScene();
    static bool MoveBackward();
    static float PopupBaseDepth();
    static bool AllowOverLap();
    static void SetAllowOverLap(bool value);

    static void ShowOverlay(std::string_view overlayName, const engine::Variant& param = {});
    static void CloseOverlay(std::string_view overlayName);

    static void SetCurtain(engine::GameObject* member, bool isOn);
    static engine::GameObject* GetCurtain(engine::GameObject* member);
    static engine::Camera* GetCamera(engine::GameObject* member);

    // Delivers the message to the current scene when it carries a T, then to every active popup of the stack (top
    // first) that does, then to every active overlay that does; true when at least one member received it.
    template <class T>
    static bool SendMessage(std::string_view messageName, const engine::Variant& param = {},
                            engine::SendMessageOptions options = engine::SendMessageOptions::RequireReceiver) {
        bool received = false;
        for (engine::GameObject* member : MessageTargets()) {
            if (member->GetComponent<T>() != nullptr) {
                member->SendMessage(messageName, param, options);
                received = true;
            }
        }
        return received;
    }

    // Extras with no caller in the game: input lock of the top member, the escape message, late popup
    // registration, emptying the stack or the follow-up queues without messages, history editing, cameras and
    // object searches.
    static void Lock();
    static void Unlock();
    static bool IsLocked();
    static void Escape();
    static void RegistPopup(engine::GameObject* popup);
    static void ClearPopupStack();
    static void ClearQueuePopup();
    static void AddHistory(std::string sceneName);
    static void ClearHistory();
    static const CircularQuene<std::string>& History();
    static engine::Camera* GetCurrentSceneCamera();
    static engine::Camera* GetCurrentPopupCamera();
    static engine::Camera* GetTopOverlayCamera();
    static engine::GameObject* FindInChildren(engine::GameObject* parent, std::string_view name);
    static engine::Camera* FindCameraForObject(engine::GameObject* object);
    static IHandlerBase* GetHandler(engine::GameObject* member);
    static engine::Bounds GetRenderBound(engine::GameObject* object);

    // The registered member of that name under its root, or null.
    static engine::GameObject* FindScene(std::string_view name);
    static engine::GameObject* FindPopup(std::string_view name);
    static engine::GameObject* FindOverlay(std::string_view name);

    // Raised after a scene is left / entered and after a popup is opened / closed.
    static engine::Event<>& onSceneEntered();
    static engine::Event<>& onSceneLeaved();
    static engine::Event<>& onPopupOpened();
    static engine::Event<>& onPopupClosed();

    // Forgets every member, the stack, the history and the flags; runs when the "GameScene" root is destroyed
    // (the "Play" scene goes), and between tests.
    static void Reset();

private:
    struct State;
    static State& state();
    static bool Init();
    static void ChangeScene(std::string_view sceneName, const engine::Variant& param);
    static void StartShow(const PopupItem& item, engine::GameObject* previous);
    static engine::Routine CoShowPopup(engine::Ref<engine::GameObject> popup, engine::Ref<engine::GameObject> previous,
                                       engine::Variant param);
    static engine::Routine CoClosePopup(PopupItem closed, engine::Variant result);
    // Starts the popup's movement, if it has one (an empty handle, already over, when it has none).
    static engine::Coroutine RunAnimation(const engine::Ref<engine::GameObject>& popup, bool show);
    static void SetOverlayAndSceneCurtains(bool isOn);
    static std::vector<engine::GameObject*> MessageTargets();
};
