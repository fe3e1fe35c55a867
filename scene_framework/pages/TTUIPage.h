#pragma once
// App-wide pages: plain objects bound to one UI template each, kept in a static registry by name so that each
// page class has one instance per root. A page sits on one of the root's three layers, is refreshed on every
// show and hidden again; an optional back-stack gives back navigation between normal pages.
#include "engine/core/GameObject.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {
class Behaviour;
}

// The layer a page sits on.
enum class UIType { Normal = 0, Fixed = 1, PopUp = 2, None = 3 };
// How a page takes part in the back-stack.
enum class UIMode { DoNothing = 0, HideOther = 1, NeedBack = 2, NoNeedBack = 3 };
// The input catcher behind a page's content: none, invisible, or black at 60 % opacity.
enum class UICollider { None = 0, Normal = 1, WithBg = 2 };
// Where a template came from. AssetAtPath is never produced; Bundle is not built (no bundle file is written).
enum class LoadType { None = 0, Hierarchy = 1, Bundle = 2, AssetAtPath = 3, AssetResources = 4 };

struct LoadResult {
    engine::GameObject* obj = nullptr;
    LoadType type = LoadType::None;
};

const char* ToString(UIType type);
const char* ToString(UIMode mode);
const char* ToString(UICollider collider);

// A page that animates its own appearance and disappearance. HideAnimation must call its completion when done.
class IPageAnimation {
public:
    virtual ~IPageAnimation() = default;
    virtual void ShowAnimation() = 0;
    virtual void HideAnimation(std::function<void()> completion) = 0;
};

class TTUIPage {
public:
    using Callback = std::function<void()>;
    using SyncLoader = std::function<LoadResult(const std::string& path)>;
    using AsyncLoader = std::function<void(const std::string& path, std::function<void(LoadResult)> completion)>;

    // Leaves the name and the template path empty.
    TTUIPage();
    // `className` is the page class's short name: the registry key, the page object's name and the template name.
    TTUIPage(UIType type, UIMode mode, UICollider collider, std::string className);
    virtual ~TTUIPage();
    TTUIPage(const TTUIPage&) = delete;
    TTUIPage& operator=(const TTUIPage&) = delete;

    std::string name;
    int id = -1;
    UIType type = UIType::Normal;
    UIMode mode = UIMode::DoNothing;
    UICollider collider = UICollider::None;
    std::string uiPath;
    int minDepth = 0;
    engine::Ref<engine::GameObject> pageObject;
    engine::Ref<engine::Transform> transform;
    engine::Ref<engine::RectTransform> pageRect;
    engine::Ref<engine::Behaviour> script;
    bool isAsyncUI = false;
    bool isActived = false;
    // The argument of the last ShowPage; empty after a show without one and after a hide.
    std::any m_data;
    const std::any& Data() const { return m_data; }

    // ---- hooks ----
    virtual std::string ToString() const;
    // Once, when the page object has been loaded and bound.
    virtual void OnLoad(engine::Transform* /*pageTransform*/) {}
    // On every show; pages read Data here.
    virtual void Refresh() {}
    virtual void Active();
    virtual void Hide();
    // Every frame / after every frame's updates while the page is active.
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnRootDestroyed() {}
    // Another page was activated (true) or hidden (false).
    virtual void OnPageChange(TTUIPage* /*page*/, bool /*active*/) {}

    // ---- page operations ----
    void Show();
    void Show(Callback completion);
    bool IsActive() const;
    bool CheckIfNeedBack() const;
    static bool CheckIfNeedBack(const TTUIPage* page) { return page != nullptr && page->CheckIfNeedBack(); }
    void FixDisplayOrder();
    void DisplayOrderZGUI();
    void AddCollider(engine::GameObject* obj);

