/*
 * Checks a wide set of static helpers: number and text formatting, parsing, random values, JSON,
 * child lookup, and changes applied to whole object trees. Most tree tests share one small
 * hierarchy with an inactive branch, because the helpers differ in whether they enter such a
 * branch. Log output collects in the fixture's lines, which tests clear when earlier messages
 * would disturb a check. Screen, render settings and the random seeder are static, so they are put
 * back around each test.
 */
#include "foundation/ZendaHelper.h"

#include <cctype>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "FoundationFixture.h"
#include "engine/anim/Animation.h"
#include "engine/anim/ConstantForce2D.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Rigidbody2D.h"
#include "engine/core/Random.h"
#include "engine/core/SystemRandom.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"

using engine::GameObject;
using engine::LogLevel;
using engine::Transform;

namespace {

class ZendaHelperTest : public foundationtest::FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        engine::Screen::Reset();
        engine::RenderSettings::Reset();
        engine::SystemRandom::SetSeeder(nullptr);
    }
    void TearDown() override {
        engine::Screen::Reset();
        engine::RenderSettings::Reset();
        // The surname test installs a seeder that refers to a local variable. If an assertion ends
        // that test early, clearing the seeder here keeps the reference from being used after the
        // variable is gone.
        engine::SystemRandom::SetSeeder(nullptr);
        FoundationTest::TearDown();
    }
    // root "panel_root" > { "btnA" > { "iconA" }, "hidden" (inactive) > { "btnB" } }
    void BuildTree() {
        root = GameObject::Create("panel_root");
        btnA = GameObject::Create("btnA", root->transform());
        iconA = GameObject::Create("iconA", btnA->transform());
        hidden = GameObject::Create("hidden", root->transform());
        btnB = GameObject::Create("btnB", hidden->transform());
        // btnB is not switched off itself. Helpers that skip inactive objects leave it out because
        // of its parent.
        hidden->SetActive(false);
    }
    // The level must match exactly but the text only in part. It searches everything since the
    // last clear, so a test must clear lines first if an older message could match.
    bool Logged(LogLevel level, const std::string& text) const {
        for (const Line& l : lines) {
            if (l.first == level && l.second.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    GameObject* root = nullptr;
    GameObject* btnA = nullptr;
    GameObject* iconA = nullptr;
    GameObject* hidden = nullptr;
    GameObject* btnB = nullptr;
};

// PageBehaviour plays a behaviour that an object already carries; EmptyPage is the type GetTTUIVex
// adds when there is none.
class PageBehaviour : public engine::Behaviour {};
class EmptyPage : public engine::Behaviour {};

} // namespace

TEST_F(ZendaHelperTest, NumberFormats) {
    struct Case {
        std::int64_t n;
        std::string score, withK, game, moreTen;
    };
    // The four formats treat the same number differently. The score groups thousands. The K form
    // rounds to one decimal and has no larger unit, so 999999 becomes "1000.0K". The game form
    // cuts instead of rounding, so 1500 is "1K" and 999999 is "999K". The last form puts "00"
    // before values below ten and "0" before those below a hundred; it goes by value and not by
    // width, which is why -5 gives "00-5".
    const Case cases[] = {
        {0, "0", "0", "0", "000"},
        {7, "7", "7", "7", "007"},
        {42, "42", "42", "42", "042"},
        {100, "100", "100", "100", "100"},
        {999, "999", "999", "999", "999"},
        {1000, "1,000", "1.0K", "1K", "1000"},
        {1500, "1,500", "1.5K", "1K", "1500"},
        {12345, "12,345", "12.3K", "12K", "12345"},
        {999999, "999,999", "1000.0K", "999K", "999999"},
        {1000000, "1,000,000", "1000.0K", "1M", "1000000"},
        {1500000, "1,500,000", "1500.0K", "1M", "1500000"},
        {1234567, "1,234,567", "1234.6K", "1M", "1234567"},
        {-5, "-5", "-5", "-5", "00-5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        const int n = static_cast<int>(c.n);
        EXPECT_EQ(ZendaHelper::GetFormatScoreNum(n), c.score);
        EXPECT_EQ(ZendaHelper::GetFormatNumWithK(n), c.withK);
        EXPECT_EQ(ZendaHelper::GetFormatGameNum(c.n), c.game);
        EXPECT_EQ(ZendaHelper::GetMoreTenFormatStr(n), c.moreTen);
    }
    EXPECT_EQ(ZendaHelper::GetFormatGameNum(1000000000), "1B");
    // One below a billion stays in millions and is cut, not rounded up to "1B".
    EXPECT_EQ(ZendaHelper::GetFormatGameNum(999999999), "999M");
    // This value does not fit in 32 bits, so the game format has to take a 64-bit argument.
    EXPECT_EQ(ZendaHelper::GetFormatGameNum(12345678901LL), "12B");
    EXPECT_EQ(ZendaHelper::GetFormatScoreNum(INT_MAX), "2,147,483,647");
}

TEST_F(ZendaHelperTest, TextParsing) {
    struct IntCase {
        const char* text;
        int value;
    };
    // Outer spaces and a single sign are accepted. A trailing letter, a decimal point, a second
    // sign or a value beyond int all give 0, so a caller cannot tell a failed parse from a real
    // zero.
    const IntCase ints[] = {{"42", 42}, {" -17 ", -17}, {"+8", 8},          {"", 0},
                            {"4x", 0},  {"1.5", 0},     {"99999999999", 0}, {"+-3", 0}};
    for (const IntCase& c : ints) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ZendaHelper::StringToInt(c.text), c.value);
    }

    // The second argument is a set of separator characters, so the comma and the semicolon both
    // split, and spaces around a part are ignored.
    const engine::Vector3 v = ZendaHelper::StringToVector3(" 1.5, -2 ;3", ",;");
    EXPECT_FLOAT_EQ(v.x, 1.5f);
    EXPECT_FLOAT_EQ(v.y, -2.0f);
    EXPECT_FLOAT_EQ(v.z, 3.0f);
    EXPECT_TRUE(lines.empty());

    struct BadCase {
        const char* text;
        const char* error;
    };
    // Only exactly three parts make a vector. Two or four parts give the zero vector and an error
    // in the log.
    const BadCase bad[] = {{"", "str null"}, {"1,2", "str length not 3"}, {"1,2,3,4", "str length not 3"}};
    for (const BadCase& c : bad) {
        SCOPED_TRACE(c.text);
        lines.clear();
        const engine::Vector3 zero = ZendaHelper::StringToVector3(c.text, ",");
        EXPECT_EQ(zero.x + zero.y + zero.z, 0.0f);
        EXPECT_TRUE(Logged(LogLevel::Error, c.error));
    }
}

