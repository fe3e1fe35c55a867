#include "platform/FirebaseControl.h"

#include <optional>

#include "engine/core/LifeToken.h"
#include "tests/platform/PlatformFixture.h"

namespace {

class FirebaseControlTest : public PlatformFixture {
protected:
    void Listen() {
        EventManager::AddEventListener(EventKey::FIRE_BASE_REMOTE_CFG_INIT,
                                       EventManager::Listener::Bind(this, owner_, "OnCfg", [this](EventMessageArgs* a) {
                                           ++events_;
                                           if (a == nullptr)
                                               return;
                                           const engine::Variant v = a->Get("FIRE_BASE_REMOTE_CFG_INIT");
                                           if (const bool* b = v.GetIf<bool>())
                                               payload_ = *b;
                                       }));
    }
    engine::LifeToken owner_;
    int events_ = 0;
    std::optional<bool> payload_;
};

TEST_F(FirebaseControlTest, TheRemoteConfigurationEndIsRaisedOnTheMainThreadOnALaterFrame) {
    struct Case {
        const char* error;
        const char* remoteLink;
        bool ok;
        bool link;
    };
    for (const Case& c :
         {Case{"", "true", true, true}, Case{"", nullptr, true, false}, Case{"timeout", "true", false, false}}) {
        ResetAll();
        events_ = 0;
        payload_.reset();
        Listen();
        FirebaseConfig::SetIsEnableFireBase(true);
        engine::RemoteConfig::SetFetchError(c.error);
        if (c.remoteLink != nullptr)
            engine::RemoteConfig::SetRemoteValue("bool_game_link", c.remoteLink);
        FirebaseControl* control = FirebaseControl::Instance();
        control->Init();
        EXPECT_EQ(events_, 0) << c.error;
        EXPECT_FALSE(control->GetBoolGameVideoLink()) << "false before the start-up ends";
        engine::Engine::Step(1);
        EXPECT_EQ(events_, 1);
        EXPECT_EQ(payload_, std::optional<bool>(c.ok));
        EXPECT_EQ(control->GetBoolGameVideoLink(), c.link);
    }
}

TEST_F(FirebaseControlTest, SwitchedOffItStartsNothing) {
    Listen();
    FirebaseControl* control = FirebaseControl::Instance();
    control->Init();
    engine::Engine::Step(2);
    EXPECT_EQ(events_, 0);
    EXPECT_FALSE(engine::Analytics::IsInitialized());
    control->EventGameLinkOut();
    EXPECT_TRUE(engine::Analytics::loggedEvents().empty());
}

TEST_F(FirebaseControlTest, TheLinkOutEventIsLoggedOnceAnalyticsRuns) {
    FirebaseConfig::SetIsEnableFireBase(true);
    FirebaseControl::Instance()->Init();
    FirebaseControl::Instance()->EventGameLinkOut();
    EXPECT_EQ(engine::Analytics::loggedEvents(), std::vector<std::string>{"gamelinkout_nums"});
}

TEST_F(FirebaseControlTest, TheStageEventGoesOnlyForTheFirstTenLevelsOfTheFirstPack) {
    struct Case {
        int pack;
        int level;
        const char* event;
    };
    FirebaseControl* control = FirebaseControl::Instance();
    control->EventGameStage(1, 1);
    EXPECT_TRUE(engine::Analytics::loggedEvents().empty()) << "nothing before analytics runs";
    FirebaseConfig::SetIsEnableFireBase(true);
    control->Init();
    for (const Case& c : {Case{1, 1, "stage_stay_nums_1"}, Case{1, 10, "stage_stay_nums_10"}, Case{1, 11, nullptr},
                          Case{2, 1, nullptr}, Case{0, 1, nullptr}, Case{1, 0, nullptr}}) {
        const std::size_t before = engine::Analytics::loggedEvents().size();
        control->EventGameStage(c.pack, c.level);
        const auto& events = engine::Analytics::loggedEvents();
        if (c.event == nullptr) {
            EXPECT_EQ(events.size(), before) << c.pack << "/" << c.level;
        } else {
            ASSERT_EQ(events.size(), before + 1) << c.pack << "/" << c.level;
            EXPECT_EQ(events.back(), c.event);
        }
    }
}

} // namespace
