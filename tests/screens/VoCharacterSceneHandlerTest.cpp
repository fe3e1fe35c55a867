#include "tests/play/PlayFixture.h"
#include "tests/screens/ScreenFakes.h"

#include "engine/audio/Audio.h"
#include "foundation/VoKWSoundHelper.h"
#include "screens/CharacterSceneLayout.h"
#include "screens/VoCharacterSceneHandler.h"
#include "screens/VoTobbin.h"

#include <string>
#include <vector>

namespace {

using namespace screentest;

class VoCharacterSceneHandlerTest : public playtest::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        engine::Audio::Reset();
        VoKWSoundHelper::Reset();
        ASSERT_NE(DataContainer::Data(), nullptr);
        AddFake<FakeScene>("LevelScene", gameRoot, 9, trace);
        handler = BuildCharacterScene(gameRoot->transform(), 8);
    }
    void TearDown() override {
        VoKWSoundHelper::Reset();
        engine::Audio::Reset();
        PlayFixture::TearDown();
    }
    VoCharacterSceneHandler* handler = nullptr;
    std::vector<std::string> trace;
};

TEST_F(VoCharacterSceneHandlerTest, ShowsTheMascotAndBackReturnsToTheLevelSelectWithTheSameParameter) {
    VoScene::ChangeTo("LevelScene");
    VoScene::ChangeTo("CharacterScene", engine::VariantArray{2, 9});
    VoTobbin* tobbin = handler->tobbin.Get();
    ASSERT_NE(tobbin, nullptr);
    EXPECT_TRUE(tobbin->gameObject()->activeInHierarchy());
    EXPECT_EQ(tobbin->transform()->localPosition(), engine::Vector3(0.0f, -2.6f, -1.0f));
    EXPECT_EQ(tobbin->transform()->localScale(), engine::Vector3(1.2f, 1.2f, 1.0f));

    trace.clear();
    Tap(DesignScreen(handler->transform()->Find("btnBack")->position()));
    EXPECT_EQ(trace, std::vector<std::string>{"LevelScene:{2,9}"});
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("button_common"));

    // A second visit without an array hands back the kept parameter.
    VoScene::ChangeTo("CharacterScene");
    trace.clear();
    handler->OnClickBack();
    EXPECT_EQ(trace, std::vector<std::string>{"LevelScene:{2,9}"});
    EXPECT_TRUE(problems.empty()) << problems.front();
}

} // namespace