TEST_F(ZendaHelperTest, UnicodeEscapesRoundTripAndStopAtAFault) {
    // Each unit is written as "/u" and its hexadecimal value without padding: A is 0x41, so it
    // becomes "/u41". The mark is a forward slash, not the usual backslash.
    EXPECT_EQ(ZendaHelper::GBKToUnicode("AB"), "/u41/u42");
    EXPECT_EQ(ZendaHelper::GBKToUnicode(""), "");
    EXPECT_EQ(ZendaHelper::UnicodeToGBK("/u41/u42"), "AB");
    EXPECT_EQ(ZendaHelper::UnicodeToGBK(""), "");
    // Beyond ASCII, beyond the basic plane (a surrogate pair), and the low 16 bits of a long value.
    const std::string text = "\xE4\xBD\xA0\xF0\x9F\x80\x84";
    // The last two units form one character: 0x10000 + 0x3c * 0x400 + 0x4 = 0x1f004. Decoding has
    // to join them again for the round trip to give the same text.
    EXPECT_EQ(ZendaHelper::GBKToUnicode(text), "/u4f60/ud83c/udc04");
    EXPECT_EQ(ZendaHelper::UnicodeToGBK(ZendaHelper::GBKToUnicode(text)), text);
    // Spaces around the digits are ignored, and 0x10041 keeps its low 16 bits, 0x0041, which is A.
    EXPECT_EQ(ZendaHelper::UnicodeToGBK("/u 10041 /u42"), "AB");
    EXPECT_TRUE(lines.empty());

    // A part that is not hexadecimal: what was decoded before it, and the fault in the log.
    EXPECT_EQ(ZendaHelper::UnicodeToGBK("/u41/uzz/u42"), "A");
    EXPECT_TRUE(Logged(LogLevel::Error, "\"zz\" is not a hexadecimal number"));
}

