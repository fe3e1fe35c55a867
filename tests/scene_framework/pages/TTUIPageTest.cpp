/*
 * Drives the page registry, the layers and the window events through small pages that write each
 * hook call into one shared list, so a test can compare the exact order of calls. ShowNamed hands
 * a new page to ShowPage, which loads the bare template registered in SetUp under the same name.
 * Later tests cover what goes with the root, the frame callbacks and the asynchronous load, where
 * the test itself plays the loader.
 */
#include "PagesFixture.h"

#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scene_framework/pages/TTUIBind.h"
#include "scene_framework/pages/UIDInternalAd.h"
#include "scene_framework/pages/UIDLoading.h"

namespace pagestest {
namespace {

// The list is static and outlives a test, so SetUp has to clear it or one test would see the calls
// of the one before.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// A page that records its hooks; its template is a bare rectangle registered under its class name.
template <UIType Type, UIMode Mode> class RecordingPage : public TTUIPage {
public:
    explicit RecordingPage(std::string className = "RecordingPage")
        : TTUIPage(Type, Mode, UICollider::None, std::move(className)) {}
    void OnLoad(engine::Transform*) override { Calls().push_back(name + ":OnLoad"); }
    void Refresh() override {
        // The pointer form of any_cast gives null instead of throwing when the data is empty or
        // holds another type. So "A:Refresh:second" means a string was passed and "A:Refresh:-"
        // that none was there.
        const auto* arg = std::any_cast<std::string>(&Data());
        Calls().push_back(name + ":Refresh:" + (arg != nullptr ? *arg : "-"));
    }
    void Active() override {
        // Recorded before the base call, so this entry stands ahead of anything the base call
        // leads to.
        Calls().push_back(name + ":Active");
        TTUIPage::Active();
    }
    // The first name is the page being told and the second the page that changed: "B:Change:A:off"
    // says that B heard of A going off.
    void OnPageChange(TTUIPage* page, bool active) override {
        Calls().push_back(name + ":Change:" + page->name + (active ? ":on" : ":off"));
    }
};
using NormalPage = RecordingPage<UIType::Normal, UIMode::DoNothing>;
using FixedPage = RecordingPage<UIType::Fixed, UIMode::DoNothing>;
using PopupPage = RecordingPage<UIType::PopUp, UIMode::DoNothing>;
using NeedBackPage = RecordingPage<UIType::Normal, UIMode::NeedBack>;
using HideOtherPage = RecordingPage<UIType::Normal, UIMode::HideOther>;

// The factory runs long after this call returns, so it captures the name by value. It adds a
// rectangle and nothing else, so any other component found on a page object later was put there by
// the framework.
void RegisterBare(const std::string& name) {
    engine::Templates::Register(name, [name] {
        engine::GameObject* obj = engine::GameObject::Create(name);
        obj->AddComponent<engine::RectTransform>();
        return obj;
    });
}

class PageFrameworkTest : public PagesTest {
protected:
    // The base set-up runs first so that its resets cannot undo the registrations. Names outside
    // this list, such as "NoTemplate", have no bare template here, which the failure test relies
    // on.
    void SetUp() override {
        PagesTest::SetUp();
        Calls().clear();
        for (const char* name : {"RecordingPage", "A", "B", "C"}) {
            RegisterBare(name);
        }
    }
    template <class P> TTUIPage* ShowNamed(const std::string& name, std::string arg = {}) {
        // An empty argument picks the overload without data, so the page's data has no value at
        // all instead of holding an empty string. An empty string can therefore not be passed
        // through this helper.
        if (arg.empty()) {
            return TTUIPage::ShowPage(name, std::make_unique<P>(name));
        }
        return TTUIPage::ShowPage(name, std::make_unique<P>(name), arg);
    }
};

TEST_F(PageFrameworkTest, RootMakesThreeStretchedLayersInDrawOrderAndPagesLandOnTheirOwn) {
    // The root instance is asked for before the layers are looked up and counted.
    TTUIRoot* root = TTUIRoot::Instance();
    ASSERT_NE(root, nullptr);
    engine::Transform* global = engine::GameObject::Find("UIRoot/Global")->transform();
    ASSERT_EQ(global->childCount(), 3);
    const char* names[] = {"NormalRoot", "FixedRoot", "PopupRoot"};
    for (int i = 0; i < 3; ++i) {
        engine::Transform* layer = global->GetChild(i);
        EXPECT_EQ(layer->name(), names[i]);
        // Anchors from 0 to 1 with a size delta of 0 make a layer exactly as large as its parent,
        // whatever the screen size.
        auto* rect = layer->GetComponent<engine::RectTransform>();
        EXPECT_EQ(rect->anchorMin(), engine::Vector2(0.0f, 0.0f));
        EXPECT_EQ(rect->anchorMax(), engine::Vector2(1.0f, 1.0f));
        EXPECT_EQ(rect->sizeDelta(), engine::Vector2(0.0f, 0.0f));
    }
    EXPECT_EQ(root->normalRoot.Get(), global->GetChild(0));
    EXPECT_EQ(root->popupRoot.Get(), global->GetChild(2));

    // One page of each type: the type alone differs here, so it is what picks the parent layer.
    TTUIPage* a = ShowNamed<NormalPage>("A");
    TTUIPage* b = ShowNamed<FixedPage>("B");
    TTUIPage* c = ShowNamed<PopupPage>("C");
    EXPECT_EQ(a->transform.Get()->parent(), global->GetChild(0));
    EXPECT_EQ(b->transform.Get()->parent(), global->GetChild(1));
    EXPECT_EQ(c->transform.Get()->parent(), global->GetChild(2));
    EXPECT_EQ(c->pageObject.Get()->name(), "C");
    EXPECT_NE(c->script.Get(), nullptr); // an empty behaviour hosts the page's routines
}

TEST_F(PageFrameworkTest, ABareGlobalObjectBecomesTheScreenCanvasOfTheLayers) {
    // The step lets the old root go before a second object named "UIRoot" is made; otherwise the
    // lookup by path could meet both.
    engine::Destroy(uiRoot);
    engine::Engine::Step();
    engine::GameObject* bare = engine::GameObject::Create("UIRoot");
    // "Global" is made with no canvas and no layers, so the canvas found below must come from
    // TTUIRoot::Instance().
    engine::GameObject::Create("Global", bare->transform());
    ASSERT_NE(TTUIRoot::Instance(), nullptr);
    auto* canvas = engine::GameObject::Find("UIRoot/Global")->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder(), TTUIRoot::kCanvasSortingOrder);
    EXPECT_NE(ShowNamed<PopupPage>("C")->pageRect.Get(), nullptr);
}

TEST_F(PageFrameworkTest, EveryShowRefreshesButOnlyAHiddenPageIsActivated) {
    ShowNamed<NormalPage>("A", "first");
    ShowNamed<NormalPage>("B");
    // Drops the calls of the two first shows, so the next list holds what the repeated show causes
    // and nothing else. A is still up then, so a refresh is expected without an activation.
    Calls().clear();
    // A registered name keeps its page: the new instance is never used.
    TTUIPage* again = TTUIPage::ShowPage("A", std::make_unique<NormalPage>("other"), "second");
    EXPECT_EQ(again, TTUIPage::FindPage("A"));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A:Refresh:second"}));

    Calls().clear();
    TTUIPage::ClosePage("A");
    // The closed page gets no change call about itself; only B, which is still up, is told.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"B:Change:A:off"}));
    // Closing also clears the page's data, which is why the next show without an argument records
    // "-" and not "second".
    EXPECT_FALSE(again->Data().has_value());

    Calls().clear();
    ShowNamed<NormalPage>("A"); // no argument: the last one is gone
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A:Active", "B:Change:A:on", "A:Refresh:-"}));
    // A is shown three times but announced once: neither the repeated show while it was up nor the
    // one after its closing adds another "open:A".
    EXPECT_EQ(windowEvents, (std::vector<std::string>{"open:A", "open:B", "close:A"}));
}

TEST_F(PageFrameworkTest, ATemplateInTheSceneIsMovedNotCopied) {
    // The object is placed below "Global" under the page's own name, where the framework is to
    // find it before it turns to the registered template.
    engine::GameObject* resources = engine::GameObject::Create("Resources", uiRoot->transform()->Find("Global"));
    engine::GameObject* placed = engine::GameObject::Create("A", resources->transform());
    placed->AddComponent<engine::RectTransform>();
    TTUIPage* page = ShowNamed<NormalPage>("A");
    EXPECT_EQ(page->pageObject.Get(), placed);
    // An empty parent proves the move: a copy would have left the original here.
    EXPECT_EQ(resources->transform()->childCount(), 0);
    EXPECT_EQ(placed->transform()->parent(), TTUIRoot::Instance()->normalRoot.Get());
}

TEST_F(PageFrameworkTest, HideOtherHidesTheNeedBackPageAndClosingItShowsThatPageAgain) {
    TTUIPage* a = ShowNamed<NeedBackPage>("A", "kept?");
    TTUIPage* b = ShowNamed<HideOtherPage>("B");
    EXPECT_FALSE(a->IsActive());
    // The nodes stand in the order the pages were shown, and a hidden page keeps its place, which
    // is how closing B finds A again.
    EXPECT_EQ(TTUIPage::currentPageNodes(), (std::vector<TTUIPage*>{a, b}));
    Calls().clear();
    // Closes by pointer, while other tests close by name or by type.
    TTUIPage::ClosePage(b);
    EXPECT_TRUE(a->IsActive());
    EXPECT_FALSE(b->IsActive());
    // The argument "kept?" does not survive: A comes back with empty data and so refreshes with
    // "-".
    EXPECT_FALSE(a->Data().has_value());
    // B is still up while A comes back, and is hidden after.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A:Active", "B:Change:A:on", "A:Refresh:-", "A:Change:B:off"}));
    EXPECT_EQ(TTUIPage::currentPageNodes(), (std::vector<TTUIPage*>{a}));
    // Pages of the other layers never need back, whatever their mode.
    EXPECT_FALSE(TTUIPage::CheckIfNeedBack(nullptr));
    // Built directly and never shown, so the answer can rest on its type and mode alone.
    RecordingPage<UIType::PopUp, UIMode::NeedBack> popup;
    EXPECT_FALSE(popup.CheckIfNeedBack());
}

TEST_F(PageFrameworkTest, FailuresAreLoggedWithTheirOwnTexts) {
    // The two refusals return null: first an empty name with a good page, then a good name with a
    // null page.
    EXPECT_EQ(TTUIPage::ShowPage("", std::make_unique<NormalPage>("A")), nullptr);
    EXPECT_EQ(TTUIPage::ShowPage("Z", nullptr), nullptr);
    TTUIPage* missing = TTUIPage::ShowPage("NoTemplate", std::make_unique<NormalPage>("NoTemplate"));
    EXPECT_NE(missing, nullptr); // registered, but without object and not shown
    EXPECT_FALSE(missing->IsActive());
    TTUIPage::ClosePage("Nobody");
    // Closing by type on a page that was never shown reports the class name, as the last expected
    // line has it.
    TTUIPage::ClosePage<UIDLoading>();
    // The whole list is compared, so order, number and spelling all count. The texts must match
    // the logged ones letter for letter, odd spacing included.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "[UI] show page error with : maybe null instance.",
                            "[UI] show page error with :Z maybe null instance.",
                            "[UI] Cant sync load your ui tessel.",
                            "Nobody havnt show yet!",
                            "UIDLoadinghavnt show yet!",
                        }));
    // A page that was only constructed still has the ID -1.
    EXPECT_EQ(UIDLoading().ToString(), ">Name:UIDLoading,ID:-1,Type:PopUp,ShowMode:DoNothing,Collider:None");
}

