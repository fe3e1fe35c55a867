/*
 * Checks an object pool that copies named templates, hands the copies out and takes them back for
 * reuse. A request finds its pool by the name in lower case; giving an object back hides it at
 * once and queues it, and a pass once a frame, after the per-frame callbacks, makes queued objects
 * free. The tests step frames to drive that cycle and look straight into the pools, templates and
 * queue. The fixture lays out a settings file and registers the templates before a test first
 * calls the pool.
 */
#include "foundation/VoKWPool.h"

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "FoundationFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/storage/StoragePaths.h"
#include "foundation/ZendaCoroutine.h"
#include "tests/support/TempDir.h"

using engine::GameObject;
using engine::LogLevel;

namespace {

class TileView : public KWRecycler {};
class Marker : public engine::Behaviour {};

// Runs test code in a frame's per-frame callback and in its late callback (after the routine pass).
class FrameDriver : public engine::Behaviour {
public:
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;

protected:
    void Update() override {
        if (onUpdate) {
            // The slot is emptied before its callback runs, so each callback runs once and may
            // itself set the next one.
            std::exchange(onUpdate, nullptr)();
        }
    }
    void LateUpdate() override {
        if (onLateUpdate) {
            std::exchange(onLateUpdate, nullptr)();
        }
    }
};

// A pool asset with one listed template ("ScoreBox") and the folder "Pool" holding "tileui".
class VoKWPoolTest : public foundationtest::FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        VoKWPool::ResetInstance();
        ZendaCoroutine::ResetInstance();
        engine::StoragePaths::SetAssetsRoot(assets.Str());
        // Missing is listed but never registered, which gives the one warning counted later. The
        // unnamed stream closes at the end of this statement, so the file is complete before the
        // pool can read it.
        std::ofstream(assets / "KWPoolSetting.json") << R"({"tessels": ["ScoreBox", "Missing"], "tesselPath": "Pool"})";
        engine::Templates::Register("Pool/tileui", [] {
            // The root's name differs from both the key and the requested names, so a right name
            // on a copy proves the pool set it. TileView derives from KWRecycler and so serves as
            // the recycler the pool needs.
            GameObject* root = GameObject::Create("TileTemplate");
            root->AddComponent<TileView>();
            return root;
        });
        engine::Templates::Register("ScoreBox", [] {
            GameObject* root = GameObject::Create("ScoreBox");
            root->AddComponent<KWRecycler>();
            return root;
        });
        // This template has no recycler on purpose, for the test of faulty requests.
        engine::Templates::Register("Pool/plain", [] { return GameObject::Create("plain"); });
    }
    void TearDown() override {
        VoKWPool::ResetInstance();
        engine::StoragePaths::Reset();
        FoundationTest::TearDown();
    }
    // The key must be given in lower case, as the pool stores it. The lookup uses find because
    // indexing the map would create an empty pool just by asking.
    static std::size_t PoolSize(const char* key) {
        auto& pools = VoKWPool::Instance().pools;
        auto it = pools.find(key);
        return it != pools.end() ? it->second.size() : 0;
    }
    // The object must carry a KWRecycler, since the result of GetComponent is used without a null
    // check.
    static RECYCLE_STATE StateOf(GameObject* object) { return object->GetComponent<KWRecycler>()->State; }

    TempDir assets;
};

TEST_F(VoKWPoolTest, AGivenBackObjectIsFreeOnlyAfterTheRecyclingPass) {
    GameObject* parent = GameObject::Create("Board");
    GameObject* first = VoKWPool::GetItem("TileUI", parent->transform());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "TileUI");
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(StateOf(first), RECYCLE_STATE::OCCUPIED);
    EXPECT_EQ(first->transform()->parent(), parent->transform());

    VoKWPool::Abandon(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(StateOf(first), RECYCLE_STATE::ABANDONED);
    GameObject* second = VoKWPool::GetItem("TileUI");
    EXPECT_NE(second, first) << "not free until the pass";
    EXPECT_EQ(PoolSize("tileui"), 2u);

    VoKWPool::Abandon(second);
    // One pass frees both queued objects. The two requests after it, in different letter case,
    // take them back in the order they were made, so the pool stays at two.
    engine::Engine::Step(1);
    EXPECT_EQ(StateOf(first), RECYCLE_STATE::PREPARED);
    EXPECT_EQ(VoKWPool::GetItem("tileui"), first) << "the first free one in creation order";
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(StateOf(first), RECYCLE_STATE::OCCUPIED);
    EXPECT_EQ(VoKWPool::GetItem("TILEUI"), second);
    EXPECT_EQ(PoolSize("tileui"), 2u);
}

