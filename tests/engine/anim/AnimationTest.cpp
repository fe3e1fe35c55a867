/*
 * Plays clips on one object and records the names passed to its end callback. The fixture's clips
 * scale the object from 0 to 1 over their length, so the scale shows how far a clip has come. Game
 * time moves only through Run, and the log text gathered by the base fixture is compared at the
 * end of some tests. Covered are speed and looping, starting over, playing again from the
 * callback, stopping and destroying, and clips shared by two players.
 */
#include "engine/anim/Animation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "tests/engine/anim/AnimTestFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::AnimationClip;
using engine::AnimationTrack;
using engine::GameObject;

std::shared_ptr<const AnimationClip> Clip(const std::string& name, float length, bool loop) {
    return std::make_shared<AnimationClip>(name,
                                           std::vector{AnimationTrack::Scale().AddKey(0.0f, 0.0f).AddKey(length, 1.0f)},
                                           loop ? AnimationClip::WrapMode::Loop : AnimationClip::WrapMode::Once);
}

class AnimationTest : public animtest::AnimFixture {
protected:
    void SetUp() override {
        AnimFixture::SetUp();
        object = GameObject::Create("Background");
        animation = object->AddComponent<engine::Animation>();
        // The callback captures the fixture, and a test may replace it with its own.
        animation->SetEndCallback([this](const std::string& clip) { ended.push_back(clip); });
    }
    GameObject* object = nullptr;
    engine::Animation* animation = nullptr;
    std::vector<std::string> ended;
};

TEST_F(AnimationTest, EndCallbackRunsOnceAtTheEndOfAClipThatDoesNotLoop) {
    struct Case {
        bool loop;
        float speed;
        // Still playing, and no callback yet, just before this time; ended (or not) just after it.
        float endsAt;
        std::vector<std::string> endedAfter;
    };
    // The end comes at length divided by speed: 1.0 / 2.0 = 0.5 s. The looping clip passes its end
    // without a callback.
    const Case cases[] = {
        {false, 1.0f, 1.0f, {"disconnect_clip"}},
        {false, 2.0f, 0.5f, {"disconnect_clip"}},
        {true, 1.0f, 1.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.loop ? "loop" : "once") + " at speed " + std::to_string(c.speed));
        ended.clear();
        // Each case adds a clip under the same name, and Play must take the newest: the last case
        // needs the looping one.
        animation->AddClip(Clip("disconnect_clip", 1.0f, c.loop));
        animation->SetSpeed(c.speed);
        ASSERT_TRUE(animation->Play());
        // Eighths and quarters are exact in binary, so the steps add up to the end time without
        // rounding and the next Run lands right on it.
        Run(c.endsAt - 0.125f);
        EXPECT_TRUE(animation->IsPlaying("disconnect_clip"));
        EXPECT_TRUE(ended.empty());
        Run(0.125f);
        EXPECT_EQ(ended, c.endedAfter);
        EXPECT_EQ(animation->isPlaying(), c.loop);
        // The last frame stays applied; a looping clip is back at its start.
        EXPECT_FLOAT_EQ(object->transform()->localScale().x, c.loop ? 0.0f : 1.0f);
        // Two more clip lengths, in which a repeated callback would show.
        Run(2.0f);
        EXPECT_EQ(ended, c.endedAfter);
        animation->Stop();
    }
    EXPECT_EQ(problems, "");
}

TEST_F(AnimationTest, NamedClipsPlayFromTheStartAndTheCallbackMayPlayAgain) {
    animation->AddClip(Clip("show", 1.0f, false));
    animation->AddClip(Clip("idle", 0.5f, true));
    EXPECT_EQ(animation->clipNames(), (std::vector<std::string>{"show", "idle"}));
    EXPECT_FLOAT_EQ(animation->ClipLength("idle"), 0.5f);
    // An unknown name gives length 0 and logs nothing, as the full log text at the end shows.
    EXPECT_FLOAT_EQ(animation->ClipLength("none"), 0.0f);

    ASSERT_TRUE(animation->Play("idle"));
    Run(0.25f);
    EXPECT_EQ(animation->playingClipName(), "idle");
    EXPECT_FALSE(animation->IsPlaying("show"));

    // Playing again starts over, also mid-way through the same clip.
    ASSERT_TRUE(animation->Play("show"));
    Run(0.5f);
    ASSERT_TRUE(animation->Play("show"));
    EXPECT_FLOAT_EQ(object->transform()->localScale().x, 0.0f);
    // 0.5 + 0.75 is past the clip's length of 1, so the callback would have run by now if the
    // second Play had not started over.
    Run(0.75f);
    EXPECT_TRUE(ended.empty());

    // A callback that plays the clip again (the next queued message): a second end one length later.
    animation->SetEndCallback([this](const std::string& clip) {
        ended.push_back(clip);
        // The size check ends the chain after two plays; without it the clip would restart at each
        // end.
        if (ended.size() < 2) {
            animation->Play(clip);
        }
    });
    Run(0.25f);
    EXPECT_EQ(ended, (std::vector<std::string>{"show"}));
    EXPECT_TRUE(animation->IsPlaying("show"));
    Run(1.0f);
    EXPECT_EQ(ended, (std::vector<std::string>{"show", "show"}));
    EXPECT_FALSE(animation->isPlaying());

    // Playing an unknown clip returns false and leaves exactly one message in the log.
    EXPECT_FALSE(animation->Play("hide"));
    EXPECT_EQ(problems, "Animation \"Background\": Play: no clip \"hide\"\n");
}

// Both waits are longer than the clip, so an end that was still pending would have reached the
// callback.
TEST_F(AnimationTest, NoCallbackOnceTheObjectIsDestroyedOrStopped) {
    animation->AddClip(Clip("show", 0.5f, false));
    animation->Play();
    animation->Stop();
    Run(1.0f);
    animation->Play();
    engine::Destroy(object);
    Run(1.0f);
    EXPECT_TRUE(ended.empty());
}

// Clip data is shared while time, speed and callback belong to each player. At half speed the
// second player needs 0.5 / 0.5 = 1 s and must still be silent when the first has ended.
TEST_F(AnimationTest, SharedClipsCarryNothingOfTheirPlayers) {
    auto shared = Clip("show", 0.5f, false);
    GameObject* other = GameObject::Create("Other");
    auto* second = other->AddComponent<engine::Animation>();
    std::vector<std::string> secondEnded;
    second->SetEndCallback([&](const std::string& clip) { secondEnded.push_back("second " + clip); });
    animation->AddClip(shared);
    second->AddClip(shared);
    second->SetSpeed(0.5f);
    animation->Play();
    second->Play();
    Run(0.5f);
    EXPECT_EQ(ended, (std::vector<std::string>{"show"}));
    EXPECT_TRUE(secondEnded.empty());
    Run(0.5f);
    EXPECT_EQ(secondEnded, (std::vector<std::string>{"second show"}));
    // The speed set on the second player has not reached the first through the shared clip.
    EXPECT_FLOAT_EQ(animation->ClipSpeed("show"), 1.0f);
}

} // namespace