TEST_F(PageFrameworkTest, TheRegistryGoesWithTheRootAndItsPagesLeaveTheEventBus) {
    TTUIPage::ShowPage<UIDInternalAd>();
    // Checked first so that the zero further down means the listener was removed, not that it was
    // never added.
    ASSERT_EQ(EventManager::events().count(EventKey::FIRE_BASE_REMOTE_CFG_INIT), 1u);
    engine::Destroy(uiRoot);
    // The destruction takes effect with the step; the registry and the listeners are looked at
    // only after it.
    engine::Engine::Step();
    EXPECT_TRUE(TTUIPage::allPages().empty());
    EXPECT_EQ(EventManager::events().count(EventKey::FIRE_BASE_REMOTE_CFG_INIT), 0u);
    // A later raise reaches nobody, and a new root makes new pages.
    EventManager::DispatchEvent(EventKey::FIRE_BASE_REMOTE_CFG_INIT, engine::Variant(true));
    // The new root is not stored, so uiRoot still holds the destroyed one and must not be used
    // from here on.
    BuildUIRoot();
    EXPECT_NE(TTUIPage::ShowPage<UIDInternalAd>(), nullptr);
}

// A page that counts its frame callbacks.
class FramePage : public TTUIPage {
public:
    // Uses the name "A" because SetUp registers a template for it. WithBg is what asks for the
    // catcher image checked at the end of the test.
    FramePage() : TTUIPage(UIType::Normal, UIMode::DoNothing, UICollider::WithBg, "A") {}
    void OnFrame() override { ++frames; }
    void OnLateFrame() override { ++lateFrames; }
    int frames = 0;
    int lateFrames = 0;
};