// The pass runs after the per-frame callbacks: a release there is free later in the same frame, a release after
// the pass (a late callback, a tween) in the next frame.
TEST_F(VoKWPoolTest, RecyclingTimingInFrames) {
    struct Case {
        const char* what;
        bool releaseLate; // released in the late callback instead of the per-frame one
        int requestFrame; // frames after the release frame
        bool requestLate; // requested in the late callback
        bool reused;
    };
    const Case cases[] = {
        {"per-frame release, late request in the same frame", false, 0, true, true},
        {"per-frame release, per-frame request in the next frame", false, 1, false, true},
        {"late release, per-frame request in the next frame", true, 1, false, false},
        {"late release, late request in the next frame", true, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts afresh: the pool is dropped, the engine cleared, and the settings and
        // templates laid out again, so no instance from an earlier case can be handed out.
        VoKWPool::ResetInstance();
        engine::Engine::Reset();
        SetUp();
        GameObject* item = VoKWPool::GetItem("TileUI");
        FrameDriver* driver = GameObject::Create("Driver")->AddComponent<FrameDriver>();
        // Starting the driver gets a step of its own, so the release below falls in a frame whose
        // callbacks surely run.
        engine::Engine::Step(1); // the driver starts
        GameObject* handedOut = nullptr;
        auto release = [item] { VoKWPool::Abandon(item); };
        auto request = [&handedOut] { handedOut = VoKWPool::GetItem("TileUI"); };
        (c.releaseLate ? driver->onLateUpdate : driver->onUpdate) = release;
        // For a request in the release frame both callbacks are set before the single step. They
        // must use different slots, as the second would otherwise replace the first and nothing
        // would be released.
        if (c.requestFrame == 0) {
            (c.requestLate ? driver->onLateUpdate : driver->onUpdate) = request;
        }
        engine::Engine::Step(1);
        // In the second frame a per-frame request comes before the pass and a late one after it.
        // An object released late in the first frame is therefore still queued for the former,
        // which gets a new copy, and free for the latter.
        if (c.requestFrame == 1) {
            (c.requestLate ? driver->onLateUpdate : driver->onUpdate) = request;
            engine::Engine::Step(1);
        }
        ASSERT_NE(handedOut, nullptr);
        EXPECT_EQ(handedOut == item, c.reused);
    }
}

TEST_F(VoKWPoolTest, NamesKeysAndTemplates) {
    GameObject* caller = GameObject::Create("Caller");
    GameObject* a = VoKWPool::GetItem("TileUI", caller->transform());
    GameObject* b = VoKWPool::GetItem("tileui");
    EXPECT_EQ(a->name(), "TileUI");
    EXPECT_EQ(b->name(), "tileui");
    EXPECT_EQ(PoolSize("tileui"), 2u) << "one pool whatever the case";

    // The folder template is an inactive copy named by the key under the hidden persistent root.
    GameObject* mold = VoKWPool::Instance().molds["tileui"].Get();
    ASSERT_NE(mold, nullptr);
    EXPECT_EQ(mold->name(), "tileui");
    EXPECT_FALSE(mold->activeSelf());
    EXPECT_EQ(mold->transform()->parent()->gameObject()->name(), "+KWPool");
    EXPECT_FALSE(mold->transform()->parent()->gameObject()->activeSelf());
    EXPECT_EQ(caller->transform()->childCount(), 1) << "only the handed-out object is under the caller";
    EXPECT_EQ(GameObject::Find("+KWPool"), nullptr) << "hidden from finds";

    // A listed template is the template itself, keyed by its name; an unregistered one is skipped with a warning.
    EXPECT_TRUE(VoKWPool::Contains("scorebox"));
    EXPECT_EQ(VoKWPool::Instance().molds["scorebox"].Get(), engine::Templates::Get("ScoreBox"));
    EXPECT_FALSE(VoKWPool::Contains("Missing"));
    // The warning is for the listed name Missing; no other request in this test may add one.
    EXPECT_EQ(Count(LogLevel::Warning), 1);
    EXPECT_EQ(VoKWPool::GetItem("ScoreBox")->name(), "ScoreBox");
    EXPECT_TRUE(VoKWPool::initialized());
}

// The folder templates and the recycling pass live for the run; the instances belong to their scenes.
TEST_F(VoKWPoolTest, TemplatesAndThePassSurviveSceneLoads) {
    engine::SceneManager::RegisterScene("Next", [](engine::Scene&) {});
    // A Ref turns false once its object is destroyed, which a raw pointer could not tell.
    const engine::Ref<GameObject> before = VoKWPool::GetItem("TileUI");
    engine::SceneManager::LoadScene("Next");
    engine::Engine::Step(1);
    EXPECT_FALSE(before);
    ASSERT_TRUE(VoKWPool::Instance().molds["tileui"]);

    GameObject* item = VoKWPool::GetItem("TileUI");
    ASSERT_NE(item, nullptr);
    VoKWPool::Abandon(item);
    engine::Engine::Step(1);
    EXPECT_EQ(VoKWPool::GetItem("TileUI"), item);
    // The instance that went with the old scene no longer counts, and the one made after the load
    // was freed by a pass still running, so a single entry remains.
    EXPECT_EQ(PoolSize("tileui"), 1u);
}

TEST_F(VoKWPoolTest, OnlyInactiveFreeInstancesAreHandedOut) {
    GameObject* item = VoKWPool::GetItem<TileView>("TileUI")->gameObject();
    VoKWPool::Abandon(item);
    // Being released and having gone through the pass is not enough: an active object is passed
    // over, so that one in use is not handed out twice.
    item->SetActive(true); // its owner took it back
    engine::Engine::Step(1);
    EXPECT_NE(VoKWPool::GetItem("TileUI"), item);

    // GetItem<T> without T answers null but hands the object out all the same.
    EXPECT_EQ(VoKWPool::GetItem<Marker>("TileUI"), nullptr);
    // The three are the reactivated object, its replacement and the copy made for the Marker
    // request. All count as in use, so a caller that gets null here still leaves an instance
    // taken.
    EXPECT_EQ(PoolSize("tileui"), 3u);
    EXPECT_EQ(VoKWPool::GetUsingItems("TileUI").size(), 3u);
}

TEST_F(VoKWPoolTest, DestroyedInstancesAndTemplatesAreNeverHandedOut) {
    GameObject* parent = GameObject::Create("Page");
    GameObject* kept = VoKWPool::GetItem("TileUI");
    GameObject* a = VoKWPool::GetItem("TileUI", parent->transform());
    // This one is destroyed while still handed out, whereas the one before it is destroyed while
    // waiting in the queue; the pass and the next request must cope with both.
    VoKWPool::GetItem("TileUI", parent->transform());
    VoKWPool::Abandon(a); // queued, then destroyed with its parent
    engine::Destroy(parent);
    engine::Engine::Step(1);
    GameObject* next = VoKWPool::GetItem("TileUI");
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->IsAlive());
    EXPECT_NE(next, kept);
    // Three copies were made and two went with their parent, so only the kept one and the new one
    // are left.
    EXPECT_EQ(PoolSize("tileui"), 2u) << "the destroyed ones are dropped";
    EXPECT_EQ(VoKWPool::GetUsingItems().size(), 2u);

    // A destroyed folder template is looked up again rather than copied.
    engine::Destroy(VoKWPool::Instance().molds["tileui"].Get());
    GameObject* fresh = VoKWPool::GetItem("TileUI");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->GetComponent<TileView>(), nullptr);
    EXPECT_TRUE(VoKWPool::Instance().molds["tileui"]);
}