TEST_F(ZendaHelperTest, DaysBetweenIgnoresOrderAndFraction) {
    const engine::DateTime a(2026, 3, 1, 6, 0, 0);
    const engine::DateTime b(2026, 3, 2, 18, 0, 0);
    // The two times are 36 hours apart, which is one and a half days and is cut to 1 in either
    // order.
    EXPECT_EQ(ZendaHelper::GetNumberDaysBetween(a, b), 1);
    EXPECT_EQ(ZendaHelper::GetNumberDaysBetween(b, a), 1);
    // The span is 29 days, 23:59:59, one second short of 30 days.
    EXPECT_EQ(ZendaHelper::GetNumberDaysBetween(a, engine::DateTime(2026, 3, 31, 5, 59, 59)), 29);
    EXPECT_EQ(ZendaHelper::GetNumberDaysBetween(a, a), 0);
}

TEST_F(ZendaHelperTest, RandomIntIncludeCoversBothBoundsForAnyInts) {
    bool sawMin = false;
    bool sawMax = false;
    // With three equally likely values, the chance that 200 draws miss a given bound is (2/3)^200,
    // so a missing bound means that it cannot be drawn.
    for (int i = 0; i < 200; ++i) {
        const int v = ZendaHelper::RandomIntInclude(3, 5);
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 5);
        sawMin = sawMin || v == 3;
        sawMax = sawMax || v == 5;
    }
    EXPECT_TRUE(sawMin && sawMax);

    for (int i = 0; i < 50; ++i) {
        // At the ends of the int range, an inclusive upper bound cannot be had by adding 1 in int,
        // since INT_MAX + 1 overflows.
        EXPECT_GE(ZendaHelper::RandomIntInclude(INT_MAX - 1, INT_MAX), INT_MAX - 1);
        EXPECT_LE(ZendaHelper::RandomIntInclude(INT_MIN, INT_MIN + 1), INT_MIN + 1);
    }
    EXPECT_EQ(ZendaHelper::RandomIntInclude(INT_MAX, INT_MAX), INT_MAX);
    ZendaHelper::RandomIntInclude(INT_MIN, INT_MAX); // no overflow under the sanitizer

    // Reversed bounds answer min and leave the shared generator where it was.
    engine::Random::InitState(11);
    const int expected = engine::Random::Range(0, 1000);
    engine::Random::InitState(11);
    EXPECT_EQ(ZendaHelper::RandomIntInclude(9, 2), 9);
    // The seed was set again before the reversed call, so getting the same first number shows that
    // the call drew nothing.
    EXPECT_EQ(engine::Random::Range(0, 1000), expected);
}

TEST_F(ZendaHelperTest, SurnamesArePronounceableAndCapitalised) {
    // The seed rises each time the seeder is asked, so the names vary within the loop while every
    // run of the test sees the same sequence.
    std::uint64_t seed = 1;
    engine::SystemRandom::SetSeeder([&seed] { return seed++; });
    int withMc = 0;
    for (int i = 0; i < 2000; ++i) {
        const std::string name = ZendaHelper::GenerateSurname();
        SCOPED_TRACE(name);
        ASSERT_GE(name.size(), 2u);
        // The cast is needed because isupper and islower are undefined for negative char values.
        ASSERT_TRUE(std::isupper(static_cast<unsigned char>(name[0])));
        // A name that begins with "Mc" has a second capital at index 2. The checks start from
        // there, and every letter after it must be lower case.
        const std::size_t body = name.rfind("Mc", 0) == 0 ? 2 : 0;
        withMc += body == 2 ? 1 : 0;
        ASSERT_TRUE(std::isupper(static_cast<unsigned char>(name[body])));
        for (std::size_t k = body + 1; k < name.size(); ++k) {
            ASSERT_TRUE(std::islower(static_cast<unsigned char>(name[k])));
        }
    }
    // Makes sure that the loop really met the "Mc" form and did not pass on plain names alone.
    EXPECT_GT(withMc, 0);
    // The generator comes from the installed seeder, so a run can be replayed.
    engine::SystemRandom::SetSeeder([] { return 7; });
    const std::string a = ZendaHelper::GenerateSurname();
    // Equal names from a constant seed show that each call starts a new generator instead of
    // continuing an earlier one.
    EXPECT_EQ(ZendaHelper::GenerateSurname(), a);
}

TEST_F(ZendaHelperTest, ListsTravelBareThroughTheJsonUtility) {
    EXPECT_EQ(ZendaHelper::ToJson(std::vector<int>{1, 2}), "[1,2]");
    EXPECT_EQ(ZendaHelper::ToJson(std::optional<std::vector<int>>{}), "null");
    // The result has two layers: the outer one says whether the text could be read, the inner one
    // whether it held a list or null. Both must be tested before the list is used.
    auto back = ZendaHelper::FromJson<std::vector<int>>("[1,2]");
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->has_value());
    EXPECT_EQ(**back, (std::vector<int>{1, 2}));
    auto none = ZendaHelper::FromJson<std::vector<int>>("null");
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->has_value());
    // A Pack handed over directly keeps its "data" key, whereas the lists above are written
    // without any wrapper.
    EXPECT_EQ(ZendaHelper::ToJson(ZendaHelper::Pack<int>{5}), R"({"data":5})");
}

