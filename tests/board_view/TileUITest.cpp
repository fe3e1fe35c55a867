// The tile view: its looks per face, the selection, the hint pulse and veil, the flips of memory tiles, the wobble
// and the moves, and its ways back to the pool.
#include "TileViewFixture.h"

#include "board_view/VoBabyBirdEffect.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "foundation/ZendaDebuger.h"

using engine::Color32;
using engine::Vector3;
using tileviewtest::TileViewTest;

namespace {

// The tint of a face that is neither selected nor hinted.
const Color32 kWhite(255, 255, 255, 255);

// Compares each axis on its own, so a failure names the axis, with a small tolerance for float
// error from tweens and transforms. The text tells which case failed.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// The z rotation in -180..180 degrees.
float RotationZ(const TileUI* view) {
    // Euler angles come back as 0 to 360, so a turn of -18 degrees reads 342 and is brought back
    // by 342 - 360.
    float z = view->transform()->localEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

} // namespace

// A table of every kind of face: plain, gold, memory and the four bird blocks. Each case takes a
// new view, and what is read back must come from the tile alone.
TEST_F(TileViewTest, ResetDrawsEachFaceWithItsFrameGlowColliderAndImagePlacement) {
    struct Case {
        int face;
        bool memorial;
        const char* frame;
        bool gold;
        bool tappable;
        float scale;
        float x, y; // image position: imageDefaultPos (-0.75, -1.04) plus the bird offset
    };
    // A memory tile draws the face-down frame 94 whatever its face, but still glows when its face
    // is gold. The bird blocks share one frame and differ in scale and offset: face 95 is moved by
    // (-0.4, -0.6), giving (-1.15, -1.64), and face 98 by (-0.1, 0).
    const Case cases[] = {
        {5, false, "tile_5", false, true, 1.0f, -0.75f, -1.04f},
        {42, false, "tile_42", false, true, 1.0f, -0.75f, -1.04f},
        {99, false, "tile_99", true, true, 1.0f, -0.75f, -1.04f},
        {7, true, "tile_94", false, true, 1.0f, -0.75f, -1.04f},
        {99, true, "tile_94", true, true, 1.0f, -0.75f, -1.04f},
        {95, false, "tile_98", false, false, 3.0f, -1.15f, -1.64f},
        {96, false, "tile_98", false, false, 2.5f, -1.05f, -1.49f},
        {97, false, "tile_98", false, false, 2.0f, -0.95f, -1.34f},
        {98, false, "tile_98", false, false, 1.0f, -0.85f, -1.04f},
    };
    for (const Case& c : cases) {
        const std::string what = "face " + std::to_string(c.face) + (c.memorial ? " (memory)" : "");
        TileUI* view = MakeView(MakeTile(c.face, {3, 8}, 2, c.memorial));
        EXPECT_EQ(Frame(view), c.frame) << what;
        EXPECT_EQ(Shown(view->goldEffect), c.gold) << what;
        EXPECT_EQ(view->boxCollider->enabled(), c.tappable) << what;
        ExpectNear(view->tileImage->transform()->localScale(), {c.scale, c.scale, 1.0f}, what);
        ExpectNear(view->tileImage->transform()->localPosition(), {c.x, c.y, 0.0f}, what);
        EXPECT_EQ(view->Pos(), (TilePos{3.0f, 8.0f, 2.0f})) << what;
        EXPECT_EQ(Tint(view), kWhite) << what;
        EXPECT_FALSE(Shown(view->selectEffectRoot)) << what;
        EXPECT_FALSE(Shown(view->hintEffectRoot)) << what;
        EXPECT_FALSE(view->isHintOn) << what;
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// Leaves a view in as many changed states as it can, with a veil, a running hint and a running
// move, before giving it back. Whatever the next binding does not reset would show on the new
// tile.
TEST_F(TileViewTest, AViewHandedOutAgainForgetsItsLastTile) {
    Tile& memory = MakeTile(7, {0, 0}, 0, true);
    TileUI* view = MakeView(memory);
    view->SetMatchable(false);
    view->PlayHintAnim();
    view->PlayShuffleStartAnim();
    Run(0.1f);
    view->Matched();
    engine::Engine::Step(1); // the pool's recycling pass frees it

    TileUI* again = MakeView(MakeTile(12, {6, 2}, 1));
    // The pool must hand out the same view, or the checks below would look at one that was never
    // used.
    ASSERT_EQ(again, view);
    EXPECT_EQ(Frame(again), "tile_12");
    EXPECT_EQ(Tint(again), kWhite);
    EXPECT_FALSE(Shown(again->mask));
    EXPECT_FALSE(Shown(again->hintEffectRoot));
    EXPECT_FALSE(again->isHintOn);
    EXPECT_EQ(again->Pos(), (TilePos{6.0f, 2.0f, 1.0f}));
    ExpectNear(again->transform()->localScale(), Vector3::one(), "scale");
    // The old hint and move stay stopped.
    const Vector3 rest = again->transform()->localPosition();
    // Longer than the 0.4 s shuffle move, so a tween surviving from the old tile would have
    // shifted or tinted the view by now.
    Run(1.5f);
    EXPECT_EQ(Tint(again), kWhite);
    ExpectNear(again->transform()->localPosition(), rest, "position");
}

// Changing the picture is not a full reset: the frame follows the new face only for plain tiles,
// and the glow stays as it was when the view was bound.
TEST_F(TileViewTest, UpdateImageAfterAShuffleKeepsBirdsMemoryTilesAndTheGoldGlow) {
    struct Case {
        int dealt;
        bool memorial;
        int shuffled;
        const char* frame;
        bool gold;
    };
    const Case cases[] = {
        {3, false, 17, "tile_17", false},  {99, false, 12, "tile_12", true}, // the glow follows the dealt face
        {12, false, 99, "tile_99", false},                                   // ... also the other way round
        {8, true, 21, "tile_94", false},                                     // a memory tile stays face down
        {96, false, 96, "tile_98", false},                                   // a bird block stays a bird block
        {98, false, 98, "tile_98", false},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.dealt) + " -> " + std::to_string(c.shuffled);
        Tile& tile = MakeTile(c.dealt, {0, 0}, 0, c.memorial);
        TileUI* view = MakeView(tile);
        // The tile changes first and the view second, so both hold the new face when the picture
        // is drawn.
        tile.Shuffle(c.shuffled);
        view->UpdateImage(c.shuffled);
        EXPECT_EQ(Frame(view), c.frame) << what;
        EXPECT_EQ(Shown(view->goldEffect), c.gold) << what;
    }
}

TEST_F(TileViewTest, TheVeilFollowsTheFreeStateAndKeepsTheLastColourWhileHidden) {
    TileUI* view = MakeView(MakeTile(4));
    view->SetMatchable(false);
    EXPECT_TRUE(Shown(view->mask));
    EXPECT_EQ(Color32(view->mask->color()), TileUI::MASK_COLOR);

    view->SetMaskState(false, engine::Color::white());
    EXPECT_FALSE(Shown(view->mask));
    EXPECT_EQ(Color32(view->mask->color()), kWhite); // hiding still changes the colour

    view->SetMatchable(false); // showing again brings the veil colour back
    EXPECT_TRUE(Shown(view->mask));
    EXPECT_EQ(Color32(view->mask->color()), TileUI::MASK_COLOR);
    view->SetMatchable(true);
    EXPECT_FALSE(Shown(view->mask));

    TileUI* bird = MakeView(MakeTile(97));
    bird->SetMatchable(false);
    EXPECT_FALSE(Shown(bird->mask)); // a bird block never shows the veil
    // The colour is set even though the veil stays hidden, as on the other tiles.
    EXPECT_EQ(Color32(bird->mask->color()), TileUI::MASK_COLOR);
}

// The flag and the look of a hint are separate. Selecting removes the sparkle and the tint, yet
// isHintOn stays true until StopHintAnim or a new binding, so the flag alone does not tell what is
// on screen.
TEST_F(TileViewTest, SelectingAHintedTileDropsTheHintLookButKeepsTheFlag) {
    TileUI* view = MakeView(MakeTile(9));
    // Veiled first, so that the hint has a veil to lift.
    view->SetMatchable(false);
    view->PlayHintAnim();
    EXPECT_TRUE(view->isHintOn);
    EXPECT_FALSE(Shown(view->mask)); // the hint lifts the veil
    EXPECT_EQ(Tint(view), TileUI::HINT_START_COLOR);
    // The start colour is there at once, but the sparkle is only checked after a few frames have
    // passed.
    Run(0.05f);
    EXPECT_TRUE(Shown(view->hintEffectRoot));

    // Asks for the veil again, so the checks below show that Select leaves the tile without one;
    // the same is done before Unselect.
    view->SetMatchable(false);
    view->Select();
    EXPECT_TRUE(view->isHintOn);
    EXPECT_FALSE(Shown(view->hintEffectRoot));
    EXPECT_FALSE(Shown(view->mask));
    EXPECT_EQ(Tint(view), TileUI::SELECT_COLOR);
    EXPECT_TRUE(Shown(view->selectEffectRoot));

    view->SetMatchable(false);
    view->Unselect();
    EXPECT_TRUE(view->isHintOn);
    EXPECT_FALSE(Shown(view->mask));
    EXPECT_FALSE(Shown(view->hintEffectRoot));
    EXPECT_FALSE(Shown(view->selectEffectRoot));
    EXPECT_EQ(Tint(view), kWhite);
}

TEST_F(TileViewTest, TheHintPulseTakesItsTimingFromTheSparkle) {
    // Two sparkle lengths, so a pulse with a fixed timing would fail in at least one of the rounds
    // if they differ.
    for (float duration : {0.4f, TileViewTemplates::kHintEffectDuration}) {
        const std::string what = "sparkle of " + std::to_string(duration) + " s";
        TileUI* view = MakeView(MakeTile(14, {static_cast<int>(duration * 10), 0}));
        // Set before the hint starts, as the pulse takes its times from the sparkle.
        view->hintEffect->SetDuration(duration);
        view->PlayHintAnim();
        Run(1.0f / 60.0f);
        EXPECT_TRUE(Shown(view->hintEffectRoot)) << what;
        EXPECT_TRUE(view->hintEffect->isPlaying()) << what;
        // The tint waits for one and a half pulses, then turns in 1 s.
        Run(duration * 1.5f - 2.0f / 60.0f);
        // For a sparkle of 0.4 s the tint starts to turn at 0.6 s, and this point is one frame
        // earlier, at about 0.583 s.
        EXPECT_EQ(Tint(view), TileUI::HINT_START_COLOR) << what;
        EXPECT_TRUE(view->hintEffect->isPlaying()) << what; // played again after the first pulse
        // Goes to one frame past the middle of the turn, about 1.117 s for the 0.4 s sparkle,
        // where the tint must be between its two colours. The next run ends just past 1.6 s, when
        // the turn is over.
        Run(0.5f + 2.0f / 60.0f);
        const Color32 half = Tint(view);
        EXPECT_NE(half, TileUI::HINT_START_COLOR) << what;
        EXPECT_NE(half, TileUI::HINT_END_COLOR) << what;
        Run(0.5f + 2.0f / 60.0f);
        EXPECT_EQ(Tint(view), TileUI::HINT_END_COLOR) << what;
    }
}

TEST_F(TileViewTest, StoppingAHintStopsOnlyThatViewsPulseWithoutCompletingIt) {
    // Without a separator the two ids would both read "tileHint1123".
    EXPECT_EQ(TileUI::HintTweenId(7, 20, 0), "tileHint7_20_0");
    EXPECT_NE(TileUI::HintTweenId(1, 12, 3), TileUI::HintTweenId(11, 2, 3));

    // The two views stand on exactly the places whose ids would clash, so stopping one would also
    // stop the other if the ids were equal.
    TileUI* a = MakeView(MakeTile(5, {1, 12}, 3));
    TileUI* b = MakeView(MakeTile(6, {11, 2}, 3));
    a->PlayHintAnim();
    b->PlayHintAnim();
    Run(0.2f);
    a->StopHintAnim();
    EXPECT_FALSE(a->isHintOn);
    EXPECT_FALSE(Shown(a->hintEffectRoot));
    EXPECT_EQ(Tint(a), kWhite);
    Run(3.0f);
    EXPECT_EQ(Tint(a), kWhite); // killed, not completed
    EXPECT_EQ(Tint(b), TileUI::HINT_END_COLOR);
    EXPECT_TRUE(b->isHintOn);

    // Stopping also works once the tint has finished turning, and takes the view back to white.
    b->StopHintAnim();
    EXPECT_EQ(Tint(b), kWhite);
}

// The hint tween is named after the tile's place, not after the view. A view taken from the pool
// still knows its last place, where another view may be pulsing by now, so binding it again must
// not stop the tween of that name.
TEST_F(TileViewTest, ReBindingAPooledViewLeavesTheHintOfTheViewNowAtItsOldPlace) {
    TileUI* spare = MakeView(MakeTile(5, {0, 0}));
    TileUI* old = MakeView(MakeTile(6, {2, 4}, 1));
    // The order of return matters: the pool hands out the view that came back first, which the two
    // assertions on identity rely on.
    spare->Matched();
    old->Matched();
    engine::Engine::Step(1);
    TileUI* hinted = MakeView(MakeTile(7, {2, 4}, 1)); // a new tile where the old view's tile was
    ASSERT_EQ(hinted, spare);
    hinted->PlayHintAnim();
    Run(0.1f);
    ASSERT_EQ(MakeView(MakeTile(8, {9, 9})), old);
    Run(3.0f);
    // The pulse ran to its end, so binding the other view did not kill it.
    EXPECT_EQ(Tint(hinted), TileUI::HINT_END_COLOR);
}

// The flip has two halves: the pivot narrows with the back showing, then widens with the face. The
// tile's own flag changes only when the whole flip is over, so code reading IsFlip during the
// movement still sees the old side.
TEST_F(TileViewTest, AMemoryTileFlipsUpToItsCurrentFaceAndSetsTheFlagOnlyAtTheEnd) {
    Tile& tile = MakeTile(8, {0, 0}, 0, true);
    TileUI* view = MakeView(tile);
    // The face changes while the tile lies face down. The view goes on showing the back, and the
    // flip has to look up the new face, not the one it was bound with.
    tile.Shuffle(23);
    view->UpdateImage(23);
    int called = 0;
    view->PlayFlipToNormalTile([&] { ++called; });
    Run(0.1f);
    EXPECT_EQ(Frame(view), "tile_94");
    EXPECT_LT(view->FlipPivot()->localScale().x, 1.0f);
    EXPECT_FALSE(tile.IsFlip());
    Run(0.1f);
    EXPECT_EQ(Frame(view), "tile_23"); // the second half shows the face after the shuffle
    EXPECT_FALSE(tile.IsFlip());
    EXPECT_EQ(called, 0);
    // By 0.35 s the flip is over. The callback has run once, and the selected look is on although
    // Select was not called.
    Run(0.15f);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(tile.IsFlip());
    EXPECT_EQ(Tint(view), TileUI::SELECT_COLOR);
    EXPECT_TRUE(Shown(view->selectEffectRoot));
    ExpectNear(view->FlipPivot()->localScale(), Vector3::one(), "pivot");

    // Unselecting a memory tile that lies face up starts the flip back, so the looks and the flag
    // settle only after it.
    view->Unselect();
    Run(0.2f);
    EXPECT_TRUE(tile.IsFlip()); // cleared only at the end of the flip back
    Run(0.15f);
    EXPECT_FALSE(tile.IsFlip());
    EXPECT_EQ(Frame(view), "tile_94");
    EXPECT_EQ(Tint(view), kWhite);
    EXPECT_FALSE(Shown(view->selectEffectRoot));
}

// The flip up ends by setting the flag and the selected look. Cutting it short must not leave
// either behind once the flip back is done.
TEST_F(TileViewTest, AnUnselectDuringTheFlipUpLeavesTheTileFaceDownWithoutSelectionLooks) {
    Tile& tile = MakeTile(8, {0, 0}, 0, true);
    TileUI* view = MakeView(tile);
    view->Select();
    Run(0.1f);
    view->Unselect(); // the flip up still runs: it ends at once, then the flip back starts
    Run(1.0f);
    EXPECT_EQ(Frame(view), "tile_94");
    EXPECT_FALSE(tile.IsFlip());
    EXPECT_EQ(Tint(view), kWhite);
    EXPECT_FALSE(Shown(view->selectEffectRoot));
    ExpectNear(view->FlipPivot()->localScale(), Vector3::one(), "pivot");
}

// A matched tile is on its way out, so no flip may start on it. The callbacks are not called
// either, so a caller must not wait for one.
TEST_F(TileViewTest, FlipsOfAMatchedTileDoNothing) {
    Tile& tile = MakeTile(8, {0, 0}, 0, true);
    TileUI* view = MakeView(tile);
    tile.tileState = Tile::TileState::MATCHED;
    int called = 0;
    view->PlayFlipToNormalTile([&] { ++called; });
    view->PlayFlipToMemorialTile();
    view->SelectMemorialTile([&] { ++called; });
    // Counts the tweens of the whole engine, so not even one of zero length may have been started.
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
    Run(1.0f);
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(tile.IsFlip());
    EXPECT_EQ(Frame(view), "tile_94");
    ExpectNear(view->FlipPivot()->localScale(), Vector3::one(), "pivot");
}

// A wobble that starts from a half-turned tile would swing around the wrong angle, so the running
// one is first brought to its end at 0 degrees.
TEST_F(TileViewTest, ANewWobbleSnapsTheOldOneToItsEnd) {
    TileUI* view = MakeView(MakeTile(2));
    view->PlayNotSelectable(0.39f, 18.0f);
    // A quarter of 0.39 s is about 0.098 s. Time moves in whole frames, so the check asks for -14
    // and not the full -18.
    Run(0.39f / 4.0f);
    EXPECT_LT(RotationZ(view), -14.0f); // turning to -18 in the first quarter
    view->PlayNotSelectable(0.39f, 18.0f);
    EXPECT_NEAR(RotationZ(view), 0.0f, 1e-3f); // the old wobble completed before the new one starts
    // Two quarters of the new wobble take it through -18 and on to +18.
    Run(0.39f / 2.0f);
    EXPECT_GT(RotationZ(view), 14.0f); // turning to +18 in the second quarter
    Run(0.39f / 2.0f + 0.05f);
    EXPECT_NEAR(RotationZ(view), 0.0f, 1e-3f);
}

TEST_F(TileViewTest, MovesTakeTheirDurationsToTheirTargets) {
    const Vector3 origin{1.0f, 2.0f, -0.5f};
    const Vector3 dest{-3.0f, 4.5f, -0.25f};
    struct Case {
        const char* name;
        void (*start)(TileUI*, Vector3 dest);
        float duration;
        Vector3 target;
    };
    // The entries are plain function pointers, so the lambdas capture nothing and get the view and
    // the destination as arguments; only the spread uses the destination. Enter and shuffle end go
    // to the place given when the view was bound, and shuffle start goes straight above it to y =
    // 20.
    const Case cases[] = {
        {"enter", [](TileUI* v, Vector3) { v->PlayEnterAnim(); }, 0.1f, origin},
        {"shuffle start", [](TileUI* v, Vector3) { v->PlayShuffleStartAnim(); }, 0.4f, {origin.x, 20.0f, origin.z}},
        {"spread", [](TileUI* v, Vector3 d) { v->PlaySpreadAnim(d); }, 0.4f, dest},
        {"shuffle end", [](TileUI* v, Vector3) { v->PlayShuffleEndAnim(); }, 0.4f, origin},
    };
    for (const Case& c : cases) {
        TileUI* view = MakeView(MakeTile(3), origin);
        // Puts the view away from all the targets, so that even a move ending at its own place has
        // a way to go.
        view->transform()->SetLocalPosition({0.0f, -5.0f, -0.5f});
        c.start(view, dest);
        // Two frames before the end it must not have arrived, and one frame after the end it must
        // have, which pins the duration to within a few frames.
        Run(c.duration - 2.0f / 60.0f);
        EXPECT_FALSE(view->transform()->localPosition() == c.target) << c.name;
        Run(3.0f / 60.0f);
        ExpectNear(view->transform()->localPosition(), c.target, c.name);
    }
}

TEST_F(TileViewTest, ASpreadOrShuffleEndFirstCompletesTheRunningMove) {
    const Vector3 origin{1.0f, 2.0f, -0.5f};
    TileUI* view = MakeView(MakeTile(3), origin);
    view->PlayShuffleStartAnim();
    Run(0.1f);
    // The gathering move has run for only 0.1 of its 0.4 s. It is finished at once, so the way
    // back starts from y = 20 and not from somewhere in between.
    view->PlayShuffleEndAnim();
    ExpectNear(view->transform()->localPosition(), {1.0f, 20.0f, -0.5f}, "gathered at once");
    Run(0.45f);
    ExpectNear(view->transform()->localPosition(), origin, "back");
}

TEST_F(TileViewTest, ARemainingTileShrinksAwayAndReturnsToThePool) {
    TileUI* view = MakeView(MakeTile(3));
    int clicks = 0;
    int done = 0;
    // Subscribed only so that the later check proves the return cleared it: a listener left on a
    // pooled view would hear the clicks of its next tile.
    view->onClickTile.Add(engine::Delegate<TileUI*>::Static("count", [&](TileUI*) { ++clicks; }));
    view->Select();
    view->PlayRemainMatch([&] { ++done; });
    // Still shrinking at 0.1 s and gone at 0.25 s; the callback must come with the end and not
    // with the start.
    Run(0.1f);
    EXPECT_TRUE(view->gameObject()->activeSelf());
    EXPECT_EQ(done, 0);
    Run(0.15f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(view->gameObject()->activeSelf());
    EXPECT_TRUE(Returned(view));
    EXPECT_FALSE(view->onClickTile.HasSubscribers());
    EXPECT_FALSE(Shown(view->selectEffectRoot));
    // Only x and y shrink; z stays 1. The view goes back in this state, and the next binding
    // restores its scale.
    ExpectNear(view->transform()->localScale(), {0.0f, 0.0f, 1.0f}, "shrunk");
    EXPECT_EQ(clicks, 0);
}

TEST_F(TileViewTest, AFreedBirdBlockShowsTheRescueAndThenLeavesTheBoard) {
    TileUI* view = MakeView(MakeTile(96));
    int done = 0;
    view->PlayBabyBird([&] { ++done; });
    // The rescue effect appears between 0.55 s and 0.65 s, so the block is left to itself at
    // first.
    Run(0.55f);
    EXPECT_EQ(view->GetComponentInChildren<VoBabyBirdEffect>(), nullptr);
    Run(0.1f);
    auto* effect = view->GetComponentInChildren<VoBabyBirdEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform()->parent(), view->transform());
    EXPECT_FLOAT_EQ(view->tileImage->color().a, 0.0f); // the face makes way for the bird
    ExpectNear(effect->transform()->localPosition(), {1.0f, 1.75f, -30.0f}, "placement of face 96");
    EXPECT_EQ(done, 0);
    // The callback has come by 1.65 s. The view and the effect are both pooled, and both must be
    // back, although the effect hung under the view.
    Run(1.0f);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Returned(view));
    EXPECT_TRUE(Returned(effect));
}

TEST_F(TileViewTest, ATapOnTheFaceRaisesTheClickOnReleaseOverTheSameTile) {
    auto* camera = engine::GameObject::Create("cam")->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    // The camera shows 100 pixels to a unit with the world's origin at (360, 640), so the point
    // (0.7, -1.0) is at pixel (430, 540).
    const auto screenAt = [](float x, float y) { return engine::Vector2{360.0f + 100.0f * x, 640.0f + 100.0f * y}; };
    TileUI* view = MakeView(MakeTile(3), {0.0f, 0.0f, 0.0f});
    // Three units higher, so the two faces do not overlap and a tap can only mean one of them.
    TileUI* bird = MakeView(MakeTile(98), {0.0f, 3.0f, 0.0f});
    std::vector<TileUI*> clicked;
    for (TileUI* v : {view, bird}) {
        v->onClickTile.Add(engine::Delegate<TileUI*>::Static("trace", [&](TileUI* t) { clicked.push_back(t); }));
    }
    // The press and the release each get a frame of their own, so that the input sees two separate
    // events.
    const auto tap = [&](engine::Vector2 down, engine::Vector2 up) {
        engine::Input::FeedMouseButton(0, down, true);
        engine::Engine::Step(1);
        engine::Input::FeedMouseButton(0, up, false);
        engine::Engine::Step(1);
    };
    // The face reaches 0.75 to each side and 1.04 up and down, so both corners are just inside.
    // The pointer may travel as long as it comes up over the same tile.
    tap(screenAt(0.7f, -1.0f), screenAt(-0.7f, 1.0f)); // inside the 1.5 x 2.08 face, corner to corner
    EXPECT_EQ(clicked, std::vector<TileUI*>{view});
    // 0.8 is just past the edge at 0.75, so this release raises no click.
    tap(screenAt(0.0f, 0.0f), screenAt(0.8f, 0.0f)); // released beside the face
    tap(screenAt(0.0f, 3.0f), screenAt(0.0f, 3.0f)); // a bird block is never tapped
    EXPECT_EQ(clicked, std::vector<TileUI*>{view});

    // With the collider off, the middle of the face takes no tap, and the list still holds only
    // the first click.
    view->DisableColloder();
    tap(screenAt(0.0f, 0.0f), screenAt(0.0f, 0.0f));
    EXPECT_EQ(clicked, std::vector<TileUI*>{view});
}

TEST_F(TileViewTest, EachAnimationWritesItsDebugLineOnlyWhileTheDebugLogIsOn) {
    struct Case {
        void (*run)(TileUI*);
        const char* line;
    };
    const Case cases[] = {
        {[](TileUI* v) { v->PlayHintAnim(); }, "提示"},
        {[](TileUI* v) { v->StopHintAnim(); }, "StopHintAnim"},
        {[](TileUI* v) { v->PlayFlipToNormalTile(nullptr); }, "PlayFlipToNormalTile"},
        {[](TileUI* v) { v->PlayFlipToMemorialTile(); }, "FilpToMemorialTile"},
        {[](TileUI* v) { v->PlayNotSelectable(0.39f, 18.0f); }, "PlayNotSelectable"},
        {[](TileUI* v) { v->PlayShuffleStartAnim(); }, "ShuffleStart"},
        {[](TileUI* v) {
             v->PlaySpreadAnim({1, 1, 0});
         },
         "SpreadAnim"},
        {[](TileUI* v) { v->PlayShuffleEndAnim(); }, "ShuffleEndAnim"},
        {[](TileUI* v) { v->PlayRemainMatch(nullptr); }, "PlayRemainMatch"},
    };
    std::vector<std::string> info;
    engine::Log::Subscribe([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Info) {
            info.emplace_back(text);
        }
    });
    // Both settings run the same calls, so the silent round shows that the switch, and not the
    // animation, decides about the line.
    for (bool on : {true, false}) {
        ZendaDebuger::Debuger::m_EnableLog = on;
        for (const Case& c : cases) {
            // A memory tile, as the two flips are among the calls.
            TileUI* view = MakeView(MakeTile(6, {0, 0}, 0, true));
            // Cleared after the view is made, so that only lines from the call itself are
            // compared.
            info.clear();
            c.run(view);
            // The whole list is compared, so a second line would fail as well as a missing one.
            const std::vector<std::string> expected =
                on ? std::vector<std::string>{std::string("TavenorTog\uFF1A") + c.line} : std::vector<std::string>{};
            EXPECT_EQ(info, expected) << c.line;
        }
    }
    // The switch is static and would otherwise stay as this test left it.
    ZendaDebuger::Debuger::Reset();
}