TEST_F(VoKWPoolTest, FaultyRequestsAndReleases) {
    EXPECT_EQ(VoKWPool::GetItem("NoSuchItem"), nullptr);
    EXPECT_EQ(lines.back(), (Line{LogLevel::Error, "VoKWPool : no template for item [NoSuchItem]"}));
    EXPECT_EQ(VoKWPool::GetItem("plain"), nullptr) << "a template without a recycler gives nothing";
    EXPECT_EQ(lines.back().first, LogLevel::Error);

    GameObject* stray = GameObject::Create("Stray");
    lines.clear();
    // Without a recycler the object cannot be managed: the release warns, leaves it active and
    // queues nothing, and asking whether it is occupied answers false with an error.
    VoKWPool::Abandon(stray);
    EXPECT_TRUE(stray->activeSelf());
    EXPECT_EQ(Count(LogLevel::Warning), 1);
    EXPECT_TRUE(VoKWPool::Instance().prepareQueue.empty());
    EXPECT_FALSE(VoKWPool::IsOccupied(stray));
    EXPECT_EQ(lines.back(), (Line{LogLevel::Error, "Can't manage Vantle - Stray"}));

    // A second release queues it again, without a warning; it becomes free once.
    GameObject* item = VoKWPool::GetItem("TileUI");
    EXPECT_TRUE(VoKWPool::IsOccupied(item));
    lines.clear();
    VoKWPool::Abandon(item);
    VoKWPool::Abandon(item);
    EXPECT_TRUE(lines.empty());
    // The queue holds the object twice, but being free is a state on the instance itself, so the
    // pass empties both entries into one free instance and the second request gets another object.
    EXPECT_EQ(VoKWPool::Instance().prepareQueue.size(), 2u);
    engine::Engine::Step(1);
    EXPECT_TRUE(VoKWPool::Instance().prepareQueue.empty());
    EXPECT_EQ(VoKWPool::GetItem("TileUI"), item);
    EXPECT_NE(VoKWPool::GetItem("TileUI"), item) << "freed once";
}

