/*
 * Checks how a panel slides into and out of its popup: where it starts, the curve it follows,
 * where it stops and after how many frames it reports the end. The fixture builds a popup whose
 * camera gives the screen size, and so the distance of a slide, and hands camera and panel to the
 * animation before a test moves anything. A test then sets directions or durations and starts a
 * movement. The Run helpers step the engine until the completion has run and return the frames it
 * took. Frame counts are worked out at 30 frames a second.
 */
#include "SceneFixture.h"

#include "engine/core/Random.h"
#include "engine/tween/Easing.h"
#include "scene_framework/PopupAnimation.h"

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace scenetest {
namespace {

using Dir = PopupAnimation::DIRECTION;

class PopupAnimationTest : public SceneTest {
protected:
    // A popup with its design camera (7.2 x 12.8 world units) and a panel resting at local (0, 0).
    void SetUp() override {
        SceneTest::SetUp();
        popup = engine::GameObject::Create("Popup");
        auto* camera = engine::GameObject::Create("cam", popup->transform())->AddComponent<engine::Camera>();
        camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        panel = engine::GameObject::Create("panel", popup->transform());
        anim = popup->AddComponent<PopupAnimation>();
        anim->SetCam(camera);
        anim->SetTarget(panel);
    }
    engine::Vector3 Pos() const { return panel->transform()->localPosition(); }
    // The position in hundredths, to compare places reached by different float paths.
    std::pair<int, int> Rounded() const {
        // Rounds rather than cuts off, so -12.799999 and -12.8 both become -1280 and count as one
        // place in a set.
        return {static_cast<int>(std::lround(Pos().x * 100.0f)), static_cast<int>(std::lround(Pos().y * 100.0f))};
    }
    // Starts a movement and counts the frames until its completion runs; the position after each frame is kept.
    int RunShow() { return Run(true); }
    int RunClose() { return Run(false); }
    int Run(bool show) {
        // The flag is shared with the callback, which may still be held by the animation after the
        // loop has given up.
        auto done = std::make_shared<bool>(false);
        auto complete = [done] { *done = true; };
        show ? anim->AnimateShow(complete) : anim->AnimateClose(complete);
        int frames = 0;
        path.clear();
        // The limit of 600 frames is 20 seconds, so a movement that does not complete makes the
        // test fail instead of hang.
        while (!*done && frames < 600) {
            engine::Engine::Step();
            path.push_back(Pos());
            ++frames;
        }
        return frames;
    }

    engine::GameObject* popup = nullptr;
    engine::GameObject* panel = nullptr;
    PopupAnimation* anim = nullptr;
    std::vector<engine::Vector3> path;
};

TEST_F(PopupAnimationTest, TheDefaultsMoveNothingAndEndAtTheFirstTweenUpdate) {
    EXPECT_FLOAT_EQ(anim->ScreenSize().x, 7.2f);
    EXPECT_FLOAT_EQ(anim->ScreenSize().y, 12.8f);
    EXPECT_EQ(anim->ShowDirection(), Dir::NONE);
    EXPECT_EQ(anim->CloseDirection(), Dir::NONE);
    EXPECT_EQ(anim->ShowEase(), engine::Ease::OutElastic);
    EXPECT_EQ(anim->CloseEase(), engine::Ease::InElastic);
    // With no direction there is no way to go, so the duration is not waited out and the
    // completion comes with the first frame.
    EXPECT_EQ(RunShow(), 1);
    EXPECT_EQ(RunClose(), 1);
    EXPECT_EQ(Pos(), engine::Vector3());
}

TEST_F(PopupAnimationTest, UpRisesFromOneScreenBelowWithAnElasticOvershootAndDownLeavesOneScreenBelow) {
    anim->SetShowDirection(Dir::UP);
    anim->SetCloseDirection(Dir::DOWN);
    auto done = std::make_shared<bool>(false);
    anim->AnimateShow([done] { *done = true; });
    EXPECT_FLOAT_EQ(Pos().y, -12.8f) << "put one screen below at once";
    // Sample the rise against the elastic-out curve with amplitude 0.8 and period 0.7 x 0.625 = 0.4375 s.
    float highest = -100.0f;
    float elapsed = 0.0f;
    int frames = 0;
    while (!*done && frames < 100) {
        // Steps of 0.05 s sample the curve more evenly than whole frames; 0.7 / 0.05 gives the 14
        // steps expected below.
        engine::Engine::Advance(0.05);
        elapsed += 0.05f;
        ++frames;
        highest = std::max(highest, Pos().y);
        // Compares up to the 13th step at 0.65 s. The 14th ends the movement and is covered by the
        // exact check of the resting place.
        if (elapsed < 0.69f) {
            // The curve runs from 0 to 1, so y goes from -12.8 to 0. Where the curve passes 1, y
            // is above 0, which is the overshoot measured by highest.
            float expected =
                -12.8f + 12.8f * engine::Easing::Evaluate(engine::Ease::OutElastic, elapsed, 0.7f, 0.8f, 0.4375f);
            EXPECT_NEAR(Pos().y, expected, 1e-3f) << "at " << elapsed << " s";
        }
    }
    EXPECT_EQ(frames, 14) << "0.7 s in steps of 0.05 s";
    EXPECT_GT(highest, 0.5f) << "overshoots its resting place";
    EXPECT_EQ(Pos(), engine::Vector3());

    // 0.35 s * 30 = 10.5, so the movement ends with the 11th frame.
    EXPECT_EQ(RunClose(), 11) << "0.35 s at 30 frames a second";
    EXPECT_FLOAT_EQ(Pos().y, -12.8f);
    EXPECT_FLOAT_EQ(Pos().x, 0.0f);
}

TEST_F(PopupAnimationTest, AShowStartsFromItsRestingPlaceWhereverTheLastCloseLeftThePanel) {
    struct Case {
        Dir show;
        engine::Vector3 start;
    };
    const Case cases[] = {
        {Dir::UP, {0.0f, -12.8f, 0.0f}},
        {Dir::DOWN, {0.0f, 12.8f, 0.0f}},
        {Dir::LEFT, {-7.2f, 0.0f, 0.0f}},
        {Dir::RIGHT, {7.2f, 0.0f, 0.0f}},
    };
    // Every close leaves the panel at x = 7.2, so a show that started from the panel's current
    // place would be off by one screen width.
    anim->SetCloseDirection(Dir::RIGHT);
    for (const Case& c : cases) {
        RunClose();
        EXPECT_FLOAT_EQ(Pos().x, 7.2f);
        anim->SetShowDirection(c.show);
        // Places the panel at its start at once, so the start can be checked before a frame runs.
        // RunShow below then begins the show anew and plays it to the end.
        anim->AnimateShow({});
        EXPECT_EQ(Pos(), c.start) << static_cast<int>(c.show);
        RunShow();
        EXPECT_EQ(Pos(), engine::Vector3()) << static_cast<int>(c.show);
    }
    EXPECT_FALSE(Logged("FIXME"));
}

TEST_F(PopupAnimationTest, RandomComesInFromARandomSideAndLeavesToOne) {
    anim->SetShowDirection(Dir::RANDOM);
    anim->SetCloseDirection(Dir::RANDOM);
    std::set<std::pair<int, int>> starts;
    std::set<std::pair<int, int>> ends;
    // A fixed seed makes the draws the same on every run, so 24 rounds either reach all four sides
    // or fail each time.
    engine::Random::InitState(7);
    for (int i = 0; i < 24; ++i) {
        anim->AnimateShow({});
        starts.insert(Rounded());
        RunShow();
        EXPECT_EQ(Pos(), engine::Vector3());
        RunClose();
        ends.insert(Rounded());
    }
    // One screen away on each side, in hundredths: 12.8 up or down and 7.2 left or right.
    const std::set<std::pair<int, int>> sides{{0, 1280}, {0, -1280}, {-720, 0}, {720, 0}};
    EXPECT_EQ(starts, sides);
    EXPECT_EQ(ends, sides);
    EXPECT_FALSE(Logged("FIXME")) << "every show ends at rest, without the two-frame wait";
}

TEST_F(PopupAnimationTest, APanelRestingAwayFromItsPopupsOriginCompletesTwoFramesLate) {
    std::vector<std::string> infos;
    engine::Log::Subscribe([&infos](engine::LogLevel, std::string_view text) { infos.emplace_back(text); });
    panel->transform()->SetLocalPosition({0.0f, 3.0f, 0.0f});
    // SetUp handed the panel over while it lay at the origin, so it is handed over again from its
    // new place.
    anim->SetTarget(panel);
    anim->SetShowDirection(Dir::UP);
    anim->SetShowDuration(0.11f);
    const int frames = RunShow();
    EXPECT_EQ(Pos(), engine::Vector3()) << "the slide ends at the origin";
    // 0.11 s * 30 = 3.3, so the slide itself takes 4 frames. The wait of two frames follows
    // because the panel ends at the origin and not at its resting place.
    EXPECT_EQ(frames, 4 + 2) << "0.11 s at 30 frames a second, then two frames";
    EXPECT_NE(std::find(infos.begin(), infos.end(), "FIXME : PopupAnimation Wait 2 frame"), infos.end());
}

TEST_F(PopupAnimationTest, TheRoutinesEndWithTheMovementsAndTheBackgroundFollowsThePopup) {
    engine::GameObject* bg = engine::GameObject::Create("bg", popup->transform());
    bg->SetActive(false);
    anim->SetBG(bg);
    anim->SetShowDirection(Dir::LEFT);
    // 0.2 s is 6 frames: the routine is still running after 4 and has ended after 8.
    anim->SetShowDuration(0.2f);
    engine::Coroutine show = anim->StartCoroutine(anim->CoShowAnimation());
    EXPECT_TRUE(bg->activeSelf());
    engine::Engine::Step(4);
    EXPECT_TRUE(show.IsRunning());
    engine::Engine::Step(4);
    EXPECT_FALSE(show.IsRunning());
    // The close direction is still NONE, so the hide ends within the two frames below. The
    // background is already off when StartCoroutine returns, before any frame has run.
    engine::Coroutine hide = anim->StartCoroutine(anim->CoHideAnimation());
    EXPECT_FALSE(bg->activeSelf());
    engine::Engine::Step(2);
    EXPECT_FALSE(hide.IsRunning());
}

} // namespace
} // namespace scenetest