TEST_F(ZendaHelperTest, ChildLookups) {
    BuildTree();
    // Substring match, the object itself first; inactive subtrees only when asked.
    EXPECT_EQ(ZendaHelper::GetChildByName(root, "root"), root);
    // Both btnA and btnB contain "btn"; the first one in tree order is returned.
    EXPECT_EQ(ZendaHelper::GetChildByName(root, "btn"), btnA);
    EXPECT_EQ(ZendaHelper::GetChildByName(root, "btnB"), btnB);
    EXPECT_EQ(ZendaHelper::GetChildByName(root, "btnB", false), nullptr);
    EXPECT_EQ(ZendaHelper::GetChildByName(root, "nothing"), nullptr);

    std::vector<std::string> names;
    for (Transform* t : ZendaHelper::GetAllChildExcludeSelf(root)) {
        names.push_back(t->gameObject()->name());
    }
    // A parent comes before its children, and the inactive branch is included.
    EXPECT_EQ(names, (std::vector<std::string>{"btnA", "iconA", "hidden", "btnB"}));
    EXPECT_TRUE(ZendaHelper::GetAllChildExcludeSelf(nullptr).empty());
    EXPECT_TRUE(Logged(LogLevel::Warning, "parentObj 为null"));

    // Only direct children count: iconA is active but one level deeper, and hidden is inactive.
    EXPECT_EQ(ZendaHelper::GetActiveChilds(root->transform()), (std::vector<GameObject*>{btnA}));

    // Paths and exact names, logged only when asked.
    lines.clear();
    EXPECT_EQ(ZendaHelper::GetChildVantle("hidden/btnB", root->transform(), true), btnB);
    EXPECT_EQ(ZendaHelper::GetChildComponent<Transform>(root->transform(), "btnA/iconA", true), iconA->transform());
    // btnA exists but has no collider. The answer is null with nothing logged, even though logging
    // is on, so the log reports a missing object and not a missing component.
    EXPECT_EQ(ZendaHelper::GetChildComponent<engine::BoxCollider>("btnA", root->transform(), true), nullptr);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(ZendaHelper::GetChildVantle("btnA/none", root->transform(), false), nullptr);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(ZendaHelper::GetChildVantle("btnA/none", root->transform(), true), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Error, "Get Child Error: btnA/none"));
    EXPECT_EQ(ZendaHelper::GetChildVantle("btnA", nullptr, true), nullptr);

    // This search wants the whole name, enters inactive branches, and does not consider the
    // starting object itself.
    EXPECT_EQ(ZendaHelper::DFSFindObject(root->transform(), "btnB"), btnB);
    EXPECT_EQ(ZendaHelper::DFSFindObject(root->transform(), "btn"), nullptr);
    EXPECT_EQ(ZendaHelper::DFSFindObject(root->transform(), "panel_root"), nullptr);
    lines.clear();
    EXPECT_EQ(ZendaHelper::GetVantle("iconA", root->transform(), true), iconA);
    // GetVantle wants the whole name too, so "icon" does not find iconA.
    EXPECT_EQ(ZendaHelper::GetVantle("icon", root->transform(), true), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Error, "Find Vantle Error: icon"));

    // The path runs from the object up to its root, the reverse of the order that GetChildVantle
    // takes.
    EXPECT_EQ(ZendaHelper::GetRootPathName(iconA->transform()), "/iconA/btnA/panel_root");
}