TEST_F(VoKWPoolTest, WarmUpClearAndMolds) {
    VoKWPool::WarmUpItem("TileUI", 3);
    ASSERT_EQ(PoolSize("tileui"), 3u);
    // This is a reference into the pool's own list, so it is read only before ClearPool empties
    // that list.
    const auto& list = VoKWPool::Instance().pools["tileui"];
    EXPECT_EQ(list[0]->gameObject()->name(), "TileUI_0");
    EXPECT_EQ(list[2]->gameObject()->name(), "TileUI_2");
    EXPECT_TRUE(VoKWPool::GetUsingItems().empty()) << "warmed-up instances are free at once";
    GameObject* firstWarm = list[0]->gameObject();
    EXPECT_EQ(VoKWPool::GetItem("TileUI"), firstWarm);
    // Asking for 2 when 3 exist adds nothing, even though one of the three is handed out.
    VoKWPool::WarmUpItem("TileUI", 2);
    EXPECT_EQ(PoolSize("tileui"), 3u);

    // Clearing the pool destroys handed-out instances too: firstWarm is in use at this point.
    // Clear goes further and also drops the keys and the pool's own template copies.
    VoKWPool::ClearPool();
    EXPECT_FALSE(firstWarm->IsAlive());
    EXPECT_EQ(PoolSize("tileui"), 0u);
    EXPECT_TRUE(VoKWPool::Contains("TileUI")) << "templates and keys stay";

    GameObject* mold = VoKWPool::Instance().molds["tileui"].Get();
    VoKWPool::Clear();
    EXPECT_FALSE(VoKWPool::Contains("TileUI"));
    EXPECT_FALSE(mold->IsAlive()) << "the folder template's copy goes";
    EXPECT_TRUE(engine::Templates::Get("ScoreBox")->IsAlive()) << "a listed template is not ours to destroy";

    // GetMold keeps the folder's template itself, looked up by the name as written.
    EXPECT_EQ(VoKWPool::GetMold("tileui"), engine::Templates::Get("Pool/tileui"));
    // This depends on the call before it, which stored the template under the key tileui. Plain
    // has had no such call, and the folder holds only plain in lower case, so it finds nothing.
    EXPECT_EQ(VoKWPool::GetMold("TileUI"), engine::Templates::Get("Pool/tileui")) << "known under the key now";
    EXPECT_EQ(VoKWPool::GetMold("Plain"), nullptr);
}

} // namespace
