// Finds by name, path and type, messages by method name, and copies of subtrees.
#include "CoreFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using coretest::Trace;

namespace {

// Has no tie to Component, so finding an object by this type means looking across from the
// component to an interface it also implements.
class IAnimationHandler {
public:
    virtual ~IAnimationHandler() = default;
    virtual int Speed() const = 0;
};

class KWRecycler : public Behaviour {};
// Derived from KWRecycler so that a lookup for the base class can be seen to return it.
class TileUI : public KWRecycler {};
class PopupAnimation : public Behaviour, public IAnimationHandler {
public:
    int Speed() const override { return 7; }
};
// Derives from Component directly, so it is left out when Behaviours are looked up.
class Plain : public Component {};

// The gap in the values makes ANGRY read as 3 rather than as its position in the list.
enum class Mood { CALM = 0, ANGRY = 3 };
struct Info {
    std::string text;
    int count = 0;
};

// Answers two messages by name and logs them under its tag, so the trace shows which components
// were reached and in what order.
class Handler : public Behaviour {
public:
    explicit Handler(std::string tag) : tag_(std::move(tag)) {
        // The Variant("default") is passed when the message is sent without an argument.
        AnswerMessage("OnEnterScene", &Handler::OnEnterScene, Variant("default"));
        AnswerMessage("DoDataExchange", &Handler::DoDataExchange);
    }
    Variant last;

private:
    void OnEnterScene(const Variant& arg) {
        last = arg;
        Trace().push_back(tag_ + ":" + arg.ToString());
    }
    // Registered without a parameter, so an argument sent along with the message is dropped.
    void DoDataExchange() { Trace().push_back(tag_ + ":exchange"); }
    std::string tag_;
};

// Holds handles to an object, a component and a list of transforms next to a plain value, so one
// copy shows how each kind of field is treated.
class Linked : public Behaviour {
public:
    Ref<GameObject> target;
    Ref<Linked> peer;
    Ref<GameObject> outside;
    std::vector<Ref<Transform>> list;
    int value = 0;
};

} // namespace

class SceneQueryTest : public coretest::CoreTest {};

// The global find takes either a bare name or a path from a root, with or without a leading slash,
// and skips inactive objects. Finds on a transform start below it and do see inactive ones.
TEST_F(SceneQueryTest, FindsByNamePathAndDepthFirst) {
    GameObject* ui = GameObject::Create("UIRoot");
    GameObject* global = GameObject::Create("Global", ui->transform());
    GameObject* panel = GameObject::Create("Panel", global->transform());
    GameObject* hidden = GameObject::Create("Hidden", ui->transform());
    GameObject* deep = GameObject::Create("Deep", hidden->transform());
    hidden->SetActive(false);

    EXPECT_EQ(GameObject::Find("UIRoot/Global"), global);
    EXPECT_EQ(GameObject::Find("/UIRoot/Global/Panel"), panel);
    EXPECT_EQ(GameObject::Find("Panel"), panel);
    EXPECT_EQ(GameObject::Find("Deep"), nullptr);         // inactive: not found by the global find
    EXPECT_EQ(GameObject::Find("Global/Panel"), nullptr); // a path starts at a root
    EXPECT_EQ(ui->transform()->Find("Global/Panel"), panel->transform());
    EXPECT_EQ(ui->transform()->Find("Hidden/Deep"), deep->transform()); // relative finds see inactive ones
    EXPECT_EQ(ui->transform()->Find("Global/Nope"), nullptr);
    EXPECT_EQ(ui->transform()->FindInDescendants("Deep"), deep->transform());

    // Depth-first: a child is tested before its own subtree, and an earlier subtree wins over a later child.
    GameObject* dupInGlobal = GameObject::Create("Twin", panel->transform());
    // This one is a direct child of UIRoot but comes after Global, whose subtree already holds a
    // Twin three levels down.
    GameObject::Create("Twin", ui->transform());
    EXPECT_EQ(ui->transform()->FindInDescendants("Twin"), dupInGlobal->transform());
}