TEST_F(ZendaHelperTest, TransformsResetAndReparent) {
    BuildTree();
    Transform* t = iconA->transform();
    struct Case {
        bool selfRotation, selfScale;
        float angle, scale;
    };
    // The flags say whether the child keeps its own rotation and scale; the position is reset in
    // every case. Starting from 30 degrees and scale 2, {true, false} leaves 30 degrees and scale
    // 1.
    const Case cases[] = {
        {false, false, 0.0f, 1.0f}, {true, false, 30.0f, 1.0f}, {false, true, 0.0f, 2.0f}, {true, true, 30.0f, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.selfRotation) + std::to_string(c.selfScale));
        t->SetLocalPosition({1.0f, 2.0f, 3.0f});
        t->SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
        t->SetLocalScale({2.0f, 2.0f, 2.0f});
        ZendaHelper::SetChild(iconA, hidden, c.selfRotation, c.selfScale);
        EXPECT_EQ(t->parent(), hidden->transform());
        EXPECT_FLOAT_EQ(t->localPosition().x, 0.0f);
        EXPECT_NEAR(t->localEulerAngles().z, c.angle, 1e-3f);
        EXPECT_FLOAT_EQ(t->localScale().y, c.scale);
        // The overload for transforms moves the icon back below btnA, so the next row starts from
        // a different parent again.
        ZendaHelper::SetChild(t, btnA->transform(), true, true);
        EXPECT_EQ(t->parent(), btnA->transform());
    }

    // Whole subtrees go at once: btnB sits below hidden, yet it is dead as soon as the call
    // returns. The object passed in survives.
    ZendaHelper::DestoryAllChild(root->transform());
    EXPECT_FALSE(btnA->IsAlive());
    EXPECT_FALSE(btnB->IsAlive());
    EXPECT_TRUE(root->IsAlive());
    ZendaHelper::DestoryAllChild(nullptr);
}

TEST_F(ZendaHelperTest, BehaviourOfAPageObject) {
    GameObject* plain = GameObject::Create("plain");
    engine::Behaviour* added = ZendaHelper::GetTTUIVex<EmptyPage>(plain);
    ASSERT_NE(dynamic_cast<EmptyPage*>(added), nullptr);
    // A second call finds the behaviour added by the first and does not add another.
    EXPECT_EQ(ZendaHelper::GetTTUIVex<EmptyPage>(plain), added);

    GameObject* page = GameObject::Create("page");
    page->AddComponent<engine::Rigidbody2D>(); // not a behaviour
    auto* own = page->AddComponent<PageBehaviour>();
    // An existing behaviour of another type is returned as it is and no EmptyPage is added, so a
    // caller must not assume that the result has the type it asked for.
    EXPECT_EQ(ZendaHelper::GetTTUIVex<EmptyPage>(page), own);
    EXPECT_EQ(page->GetComponent<EmptyPage>(), nullptr);
    EXPECT_EQ(ZendaHelper::GetTTUIVex<EmptyPage>(nullptr), nullptr);
}

