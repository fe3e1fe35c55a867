/*
 * Runs the life of the app-wide pages. ShowPage finds or registers the page in one static
 * registry, stores its argument and calls Show, which loads and binds the object if there is none
 * yet, activates and refreshes the page and offers it to the back-stack. An asynchronous first
 * show finishes in a coroutine on TTUIRoot, after the call has returned. Closing an active page
 * hides it, and closing the top of the stack also shows the page beneath again. The loaders sit in
 * the same registry; without them a show falls back to engine::Templates.
 */
#include "scene_framework/pages/TTUIPage.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "foundation/EventManager.h"
#include "foundation/ZendaHelper.h"
#include "scene_framework/pages/TTUIBind.h"
#include "scene_framework/pages/TTUIRoot.h"
#include "scene_framework/pages/TTUITool.h"
#include "scene_framework/pages/TTUIVex.h"

#include <algorithm>

namespace {

// Compared with a difference of realtimeSinceStartupAsDouble: a load begun at 5.0 and still
// pending is given up at the first check from 15.0 on.
constexpr double kAsyncLoadTimeout = 10.0;

// All static state of the pages. Keeping it in one struct lets Reset replace everything with a
// single assignment.
struct PageRegistry {
    bool madePages = false;
    // Owns the pages, in registration order. A vector is enough since lookups are linear scans.
    std::vector<std::pair<std::string, std::unique_ptr<TTUIPage>>> pages;
    // Set by the first PopNode and cleared with the registry; ClosePage reads it to know whether a
    // stack has been in use.
    bool madeNodes = false;
    // Pointers into pages, not owners, so the stack must be emptied whenever the pages are
    // dropped.
    std::vector<TTUIPage*> nodes;
    TTUIPage::SyncLoader syncLoader;
    TTUIPage::AsyncLoader asyncLoader;
    std::function<void(engine::GameObject*)> assetLoaded;
    std::function<void(const std::string&)> actionActive;
    std::vector<std::pair<std::string, TTUIPage::PageFactory>> factories;
};

PageRegistry& Registry() {
    static PageRegistry registry;
    return registry;
}

// Does nothing when the page is not on the stack. The page itself lives on in the registry.
void RemoveNode(TTUIPage* page) {
    auto& nodes = Registry().nodes;
    nodes.erase(std::remove(nodes.begin(), nodes.end(), page), nodes.end());
}

} // namespace

