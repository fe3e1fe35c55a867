/*
 * Checks how a sequence plays tweens, callbacks and pauses on one timeline. The tests build a
 * sequence through chained calls, step game time with Run() and compare positions, scales, colours
 * or a trace of callback names with values worked out by hand. Nested tweens belong to the
 * sequence: they play as part of it, and a lookup by id or target does not reach them. Callbacks
 * capture locals of the test by reference, so those locals have to outlive the sequence's run. The
 * timeline has to be built before the sequence has played, since it refuses additions afterwards.
 */
#include "TweenFixture.h"

#include <memory>
#include <string>
#include <vector>

using namespace engine;
using tweentest::Tint;

namespace {

class SequenceTest : public tweentest::TweenTest {};

// Two tiles fly along their paths together, a callback plays the effect, a pause, both shrink together, and
// the completion hides them: the timeline of a matched pair.
TEST_F(SequenceTest, AppendJoinCallbackAndIntervalPlayOneAfterAnother) {
    Transform* left = NewTransform("left");
    Transform* right = NewTransform("right");
    left->SetLocalPosition({-1.5f, 0, 0});
    right->SetLocalPosition({1.5f, 0, 0});
    std::vector<std::string> trace;
    Sequence seq = Tweens::NewSequence();
    // A path begins at the tile's current position: left goes 2.25 out from -1.5 to -3.75, then 3
    // back to -0.75. Join shares the start of the tween appended before it, so a pair adds its
    // length once.
    seq.Append(Tweens::LocalPath(left, {{-3.75f, 0, 0}, {-0.75f, 0, 0}}, 0.5f).SetEase(Ease::Linear))
        .Join(Tweens::LocalPath(right, {{3.75f, 0, 0}, {0.75f, 0, 0}}, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { trace.push_back("effect x=" + std::to_string(left->localPosition().x)); })
        .AppendInterval(0.25f)
        .Append(Tweens::Scale(left, Vector3::zero(), 0.25f).SetEase(Ease::Linear))
        .Join(Tweens::Scale(right, Vector3::zero(), 0.25f).SetEase(Ease::Linear))
        .OnComplete([&] { trace.push_back("hidden"); });
    // 0.5 for the joined paths, 0.25 of pause and 0.25 for the joined scales; the callback takes
    // no time.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);

    Run(0.25); // both paths are 5.25 long: half-way is 2.625 along
    EXPECT_NEAR(left->localPosition().x, -3.75f + 0.375f, 1e-4f);
    EXPECT_NEAR(right->localPosition().x, 3.75f - 0.375f, 1e-4f);
    EXPECT_TRUE(trace.empty());
    Run(0.25);
    // The callback sits at the paths' end and runs in the frame that reaches it, after the final
    // position was written, so the trace holds -0.75.
    EXPECT_EQ(trace, std::vector<std::string>{"effect x=-0.750000"});
    Run(0.25);
    EXPECT_FLOAT_EQ(left->localScale().x, 1.0f); // still in the interval
    Run(0.125);
    EXPECT_FLOAT_EQ(left->localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(right->localScale().y, 0.5f);
    Run(0.125);
    EXPECT_EQ(trace, (std::vector<std::string>{"effect x=-0.750000", "hidden"}));
    EXPECT_FLOAT_EQ(right->localScale().z, 0.0f);
    EXPECT_FALSE(seq.IsActive());
}

// A score text: shown after a pause, rising from 0.25 s, fading from 0.5 s; the fade starts from the colour
// the text has at 0.5 s, not at creation.
TEST_F(SequenceTest, InsertedTweensStartAtTheirTimeFromTheValueOfThatMoment) {
    Transform* t = NewTransform();
    Tint* text = t->gameObject()->AddComponent<Tint>();
    t->gameObject()->SetActive(false);
    Sequence seq = Tweens::NewSequence();
    // Insert takes a time on the timeline: the move covers 0.25 to 0.75 s and the fade 0.5 to 1 s,
    // so the fade's end sets the length.
    seq.AppendInterval(0.25f)
        .AppendCallback([t] { t->gameObject()->SetActive(true); })
        .Insert(0.25f, Tweens::LocalMoveY(t, 0.5f, 0.5f).SetEase(Ease::Linear))
        .Insert(0.5f, Tweens::ColorTo(text, {0, 0, 1, 0}, 0.5f).SetEase(Ease::Linear));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    Run(0.25);
    EXPECT_TRUE(t->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(t->localPosition().y, 0.0f);
    text->color = {1, 0, 0, 1}; // changed before the fade starts
    Run(0.25);
    EXPECT_FLOAT_EQ(t->localPosition().y, 0.25f);
    EXPECT_EQ(text->color, Color(1, 0, 0, 1));
    Run(0.25);
    EXPECT_FLOAT_EQ(t->localPosition().y, 0.5f);
    // Half of red plus half of transparent blue. Had the start been read at creation, the
    // component's initial white would show up here as green 0.5.
    EXPECT_EQ(text->color, Color(0.5f, 0, 0.5f, 0.5f));
    Run(0.25);
    EXPECT_EQ(text->color, Color(0, 0, 1, 0));
    EXPECT_FALSE(seq.IsActive());
}

// A callback adds no length, so this timeline is 0 s long. It still waits for an update, which
// leaves time to chain OnComplete, then fires, completes and goes inactive in that one frame.
TEST_F(SequenceTest, ASequenceOfOnlyACallbackFiresAtTheNextUpdateNotAtOnce) {
    int fired = 0;
    int completed = 0;
    Sequence seq = Tweens::NewSequence().SetId(3);
    seq.AppendCallback([&] { ++fired; }).OnComplete([&] { ++completed; });
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(seq.IsActive());
    Run(0.01);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(seq.IsActive());
    Run(0.25);
    EXPECT_EQ(fired, 1);
}

TEST_F(SequenceTest, LoopsReplayTheTimelineAndCallbacksFireOnlyGoingForwards) {
    struct Case {
        LoopType type;
        // (x, y) after 1.5, 2.5, 3.5 and 4 s: x moves 0 -> 1 in the first second, then y in the next.
        std::vector<Vector3> at;
        // A restart passes the start twice going forwards, a yoyo once, as its second pass runs
        // backwards.
        int marks; // a callback at the start of the timeline
    };
    const Case cases[] = {
        {LoopType::Restart, {{1, 0.5f}, {0.5f, 0}, {1, 0.5f}, {1, 1}}, 2},
        {LoopType::Yoyo, {{1, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 0}}, 1},
    };
    // Seconds since the start. At 2.5 s the second pass is 0.5 s old: a restart is at timeline
    // 0.5, so (0.5, 0) with y put back to 0, while a yoyo has run back from 2 to 1.5, so (1, 0.5).
    const double times[] = {1.5, 2.5, 3.5, 4.0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type == LoopType::Yoyo ? "yoyo" : "restart");
        Tweens::Reset();
        Transform* t = NewTransform();
        int marks = 0;
        Sequence seq = Tweens::NewSequence();
        seq.Append(Tweens::LocalMoveX(t, 1, 1.0f).SetEase(Ease::Linear))
            .Append(Tweens::LocalMoveY(t, 1, 1.0f).SetEase(Ease::Linear))
            .InsertCallback(0.0f, [&] { ++marks; })
            .SetLoops(2, c.type);
        double now = 0.0;
        for (std::size_t i = 0; i < std::size(times); ++i) {
            Run(times[i] - now);
            now = times[i];
            EXPECT_NEAR(t->localPosition().x, c.at[i].x, 1e-4f) << "at " << now;
            EXPECT_NEAR(t->localPosition().y, c.at[i].y, 1e-4f) << "at " << now;
        }
        EXPECT_EQ(marks, c.marks);
        EXPECT_FALSE(seq.IsActive());
    }
}

TEST_F(SequenceTest, CompletingASequenceRunsWhatIsLeftInOrder) {
    Transform* t = NewTransform();
    std::vector<std::string> trace;
    Sequence seq = Tweens::NewSequence().SetId("hint");
    seq.AppendCallback([&] { trace.push_back("a"); })
        .AppendInterval(0.5f)
        .AppendCallback([&] { trace.push_back("b"); })
        .Append(Tweens::LocalMoveX(t, 2, 1.0f).OnComplete([&] { trace.push_back("moved"); }))
        .AppendCallback([&] { trace.push_back("c"); })
        .OnComplete([&] { trace.push_back("done"); });
    Run(0.25);
    // "a" already ran in the first frame and must not run again. Completing walks the rest of the
    // timeline, with the nested tween's own OnComplete before the callback that follows it.
    EXPECT_EQ(Tweens::Complete("hint"), 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "moved", "c", "done"}));
    EXPECT_FLOAT_EQ(t->localPosition().x, 2.0f);
}

TEST_F(SequenceTest, ACallbackMayCompleteOrKillItsOwnSequence) {
    for (bool complete : {true, false}) {
        SCOPED_TRACE(complete ? "complete" : "kill");
        Tweens::Reset();
        std::vector<std::string> trace;
        auto seq = std::make_shared<Sequence>(Tweens::NewSequence());
        // The callback holds its own copy of the shared handle, so it can act on the sequence that
        // is calling it. "second" stands at the same time 0 as "first": completing still runs it,
        // once, while killing must stop it even within that frame.
        seq->AppendCallback([&, seq, complete] {
               trace.push_back("first");
               if (complete) {
                   seq->Complete();
               } else {
                   seq->Kill();
               }
           })
            .AppendCallback([&] { trace.push_back("second"); })
            .AppendInterval(1.0f)
            .AppendCallback([&] { trace.push_back("last"); })
            .OnComplete([&] { trace.push_back("done"); });
        Run(0.25);
        Run(1.0);
        EXPECT_EQ(trace, complete ? (std::vector<std::string>{"first", "second", "last", "done"})
                                  : (std::vector<std::string>{"first"}));
        EXPECT_FALSE(seq->IsActive());
    }
}

TEST_F(SequenceTest, ANestedTweenWhoseTargetIsDestroyedDropsOutAndTheRestPlayOn) {
    Transform* kept = NewTransform("kept");
    int writes = 0;
    Tint* gone = GameObject::Create("gone")->AddComponent<Tint>();
    gone->writes = &writes;
    bool completed = false;
    Tweener fade = Tweens::Fade(gone, 0, 1.0f);
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::LocalMoveX(kept, 1, 1.0f).SetEase(Ease::Linear)).Join(fade).OnComplete([&] {
        completed = true;
    });
    Run(0.25);
    Destroy(gone->gameObject());
    Run(0.25);
    Run(0.5);
    // The one write came from the frame before the destruction. The fade drops out, but the
    // sequence still completes once the move is done.
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FLOAT_EQ(kept->localPosition().x, 1.0f);
    EXPECT_TRUE(completed);
}