TEST_F(ZendaHelperTest, SwitchesReachTheWholeSubtree) {
    BuildTree();
    // Colliders and renderers: every one, inactive objects included.
    std::vector<engine::BoxCollider*> colliders;
    std::vector<engine::MeshRenderer*> renderers;
    // The order matters further down: index 0 is the root, 1 is iconA, and 2 is btnB in the
    // inactive branch.
    for (GameObject* o : {root, iconA, btnB}) {
        colliders.push_back(o->AddComponent<engine::BoxCollider>());
        renderers.push_back(o->AddComponent<engine::MeshRenderer>());
    }
    ZendaHelper::SetVantleCollider(root, false);
    ZendaHelper::setVantleRenderState(root, false);
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        EXPECT_FALSE(colliders[i]->enabled());
        EXPECT_FALSE(renderers[i]->enabled());
    }
    ZendaHelper::SetLayer(root, 5);
    EXPECT_EQ(btnB->layer(), 5);
    EXPECT_EQ(iconA->layer(), 5);

    // Own materials get the queue everywhere; shared materials get colour and shader on active objects only.
    auto shared = std::make_shared<engine::Material>();
    auto hiddenShared = std::make_shared<engine::Material>();
    // The root and iconA share one material, while btnB has another. That way the second material
    // shows whether colour and shader changes reach the inactive branch.
    renderers[0]->SetSharedMaterial(shared);
    renderers[1]->SetSharedMaterial(shared);
    renderers[2]->SetSharedMaterial(hiddenShared);
    ZendaHelper::SetVantleColor(root, engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    ZendaHelper::SetShader(root, engine::Shader::kGreyName);
    EXPECT_EQ(shared->color(), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(shared->shader()->grey());
    EXPECT_EQ(hiddenShared->color(), engine::Color::white());
    EXPECT_FALSE(hiddenShared->shader()->grey());
    ZendaHelper::SetAllChildsRenderQueue(root, 4000);
    for (engine::MeshRenderer* r : renderers) {
        EXPECT_EQ(r->material()->renderQueue(), 4000);
    }
    // The shared material keeps its queue of 3000, so 4000 went to the renderers' own materials
    // and does not spread through the shared one.
    EXPECT_EQ(shared->renderQueue(), 3000);

    // Rigid bodies on active objects only.
    auto* bodyA = iconA->AddComponent<engine::Rigidbody2D>();
    auto* bodyB = btnB->AddComponent<engine::Rigidbody2D>();
    ZendaHelper::SetRigidbody(root, true);
    EXPECT_TRUE(bodyA->isKinematic());
    EXPECT_FALSE(bodyB->isKinematic());
}

TEST_F(ZendaHelperTest, FogParticlesAndModels) {
    // The caller chooses just the colour; mode, density and distances are set by the helper.
    ZendaHelper::ShowFog(engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_TRUE(engine::RenderSettings::fog());
    EXPECT_EQ(engine::RenderSettings::fogMode(), engine::FogMode::Linear);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogDensity(), 0.02f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogStartDistance(), 35.0f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogEndDistance(), 100.0f);
    ZendaHelper::showDarkFog();
    EXPECT_EQ(engine::RenderSettings::fogColor(), engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogStartDistance(), 15.0f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogEndDistance(), 60.0f);

    GameObject* fx = GameObject::Create("fx");
    auto* particles = fx->AddComponent<engine::ParticleSystem>();
    ZendaHelper::SetParticleSystemScale(particles, 2.0f); // no force: nothing
    auto* force = fx->AddComponent<engine::ConstantForce2D>();
    force->SetForce({1.0f, -3.0f});
    // Both components are multiplied and keep their sign: (1, -3) times 2 is (2, -6).
    ZendaHelper::SetParticleSystemScale(particles, 2.0f);
    EXPECT_FLOAT_EQ(force->force().x, 2.0f);
    EXPECT_FLOAT_EQ(force->force().y, -6.0f);

    // One unit of scale is one screen pixel: 2 x orthographic size / pixel height.
    auto* camera = GameObject::Create("cam")->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(6.4f);
    GameObject* holder = GameObject::Create("holder");
    GameObject* model = GameObject::Create("model");
    model->transform()->SetLocalPosition({5.0f, 5.0f, 5.0f});
    // Without a camera there is no pixel size to work from, and the model is left where it was,
    // not even moved below the holder.
    ZendaHelper::Show3DModel(model, nullptr, holder->transform(), {1, 1, 1}, {});
    EXPECT_EQ(model->transform()->parent(), nullptr);
    ZendaHelper::Show3DModel(model, camera, holder->transform(), {100.0f, 50.0f, 1.0f}, {0.0f, 0.0f, 90.0f});
    EXPECT_EQ(model->transform()->parent(), holder->transform());
    // An orthographic size of 6.4 is half the view height, so the view is 12.8 units high. With
    // 1280 pixels, one pixel would be 0.01 units and a scale of 100 would become 1.
    const float pixel = 12.8f / camera->pixelHeight();
    EXPECT_FLOAT_EQ(model->transform()->localScale().x, 100.0f * pixel);
    EXPECT_FLOAT_EQ(model->transform()->localScale().y, 50.0f * pixel);
    EXPECT_FLOAT_EQ(model->transform()->localPosition().x, 0.0f);
    EXPECT_NEAR(model->transform()->eulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(ZendaHelperTest, AnimationQueries) {
    GameObject* obj = GameObject::Create("anim");
    // An object without an Animation gives an empty name and a length of 0 instead of failing.
    EXPECT_EQ(ZendaHelper::GetCurrentPlayingAnimationClip(obj), "");
    EXPECT_EQ(ZendaHelper::GetgAnimationClipLength(obj, "show"), 0.0f);
    auto* animation = obj->AddComponent<engine::Animation>();
    animation->AddClip(std::make_shared<engine::AnimationClip>("show", 0.75f));
    // Adding a clip does not start it, so there is still no current clip until Play.
    EXPECT_EQ(ZendaHelper::GetCurrentPlayingAnimationClip(obj), "");
    animation->Play("show");
    EXPECT_EQ(ZendaHelper::GetCurrentPlayingAnimationClip(obj), "show");
    EXPECT_FLOAT_EQ(ZendaHelper::GetgAnimationClipLength(obj, "show"), 0.75f);
    EXPECT_EQ(ZendaHelper::GetgAnimationClipLength(obj, "hide"), 0.0f);
    EXPECT_EQ(ZendaHelper::GetCurrentPlayingAnimationClip(nullptr), "");
}