TEST_F(SceneQueryTest, TypeLookupsMatchDerivedClassesAndInterfaces) {
    GameObject* inactive = GameObject::Create("inactive");
    inactive->AddComponent<TileUI>();
    inactive->SetActive(false);
    GameObject* first = GameObject::Create("first");
    first->AddComponent<Plain>();
    TileUI* tile = first->AddComponent<TileUI>();
    GameObject* second = GameObject::Create("second");
    PopupAnimation* anim = second->AddComponent<PopupAnimation>();

    EXPECT_EQ(FindObjectOfType<KWRecycler>(), tile);
    EXPECT_EQ(FindObjectOfType<IAnimationHandler>(), anim);
    EXPECT_EQ(second->GetComponent<IAnimationHandler>()->Speed(), 7);
    // Counts the active TileUI and PopupAnimation; Plain is not a Behaviour and the other TileUI
    // sits on an inactive object.
    EXPECT_EQ(FindObjectsOfType<Behaviour>().size(), 2u);
    // Skips the Plain component, although it was added before the tile.
    EXPECT_EQ(first->GetFirstBehaviour(), tile);
    EXPECT_EQ(first->GetComponentInChildren<KWRecycler>(), tile);
    // The search leaves out inactive objects, even the one it is called on, unless the argument is
    // true.
    EXPECT_EQ(inactive->GetComponentInChildren<KWRecycler>(), nullptr);
    EXPECT_NE(inactive->GetComponentInChildren<KWRecycler>(true), nullptr);

    // A handle can be typed as the interface and still notices when the component behind it is
    // destroyed.
    Ref<IAnimationHandler> handler = second->GetComponent<IAnimationHandler>();
    EXPECT_EQ(handler->Speed(), 7);
    Destroy(anim);
    EXPECT_FALSE(handler);
    EXPECT_EQ(FindObjectOfType<IAnimationHandler>(), nullptr);
}