TEST_F(SequenceTest, KillingASequenceByIdStopsWhatItHoldsAndIdsOfNestedTweensAreNotReached) {
    Transform* t = NewTransform();
    Tweener move = Tweens::LocalMoveX(t, 1, 1.0f).SetId(5);
    Sequence seq = Tweens::NewSequence().SetId(6);
    seq.Append(move);
    Run(0.25);
    // The move is held by the sequence, so its id 5 and its target find nothing, and the active
    // count covers the sequence alone.
    EXPECT_EQ(Tweens::Kill(5), 0);
    EXPECT_EQ(Tweens::KillTarget(t), 0);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    EXPECT_EQ(Tweens::Kill(6), 1);
    EXPECT_FALSE(move.IsActive());
    const float x = t->localPosition().x;
    Run(0.5);
    EXPECT_FLOAT_EQ(t->localPosition().x, x);
}

TEST_F(SequenceTest, RefusesTweensItCannotHold) {
    Transform* t = NewTransform();
    Tweener started = Tweens::LocalMoveX(t, 1, 1.0f);
    Tweener endless = Tweens::LocalMoveY(t, 1, 1.0f).SetLoops(-1);
    Sequence other = Tweens::NewSequence();
    Tweener held = Tweens::LocalMoveZ(t, 1, 1.0f);
    other.Append(held);
    Run(0.25);
    Sequence seq = Tweens::NewSequence();
    // A tween already playing, one that loops without end, one held by another sequence, and the
    // sequence itself.
    const Tween refused[] = {started, endless, held, seq};
    for (const Tween& tween : refused) {
        errors.clear();
        seq.Append(tween);
        EXPECT_EQ(errors.size(), 1u);
    }
    EXPECT_FLOAT_EQ(seq.Duration(), 0.0f);
    // The refusals left it empty, so it has length 0 and ends in this short frame.
    Run(0.01);
    EXPECT_FALSE(seq.IsActive());
    errors.clear();
    seq.AppendInterval(1.0f); // too late: it has played
    EXPECT_EQ(errors.size(), 1u);
}

} // namespace