TEST_F(PageFrameworkTest, FrameCallbacksRunOnceAFrameWhileThePageIsUpAndTheCatcherIsAdded) {
    // The cast holds because "A" is not registered yet in this test, so the registry keeps exactly
    // this instance. With an earlier "A" it would return that page instead.
    auto* page = static_cast<FramePage*>(TTUIPage::ShowPage("A", std::make_unique<FramePage>()));
    page->Active(); // a second activation lists the callbacks once still
    engine::Engine::Step(3);
    EXPECT_EQ(page->frames, 3);
    EXPECT_EQ(page->lateFrames, 3);
    TTUIPage::ClosePage(page);
    engine::Engine::Step(3);
    // Three frames passed after the closing and the count still stands at 3, so a closed page gets
    // no frame callbacks.
    EXPECT_EQ(page->frames, 3);
    // The bare template has no image, so this one was added for the page's collider mode.
    auto* catcher = page->pageObject.Get()->GetComponent<engine::Image>();
    ASSERT_NE(catcher, nullptr);
    EXPECT_FLOAT_EQ(catcher->color().a, 0.6f);
    EXPECT_TRUE(catcher->raycastTarget());
}

TEST_F(PageFrameworkTest, AnAsynchronousShowBindsWhenTheTemplateArrivesOrGivesUpAfterTenSeconds) {
    std::function<void(LoadResult)> pending;
    TTUIBind::Bind(); // the first page would install the standard loaders over this one
    TTUIPage::delegateAsyncLoadUI() = [&](const std::string&, std::function<void(LoadResult)> done) {
        pending = std::move(done);
    };
    int completions = 0;
    TTUIPage* page = TTUIPage::ShowPage("A", std::make_unique<NormalPage>("A"), [&] { ++completions; });
    engine::Engine::Step(2);
    EXPECT_EQ(page->pageObject.Get(), nullptr);
    // The template is handed over between frames, and the step after it gives the waiting routine
    // its turn to bind the page.
    pending({engine::Templates::Get("A"), LoadType::AssetResources});
    engine::Engine::Step();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(page->isAsyncUI);
    EXPECT_TRUE(page->IsActive());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A:OnLoad", "A:Active", "A:Refresh:-"}));
    EXPECT_TRUE(windowEvents.empty()); // the asynchronous path announces no opening

    // A template that never comes: the routine gives up after ten seconds of real time.
    TTUIPage* late = TTUIPage::ShowPage("B", std::make_unique<NormalPage>("B"), [&] { ++completions; });
    // At 30 frames a second, 299 frames are about 9.97 s, just short of the limit; two more make
    // about 10.03 s and pass it.
    engine::Engine::Step(299);
    EXPECT_EQ(Problems("[UI] WTF async load your ui tessel timeout!"), 0);
    engine::Engine::Step(2);
    EXPECT_EQ(Problems("[UI] WTF async load your ui tessel timeout!"), 1);
    // An answer after the time-out is ignored: the count stays at 1 from the first page, and the
    // late page never gets a transform.
    pending({engine::Templates::Get("B"), LoadType::AssetResources});
    engine::Engine::Step(2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(late->transform.Get(), nullptr);
}

} // namespace
} // namespace pagestest