// The walk over the loaded scenes is kept between changes: each one-step change shows in the very next lookup.
TEST_F(SceneQueryTest, TypeLookupsSeeEveryChangeAtOnce) {
    // One change to the scene and the names of the objects then found, in walk order, with one
    // name for each Plain component.
    struct Case {
        const char* change;
        std::function<void(GameObject* a, GameObject* b, GameObject* off)> apply;
        std::vector<std::string> found;
    };
    // Two Plain components on "b" list it twice, and destroying the one on "a" drops the name
    // though the object remains. A new child "c" of "a" comes before "b" because the walk goes
    // depth first, and a persistent object moves behind those of the loaded scenes.
    const std::vector<Case> cases = {
        {"nothing", [](GameObject*, GameObject*, GameObject*) {}, {"a", "b"}},
        {"an object made under an active one",
         [](GameObject* a, GameObject*, GameObject*) {
             GameObject::Create("c", a->transform())->AddComponent<Plain>();
         },
         {"a", "c", "b"}},
        {"a component added",
         [](GameObject*, GameObject* b, GameObject*) { b->AddComponent<Plain>(); },
         {"a", "b", "b"}},
        {"a component destroyed",
         [](GameObject* a, GameObject*, GameObject*) { Destroy(a->GetComponent<Plain>()); },
         {"b"}},
        {"an object destroyed", [](GameObject* a, GameObject*, GameObject*) { Destroy(a); }, {"b"}},
        {"an object made inactive", [](GameObject*, GameObject* b, GameObject*) { b->SetActive(false); }, {"a"}},
        {"a parent made active",
         [](GameObject*, GameObject*, GameObject* off) {
             // Built while "off" is still inactive, so "d" can be found only once the next line
             // activates its parent.
             GameObject::Create("d", off->transform())->AddComponent<Plain>();
             off->SetActive(true);
         },
         {"a", "b", "d"}},
        {"moved under an inactive parent",
         [](GameObject* a, GameObject*, GameObject* off) { a->transform()->SetParent(off->transform()); },
         {"b"}},
        {"the sibling order",
         [](GameObject*, GameObject* b, GameObject*) { b->transform()->SetAsFirstSibling(); },
         {"b", "a"}},
        {"a copy", [](GameObject* a, GameObject*, GameObject*) { Instantiate(a, nullptr); }, {"a", "b", "a(Clone)"}},
        {"kept across loads (found last)",
         [](GameObject* a, GameObject*, GameObject*) { DontDestroyOnLoad(a); },
         {"b", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Engine::Reset();
        GameObject* a = GameObject::Create("a");
        a->AddComponent<Plain>();
        GameObject* b = GameObject::Create("b");
        b->AddComponent<Plain>();
        GameObject* off = GameObject::Create("off");
        off->SetActive(false);
        // This lookup must come before the change: it fills the kept walk, so that a stale one
        // would show in the lookup after it.
        ASSERT_EQ(FindObjectsOfType<Plain>().size(), 2u);
        c.apply(a, b, off);
        std::vector<std::string> found;
        for (Plain* p : FindObjectsOfType<Plain>()) {
            found.push_back(p->gameObject()->name());
        }
        EXPECT_EQ(found, c.found);
    }
}

// A message goes to all components that registered its name, in the order they were added, and the
// result says whether there was any. The Plain component between the two handlers answers nothing
// and does no harm.
TEST_F(SceneQueryTest, MessagesByMethodName) {
    GameObject* go = GameObject::Create("popup");
    Handler* a = go->AddComponent<Handler>("a");
    go->AddComponent<Plain>();
    go->AddComponent<Handler>("b")->SetEnabled(false); // disabled components still answer

    // Arrays print in brackets and an enum prints as its number, hence "[1, two, 3]" in the trace.
    EXPECT_TRUE(go->SendMessage("OnEnterScene", Variant(VariantArray{1, "two", Mood::ANGRY})));
    EXPECT_TRUE(go->SendMessage("OnEnterScene")); // no argument: the registered default
    EXPECT_TRUE(go->SendMessage("DoDataExchange", Variant(5)));
    EXPECT_THAT(Trace(), ::testing::ElementsAre("a:[1, two, 3]", "b:[1, two, 3]", "a:default", "b:default",
                                                "a:exchange", "b:exchange"));
    EXPECT_TRUE(errors.empty());

    // The option silences the error but not the result, which is still false. Without it, the
    // unanswered OnLeaveScene below is logged as an error.
    EXPECT_FALSE(go->SendMessage("OnCurtainActive", Variant(true), SendMessageOptions::DontRequireReceiver));
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(go->SendMessage("OnLeaveScene"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("SendMessage OnLeaveScene has no receiver!"));

    // An inactive object answers no messages, even those its handlers have registered.
    go->SetActive(false);
    Trace().clear();
    EXPECT_FALSE(go->SendMessage("OnEnterScene", SendMessageOptions::DontRequireReceiver));
    EXPECT_TRUE(Trace().empty());
    (void)a;
}

// Reading a Variant as another type returns the given fallback instead of converting, so 3.5, true
// and ANGRY all read as -1 when asked for an int. Text, in contrast, is available for every case
// in the table, and an empty Variant gives an empty string.
TEST_F(SceneQueryTest, VariantReadsAreExact) {
    GameObject* go = GameObject::Create("obj");
    Variant object(go);
    Variant record = Variant::Record(Info{"hi", 2});
    struct Case {
        Variant v;
        int asInt;
        bool isEnum;
        std::string text;
    };
    const Case cases[] = {
        {Variant(3), 3, false, "3"},    {Variant(3.5f), -1, false, "3.5"},     {Variant(true), -1, false, "True"},
        {Variant("x"), -1, false, "x"}, {Variant(Mood::ANGRY), -1, true, "3"}, {Variant(), -1, false, ""},
        {object, -1, false, "obj"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.v.Get<int>(-1), c.asInt) << c.text;
        EXPECT_EQ(c.v.Is<Mood>(), c.isEnum) << c.text;
        EXPECT_EQ(c.v.ToString(), c.text);
    }
    EXPECT_EQ(Variant(Mood::ANGRY).Get<Mood>(), Mood::ANGRY);
    // ANGRY has the value 3, yet a plain int 3 is not taken for a Mood, so the fallback CALM comes
    // back.
    EXPECT_EQ(Variant(3).Get<Mood>(Mood::CALM), Mood::CALM);
    ASSERT_NE(record.GetRecord<Info>(), nullptr);
    EXPECT_EQ(record.GetRecord<Info>()->text, "hi");
    // Asking a record for a type other than the stored one gives null.
    EXPECT_EQ(record.GetRecord<int>(), nullptr);
    EXPECT_EQ(object.GetObject<GameObject>(), go);
    // The Variant tracks the object's lifetime: after the destroy it reads null but still reports
    // that it holds an object.
    Destroy(go);
    EXPECT_EQ(object.GetObject<GameObject>(), nullptr);
    EXPECT_TRUE(object.IsObject());
}

// Handles that point inside the copied subtree are redirected to the matching copies, while
// handles to anything outside keep their target. An inactive child is copied as inactive.
TEST_F(SceneQueryTest, CloneCopiesFieldsAndRemapsInnerHandles) {
    GameObject* outside = GameObject::Create("outside");
    GameObject* root = GameObject::Create("row");
    root->SetLayer(5);
    root->transform()->SetPosition({1, 2, 3});
    GameObject* cell = GameObject::Create("cell", root->transform());
    GameObject* off = GameObject::Create("off", root->transform());
    off->SetActive(false);
    Linked* rootLink = root->AddComponent<Linked>();
    Linked* cellLink = cell->AddComponent<Linked>();
    rootLink->target = cell;
    rootLink->peer = cellLink;
    rootLink->outside = outside;
    // Mixes an inner and an outer target in one list, so the redirection has to be decided per
    // element.
    rootLink->list = {cell->transform(), outside->transform()};
    rootLink->value = 42;
    // Root and cell now point at each other, so the copies can be linked correctly only if both
    // exist before their handles are redirected.
    cellLink->peer = rootLink;

    GameObject* parent = GameObject::Create("parent");
    GameObject* copy = Instantiate(root, parent->transform(), true);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "row(Clone)");
    EXPECT_EQ(copy->layer(), 5);
    EXPECT_EQ(copy->transform()->position(), Vector3(1, 2, 3));
    GameObject* copyCell = copy->transform()->Find("cell")->gameObject();
    EXPECT_FALSE(copy->transform()->Find("off")->gameObject()->activeSelf());
    auto* copyLink = copy->GetComponent<Linked>();
    ASSERT_NE(copyLink, nullptr);
    EXPECT_EQ(copyLink->value, 42);
    EXPECT_EQ(copyLink->target, copyCell);
    EXPECT_EQ(copyLink->peer, copyCell->GetComponent<Linked>());
    EXPECT_EQ(copyCell->GetComponent<Linked>()->peer, copyLink);
    EXPECT_EQ(copyLink->outside, outside); // outside the subtree: kept
    EXPECT_EQ(copyLink->list[0], copyCell->transform());
    EXPECT_EQ(copyLink->list[1], outside->transform());
    EXPECT_EQ(rootLink->target, cell); // the original is untouched
    EXPECT_NE(copy->GetInstanceID(), root->GetInstanceID());
}

// The builder runs once for two instances, so both are copies of one kept root. That root stays
// inactive, while the copies made from it are active and enabled.
TEST_F(SceneQueryTest, TemplatesBuildOnceAndNeverWake) {
    int built = 0;
    Templates::Register("TileUI", [&built] {
        ++built;
        GameObject* root = GameObject::Create("TileUI");
        root->AddComponent<TileUI>();
        GameObject::Create("face", root->transform());
        return root;
    });
    GameObject* a = Templates::Instantiate("TileUI");
    GameObject* b = Templates::Instantiate("TileUI");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(built, 1);
    EXPECT_NE(a, b);
    EXPECT_NE(a->transform()->Find("face"), nullptr);
    EXPECT_EQ(FindObjectsOfType<TileUI>().size(), 2u); // the template itself is not in a loaded scene
    EXPECT_FALSE(Templates::Get("TileUI")->activeInHierarchy());
    EXPECT_TRUE(a->GetComponent<TileUI>()->isActiveAndEnabled());
    // An unknown template name gives null and one error.
    EXPECT_EQ(Templates::Instantiate("Nope"), nullptr);
    EXPECT_EQ(errors.size(), 1u);
}
