#include "tests/play/PlayFixture.h"
#include "tests/screens/ScreenFakes.h"

#include "engine/audio/Audio.h"
#include "foundation/VoKWSoundHelper.h"
#include "screens/CollectionSceneLayout.h"
#include "screens/VoCollectionSceneHandler.h"

#include <string>
#include <vector>

namespace {

using namespace screentest;

class VoCollectionSceneHandlerTest : public playtest::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        engine::Audio::Reset();
        VoKWSoundHelper::Reset();
        AddFake<FakeScene>("LevelScene", gameRoot, 9, trace);
        handler = BuildCollectionScene(gameRoot->transform(), 8);
    }
    void TearDown() override {
        VoKWSoundHelper::Reset();
        engine::Audio::Reset();
        PlayFixture::TearDown();
    }
    VoCollectionSceneHandler* handler = nullptr;
    std::vector<std::string> trace;
};

TEST_F(VoCollectionSceneHandlerTest, BackReturnsToTheLevelSelectWithTheParameterOfTheLastArrayEntry) {
    struct Case {
        engine::Variant param;
        const char* entered;
    };
    const Case cases[] = {
        {engine::VariantArray{3, 12}, "LevelScene:{3,12}"},
        {engine::VariantArray{0, 0}, "LevelScene:{0,0}"},
        // No array: the parameter of the previous visit is handed back.
        {engine::Variant(), "LevelScene:{0,0}"},
    };
    for (const Case& c : cases) {
        VoScene::ChangeTo("LevelScene");
        VoScene::ChangeTo("CollectionScene", c.param);
        trace.clear();
        Tap(DesignScreen(handler->transform()->Find("btnBack")->position()));
        EXPECT_EQ(trace, std::vector<std::string>{c.entered}) << Show(c.param);
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("button_common"));
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

} // namespace