    // ---- registry ----
    // The full form: registers `page` under `name` unless the name is taken (then the registered page is used
    // and `page` is dropped), stores the argument and shows. None (logged) without page or name.
    static TTUIPage* ShowPage(const std::string& name, std::unique_ptr<TTUIPage> page, Callback completion,
                              std::any argument, bool async);
    // A page class that a lower layer shows by name only: a show of `name` while no page of that name is
    // registered takes the factory's page in place of the one given. Kept until Reset.
    using PageFactory = std::function<std::unique_ptr<TTUIPage>()>;
    static void RegisterPageFactory(const std::string& name, PageFactory factory);
    static TTUIPage* ShowPage(const std::string& name, std::unique_ptr<TTUIPage> page);
    template <class A>
    requires(!std::is_invocable_v<A>) static TTUIPage* ShowPage(const std::string& name, std::unique_ptr<TTUIPage> page,
                                                                A&& argument) {
        return ShowPage(name, std::move(page), {}, PageArgument(std::forward<A>(argument)), false);
    }
    static TTUIPage* ShowPage(const std::string& name, std::unique_ptr<TTUIPage> page, Callback completion);
    static TTUIPage* ShowPage(const std::string& name, std::unique_ptr<TTUIPage> page, Callback completion,
                              std::any argument);

    // Keyed by T's full type name; the registered page or a new T.
    template <class T> static T* ShowPage() { return ShowPageOf<T>({}, {}, false); }
    template <class T, class A>
    requires(!std::is_invocable_v<A>) static T* ShowPage(A&& argument) {
        return ShowPageOf<T>({}, PageArgument(std::forward<A>(argument)), false);
    }
    template <class T> static T* ShowPage(Callback completion) {
        return ShowPageOf<T>(std::move(completion), {}, true);
    }
    template <class T, class A> static T* ShowPage(Callback completion, A&& argument, bool async = true) {
        return ShowPageOf<T>(std::move(completion), PageArgument(std::forward<A>(argument)), async);
    }

    static void ClosePage(TTUIPage* page);
    static void ClosePage(const std::string& name);
    template <class T> static void ClosePage() { ClosePageOfType(engine::TypeFullName<T>()); }
    // Back: closes the top of the back-stack when it holds two pages or more.
    static void ClosePage();
    static void CloseAllPage();
    template <class T> static bool IsShowing() {
        TTUIPage* page = FindPage(engine::TypeFullName<T>());
        return page != nullptr && page->IsActive();
    }
    static void ClearNodes();
    // Closes every page, then drops the registry and the back-stack (the pages with it).
    static void OnPageDestroy();

    // The registered page of that name, or null.
    static TTUIPage* FindPage(const std::string& name);
    // The registered pages in registration order.
    static std::vector<TTUIPage*> allPages();
    // The back-stack, top last.
    static const std::vector<TTUIPage*>& currentPageNodes();

    static SyncLoader& delegateSyncLoadUI();
    static AsyncLoader& delegateAsyncLoadUI();
    // Handed each template that the loader takes from the resources; nothing installs one.
    static std::function<void(engine::GameObject*)>& delegateAssetLoaded();
    // Handed the page class's full name on every activation; nothing installs one.
    static std::function<void(const std::string&)>& actionActive();

    // Drops the registry (and with it each page's own static state), the back-stack, the loaders and the root's
    // instance and callback lists, without closing anything: for tests and engine resets, where no destroy hook
    // of the root runs.
    static void Reset();

protected:
    // Lets the page's own listeners die with it (bus listeners, root callbacks).
    const engine::LifeToken& lifeToken() const { return life_; }
    void BaseActive();
    void BaseHide();
    // Deactivates the page object, clears the argument and raises UID_WIN_CLOSE; the tail of Hide.
    void FinishHide();

    // The argument as a page reads it: texts always as std::string, so a literal reads like any other text.
    template <class A> static std::any PageArgument(A&& argument) {
        if constexpr (std::is_convertible_v<A, const char*>) {
            return std::any(std::string(argument));
        } else {
            return std::any(std::forward<A>(argument));
        }
    }

private:
    template <class T> static T* ShowPageOf(Callback completion, std::any argument, bool async) {
        const std::string key = engine::TypeFullName<T>();
        std::unique_ptr<TTUIPage> fresh;
        if (FindPage(key) == nullptr) {
            fresh = std::make_unique<T>();
        }
        return dynamic_cast<T*>(ShowPage(key, std::move(fresh), std::move(completion), std::move(argument), async));
    }
    static void ClosePageOfType(const std::string& name);
    static void PopNode(TTUIPage* page);
    static void HideOldNodes();
    static void ShowAgain(TTUIPage* top, TTUIPage* closed);

    engine::Transform* LayerRoot() const;
    engine::GameObject* MakePageObject(const LoadResult& loaded) const;
    void BindPageObject(engine::GameObject* obj);
    void NotifyPageChange(bool active);

    bool loading_ = false;
    engine::LifeToken life_;
};