const char* ToString(UIType type) {
    switch (type) {
    case UIType::Normal:
        return "Normal";
    case UIType::Fixed:
        return "Fixed";
    case UIType::PopUp:
        return "PopUp";
    case UIType::None:
        return "None";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "";
}

const char* ToString(UIMode mode) {
    switch (mode) {
    case UIMode::DoNothing:
        return "DoNothing";
    case UIMode::HideOther:
        return "HideOther";
    case UIMode::NeedBack:
        return "NeedBack";
    case UIMode::NoNeedBack:
        return "NoNeedBack";
    }
    return "";
}

const char* ToString(UICollider collider) {
    switch (collider) {
    case UICollider::None:
        return "None";
    case UICollider::Normal:
        return "Normal";
    case UICollider::WithBg:
        return "WithBg";
    }
    return "";
}

TTUIPage::TTUIPage() = default;

// The name is declared before uiPath and so is initialised first; it copies className before
// uiPath moves it away. Binding here means that the loaders are in place before a named page can
// be shown.
TTUIPage::TTUIPage(UIType t, UIMode m, UICollider c, std::string className)
    : name(className), type(t), mode(m), collider(c), uiPath(std::move(className)) {
    TTUIBind::Bind();
}

// The root's callback lists hold delegates bound to this page's token: they die with it.
TTUIPage::~TTUIPage() = default;

std::string TTUIPage::ToString() const {
    return ">Name:" + name + ",ID:" + std::to_string(id) + ",Type:" + ::ToString(type) +
           ",ShowMode:" + ::ToString(mode) + ",Collider:" + ::ToString(collider);
}

// ---- registry ----

TTUIPage::SyncLoader& TTUIPage::delegateSyncLoadUI() {
    return Registry().syncLoader;
}
TTUIPage::AsyncLoader& TTUIPage::delegateAsyncLoadUI() {
    return Registry().asyncLoader;
}
std::function<void(engine::GameObject*)>& TTUIPage::delegateAssetLoaded() {
    return Registry().assetLoaded;
}
std::function<void(const std::string&)>& TTUIPage::actionActive() {
    return Registry().actionActive;
}

TTUIPage* TTUIPage::FindPage(const std::string& key) {
    for (auto& [pageName, page] : Registry().pages) {
        if (pageName == key) {
            return page.get();
        }
    }
    return nullptr;
}

// Returns a copy of the pointers, so callers can loop over it while a page hook registers further
// pages.
std::vector<TTUIPage*> TTUIPage::allPages() {
    std::vector<TTUIPage*> out;
    for (auto& entry : Registry().pages) {
        out.push_back(entry.second.get());
    }
    return out;
}

const std::vector<TTUIPage*>& TTUIPage::currentPageNodes() {
    return Registry().nodes;
}

TTUIPage* TTUIPage::ShowPage(const std::string& key, std::unique_ptr<TTUIPage> page, Callback completion,
                             std::any argument, bool async) {
    PageRegistry& reg = Registry();
    TTUIPage* shown = FindPage(key);
    // The check comes before the factories are consulted: a first show needs a page from the
    // caller even when a factory will replace it.
    if (key.empty() || (page == nullptr && shown == nullptr)) {
        engine::Log::Error("[UI] show page error with :" + key + " maybe null instance.");
        return nullptr;
    }
    reg.madePages = true;
    if (shown == nullptr) {
        for (auto& [factoryName, factory] : reg.factories) {
            if (factoryName == key && factory) {
                // A factory that returns null leaves the caller's page in use.
                if (std::unique_ptr<TTUIPage> made = factory()) {
                    page = std::move(made);
                }
                break;
            }
        }
        shown = page.get();
        reg.pages.emplace_back(key, std::move(page));
    }
    // Stored before the show, because Refresh reads it. A show without an argument overwrites the
    // earlier one with an empty value.
    shown->m_data = std::move(argument);
    if (async) {
        shown->Show(std::move(completion));
    } else {
        // The synchronous form doesn't use the completion.
        shown->Show();
    }
    return shown;
}

// At most one factory exists for each key; a later registration replaces the earlier one. It
// affects only pages not yet registered.
void TTUIPage::RegisterPageFactory(const std::string& key, PageFactory factory) {
    auto& factories = Registry().factories;
    for (auto& entry : factories) {
        if (entry.first == key) {
            entry.second = std::move(factory);
            return;
        }
    }
    factories.emplace_back(key, std::move(factory));
}

TTUIPage* TTUIPage::ShowPage(const std::string& key, std::unique_ptr<TTUIPage> page) {
    return ShowPage(key, std::move(page), {}, {}, false);
}

TTUIPage* TTUIPage::ShowPage(const std::string& key, std::unique_ptr<TTUIPage> page, Callback completion) {
    return ShowPage(key, std::move(page), std::move(completion), {}, true);
}

TTUIPage* TTUIPage::ShowPage(const std::string& key, std::unique_ptr<TTUIPage> page, Callback completion,
                             std::any argument) {
    return ShowPage(key, std::move(page), std::move(completion), std::move(argument), true);
}

// Shows the earlier page first and hides the closed one afterwards; for a page loaded
// asynchronously the hide waits for the show's completion. The closed page must already be off the
// stack, as the show moves the earlier page to the top and would otherwise leave the closed one
// below it. The show passes no argument, so the earlier page is refreshed with empty data.
void TTUIPage::ShowAgain(TTUIPage* top, TTUIPage* closed) {
    if (top->isAsyncUI) {
        ShowPage(top->name, nullptr, [closed] { closed->Hide(); });
    } else {
        ShowPage(top->name, nullptr);
        closed->Hide();
    }
}

void TTUIPage::ClosePage(TTUIPage* page) {
    if (page == nullptr) {
        return;
    }
    PageRegistry& reg = Registry();
    // An inactive page has nothing to hide; it only loses its place in the stack, so that going
    // back won't reach it.
    if (!page->IsActive() && reg.madeNodes) {
        RemoveNode(page);
        return;
    }
    // With the stack A, B and B closed, B is popped and A is shown again. With B alone, B is just
    // hidden.
    if (reg.madeNodes && !reg.nodes.empty() && reg.nodes.back() == page) {
        reg.nodes.pop_back();
        if (!reg.nodes.empty()) {
            ShowAgain(reg.nodes.back(), page);
        } else {
            page->Hide();
        }
        return;
    }
    // An active page that isn't on top leaves the stack without any other page being shown.
    if (page->CheckIfNeedBack()) {
        RemoveNode(page);
    }
    page->Hide();
}

void TTUIPage::ClosePage(const std::string& key) {
    TTUIPage* page = FindPage(key);
    if (page == nullptr) {
        engine::Log::Error(key + " havnt show yet!");
        return;
    }
    ClosePage(page);
}

void TTUIPage::ClosePageOfType(const std::string& key) {
    TTUIPage* page = FindPage(key);
    if (page == nullptr) {
        engine::Log::Error(key + "havnt show yet!");
        return;
    }
    ClosePage(page);
}

void TTUIPage::ClosePage() {
    PageRegistry& reg = Registry();
    // The last page on the stack can't be closed by going back.
    if (reg.nodes.size() < 2) {
        return;
    }
    TTUIPage* closed = reg.nodes.back();
    reg.nodes.pop_back();
    ShowAgain(reg.nodes.back(), closed);
}

void TTUIPage::CloseAllPage() {
    for (TTUIPage* page : allPages()) {
        ClosePage(page);
    }
}

// Empties the stack only: the pages stay registered and keep their visibility.
void TTUIPage::ClearNodes() {
    Registry().nodes.clear();
}

void TTUIPage::OnPageDestroy() {
    // Closing comes first, while the registry is still whole, since the hide hooks look pages up
    // in it. Loaders and factories are kept, unlike in Reset.
    CloseAllPage();
    PageRegistry& reg = Registry();
    // Pages are dropped after they left the lists, so a page's destructor sees no half-dropped registry.
    auto pages = std::move(reg.pages);
    reg.pages.clear();
    reg.madePages = false;
    reg.nodes.clear();
    reg.madeNodes = false;
    pages.clear();
}

void TTUIPage::Reset() {
    PageRegistry& reg = Registry();
    auto pages = std::move(reg.pages);
    // Assigning a fresh registry also removes the loaders, so the flag of TTUIBind must be cleared
    // below; otherwise Bind would return early and the next page would find no loaders.
    reg = PageRegistry{};
    pages.clear();
    TTUIBind::Reset();
    TTUIRoot::Reset();
}

// ---- back-stack ----

bool TTUIPage::CheckIfNeedBack() const {
    return type == UIType::Normal && (mode == UIMode::HideOther || mode == UIMode::NeedBack);
}

// Puts the page on top of the stack, despite the name. A page already there is moved and not added
// twice: showing A on the stack A, B, C gives B, C, A.
void TTUIPage::PopNode(TTUIPage* page) {
    PageRegistry& reg = Registry();
    reg.madeNodes = true;
    if (page == nullptr) {
        engine::Log::Error("[UI] page popup is null.");
        return;
    }
    if (!page->CheckIfNeedBack()) {
        return;
    }
    RemoveNode(page);
    reg.nodes.push_back(page);
    HideOldNodes();
}

// Acts only when the new top has the mode HideOther. The hidden pages keep their places in the
// stack, so going back can show them again.
void TTUIPage::HideOldNodes() {
    auto& nodes = Registry().nodes;
    if (nodes.empty() || nodes.back()->mode != UIMode::HideOther) {
        return;
    }
    // Starts just below the top: three nodes start at index 1, and a single node gives -1 and
    // skips the loop. The signed index is what lets it end below zero.
    for (int i = static_cast<int>(nodes.size()) - 2; i >= 0; --i) {
        if (nodes[static_cast<size_t>(i)]->IsActive()) {
            nodes[static_cast<size_t>(i)]->Hide();
        }
    }
}

// ---- loading and binding ----

engine::Transform* TTUIPage::LayerRoot() const {
    TTUIRoot* root = TTUIRoot::Instance();
    if (root == nullptr) {
        return nullptr;
    }
    switch (type) {
    case UIType::Normal:
        return root->normalRoot.Get();
    case UIType::Fixed:
        return root->fixedRoot.Get();
    case UIType::PopUp:
        return root->popupRoot.Get();
    case UIType::None:
        return nullptr;
    }
    return nullptr;
}

// An object from the scene is moved under the layer and used itself, while a resource template is
// copied, so that the template can serve again. Null means that the load failed.
engine::GameObject* TTUIPage::MakePageObject(const LoadResult& loaded) const {
    if (loaded.obj == nullptr || loaded.type == LoadType::None) {
        return nullptr;
    }
    if (loaded.type == LoadType::Hierarchy) {
        loaded.obj->transform()->SetParent(LayerRoot(), true);
        return loaded.obj;
    }
    return engine::Instantiate(loaded.obj, LayerRoot(), false);
}

// Fills the references that later shows test to skip loading. Renaming the object matters beyond
// looks: the window open and close events carry the object's name, so it must be set before they
// are raised.
void TTUIPage::BindPageObject(engine::GameObject* obj) {
    if (obj == nullptr || TTUIRoot::Instance() == nullptr) {
        return;
    }
    pageObject = obj;
    transform = obj->transform();
    pageRect = obj->GetComponent<engine::RectTransform>();
    script = ZendaHelper::GetTTUIVex<TTUIVex>(obj);
    obj->SetName(name);
    obj->transform()->SetLocalRotation(engine::Quaternion::identity());
}

void TTUIPage::AddCollider(engine::GameObject* obj) {
    if (collider == UICollider::None || obj == nullptr) {
        return;
    }
    engine::Image* image = obj->GetComponent<engine::Image>();
    if (image == nullptr) {
        image = obj->AddComponent<engine::Image>();
        if (image == nullptr) {
            return;
        }
        // The invisible collider is a fully transparent image that still catches taps; WithBg
        // differs only in its opacity of 0.6.
        image->SetColor(engine::Color(0.0f, 0.0f, 0.0f, collider == UICollider::WithBg ? 0.6f : 0.0f));
        image->SetRaycastTarget(true);
        image->ClearSprite();
        image->SetMaterial(nullptr);
    } else if (!image->enabled()) {
        image->SetEnabled(true);
    }
}

// ---- show ----

void TTUIPage::Show() {
    // Loads only when there is no object yet and the page names a template, so OnLoad precedes the
    // first Refresh and isn't repeated while the object lives.
    if (pageObject.Get() == nullptr && !uiPath.empty()) {
        engine::GameObject* obj = nullptr;
        if (delegateSyncLoadUI()) {
            obj = MakePageObject(delegateSyncLoadUI()(uiPath));
        } else if (engine::Templates::Contains(uiPath)) {
            obj = engine::Templates::Instantiate(uiPath, LayerRoot());
        }
        if (obj == nullptr) {
            engine::Log::Error("[UI] Cant sync load your ui tessel.");
            return;
        }
        BindPageObject(obj);
        AddCollider(obj);
        OnLoad(obj->transform());
        isAsyncUI = false;
        EventManager::DispatchEvent(EventKey::UID_WIN_OPEN, engine::Variant(obj->name()));
    }
    TTUITool::SetFrontDisplay(pageObject.Get());
    // A page already active is refreshed without another activation, so its show animation and the
    // page change notice don't repeat.
    if (!IsActive()) {
        Active();
    }
    Refresh();
    // Last, so that older pages are hidden only once this one is active. A failed load returns
    // earlier and leaves the stack alone.
    PopNode(this);
}

void TTUIPage::Show(Callback completion) {
    TTUIRoot* root = TTUIRoot::Instance();
    // Nothing to load: the show finishes within the call, completion included. Unlike the
    // synchronous show, it activates the page even when it is already active.
    if (pageObject.Get() != nullptr || uiPath.empty()) {
        FixDisplayOrder();
        Active();
        Refresh();
        PopNode(this);
        if (completion) {
            completion();
        }
        return;
    }
    // The root is needed to run the coroutine that waits for the load.
    if (root == nullptr) {
        engine::Log::Error("[UI] Cant async load your ui tessel.");
        return;
    }
    loading_ = true;
    // Carries the object from the loader's callback to the coroutine. It is shared because either
    // may outlive this call.
    auto loaded = std::make_shared<engine::Ref<engine::GameObject>>();
    auto onLoaded = [this, loaded](LoadResult result) {
        engine::GameObject* obj = MakePageObject(result);
        if (obj == nullptr) {
            // Clearing the flag ends the waiting loop, so a failed load is reported at once and
            // not again as a timeout.
            loading_ = false;
            engine::Log::Error("[UI] Cant async load your ui tessel.");
            return;
        }
        *loaded = obj;
    };
    if (delegateAsyncLoadUI()) {
        delegateAsyncLoadUI()(uiPath, onLoaded);
    } else {
        LoadResult result;
        if (engine::Templates::Contains(uiPath)) {
            result = {engine::Templates::Get(uiPath), LoadType::AssetResources};
        }
        onLoaded(result);
    }
    const double start = engine::Time::realtimeSinceStartupAsDouble();
    // Everything is passed as a parameter and not captured: parameters are copied into the
    // coroutine's frame, whereas captures would die with this lambda when Show returns.
    auto routine = [](TTUIPage* page, std::shared_ptr<engine::Ref<engine::GameObject>> obj, double startTime,
                      Callback done) -> engine::Routine {
        while (page->loading_) {
            if (engine::GameObject* o = obj->Get()) {
                page->loading_ = false;
                page->BindPageObject(o);
                page->AddCollider(o);
                page->OnLoad(o->transform());
                page->isAsyncUI = true;
                page->FixDisplayOrder();
                page->Active();
                page->Refresh();
                PopNode(page);
                if (done) {
                    done();
                }
            }
            if (engine::Time::realtimeSinceStartupAsDouble() - startTime >= kAsyncLoadTimeout) {
                engine::Log::Error("[UI] WTF async load your ui tessel timeout!");
                co_return;
            }
            // Checks once per frame whether the loader has delivered.
            co_await engine::NextFrame();
        }
    };
    root->StartCoroutine(routine(this, loaded, start, std::move(completion)));
}

// Either sign is enough. During a hide animation isActived is already false but the object is
// still on, so the page counts as active until FinishHide.
bool TTUIPage::IsActive() const {
    engine::GameObject* obj = pageObject.Get();
    return (obj != nullptr && obj->activeSelf()) || isActived;
}

void TTUIPage::FixDisplayOrder() {
    TTUITool::SetFrontDisplay(pageObject.Get());
}
void TTUIPage::DisplayOrderZGUI() {
    TTUITool::SetFrontDisplay(pageObject.Get());
}

// ---- activation ----

void TTUIPage::BaseActive() {
    auto onFrame = engine::Delegate<>::Bind(this, life_, "OnFrame", [this] { OnFrame(); });
    auto onLate = engine::Delegate<>::Bind(this, life_, "OnLateFrame", [this] { OnLateFrame(); });
    auto onRoot = engine::Delegate<>::Bind(this, life_, "OnRootDestroyed", [this] { OnRootDestroyed(); });
    // Each callback is removed before it is added, so activating a page twice doesn't make it run
    // twice per frame.
    TTUIRoot::onUpdate().Remove(onFrame);
    TTUIRoot::onUpdate().Add(onFrame);
    TTUIRoot::onLateUpdate().Remove(onLate);
    TTUIRoot::onLateUpdate().Add(onLate);
    TTUIRoot::onDestroy().Remove(onRoot);
    TTUIRoot::onDestroy().Add(onRoot);
    if (engine::GameObject* obj = pageObject.Get()) {
        obj->SetActive(true);
    }
    isActived = true;
    // Started after the object is switched on and the page marked active, so the animation works
    // on a visible page.
    if (auto* animated = dynamic_cast<IPageAnimation*>(this)) {
        animated->ShowAnimation();
    }
}

void TTUIPage::Active() {
    BaseActive();
    NotifyPageChange(true);
    if (actionActive()) {
        // typeid of the object gives the derived page class, not TTUIPage.
        actionActive()(engine::DesignTypeName(typeid(*this)));
    }
}

// Removal passes an empty callable, so it relies on the owner and the method name to identify the
// entry; the names must match those in BaseActive. The root's destroy callback is left in place,
// so a hidden page still hears of that event.
void TTUIPage::BaseHide() {
    TTUIRoot::onUpdate().Remove(engine::Delegate<>::Bind(this, life_, "OnFrame", {}));
    TTUIRoot::onLateUpdate().Remove(engine::Delegate<>::Bind(this, life_, "OnLateFrame", {}));
}

void TTUIPage::FinishHide() {
    engine::GameObject* obj = pageObject.Get();
    if (obj == nullptr) {
        return;
    }
    // Switched off before the event goes out, so listeners find the page's object inactive and its
    // argument cleared.
    obj->SetActive(false);
    m_data.reset();
    EventManager::DispatchEvent(EventKey::UID_WIN_CLOSE, engine::Variant(obj->name()));
}

void TTUIPage::Hide() {
    BaseHide();
    if (auto* animated = dynamic_cast<IPageAnimation*>(this)) {
        // Cleared before the animation starts, so the page gets no change notices from other pages
        // meanwhile. The object itself goes off only when the animation calls its completion.
        isActived = false;
        animated->HideAnimation([this] { FinishHide(); });
    } else if (pageObject.Get() != nullptr) {
        isActived = false;
        FinishHide();
    }
    // Other pages are told at once, which for an animated page can be before its object is
    // switched off.
    NotifyPageChange(false);
}

void TTUIPage::NotifyPageChange(bool active) {
    // Loops over a copy, so a handler that shows a new page doesn't disturb the loop. Only pages
    // marked active are told, and the page itself is left out.
    for (TTUIPage* other : allPages()) {
        if (other != this && other->isActived) {
            other->OnPageChange(this, active);
        }
    }
}
