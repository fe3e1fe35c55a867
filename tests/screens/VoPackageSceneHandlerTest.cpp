#include "tests/play/PlayFixture.h"
#include "tests/screens/ScreenFakes.h"

#include "data/schema/List.h"
#include "engine/audio/Audio.h"
#include "engine/render/TextMesh.h"
#include "foundation/VoKWSoundHelper.h"
#include "foundation/ZendaCoroutine.h"
#include "screens/PackageSceneLayout.h"
#include "screens/VoPackageSceneHandler.h"

#include <string>
#include <vector>

namespace {

using namespace screentest;

class VoPackageSceneHandlerTest : public playtest::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        engine::Audio::Reset();
        VoKWSoundHelper::Reset();
        ZendaCoroutine::ResetInstance();
        ASSERT_NE(DataContainer::Data(), nullptr);
        AddFake<FakeScene>("LevelScene", gameRoot, 9, trace);
        handler = BuildPackageScene(gameRoot->transform(), 8);
    }
    void TearDown() override {
        ZendaCoroutine::ResetInstance();
        VoKWSoundHelper::Reset();
        engine::Audio::Reset();
        PlayFixture::TearDown();
    }
    static Data::Package& Pack(int i) {
        return *Data::Items(DataContainer::Data()->packages)[static_cast<std::size_t>(i)];
    }
    void TapPack(int i) {
        Tap(DesignScreen(handler->packs[static_cast<std::size_t>(i)]->transform()->position()));
        Frames(3); // the thumbnails load a frame after the tap
    }

    VoPackageSceneHandler* handler = nullptr;
    std::vector<std::string> trace;
};

TEST_F(VoPackageSceneHandlerTest, ShowsOneButtonPerPackWithItsNameOnAPortraitScreen) {
    const std::size_t count = Data::Items(DataContainer::Data()->packages).size();
    ASSERT_EQ(handler->packs.size(), count);
    for (std::size_t i = 0; i < count; ++i) {
        engine::Transform* button = handler->packs[i]->transform();
        EXPECT_EQ(button->Find("label")->gameObject()->GetComponent<engine::TextMesh>()->text(),
                  Pack(static_cast<int>(i)).display);
        EXPECT_LT(std::abs(button->position().x) + 1.65f, 3.6f) << i;
        EXPECT_GT(button->position().y - 0.6f, -6.4f) << i;
    }
}

TEST_F(VoPackageSceneHandlerTest, EntryUnlocksDuePacksAndOnlyAnOpenPackOpensItsLevelSelect) {
    Pack(0).record().isCleared = true;
    Pack(1).record().lastLevelIndex = 7;
    VoScene::ChangeTo("PackageScene");
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("bgm_main"));
    EXPECT_FALSE(Pack(0).record().isLocked);
    EXPECT_FALSE(Pack(1).record().isLocked);
    EXPECT_TRUE(Pack(2).record().isLocked);

    // A locked pack is dimmed and takes no tap.
    TapPack(2);
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(VoKWSoundHelper::IsPlaying("button_common"));
    handler->OnClickPackage(2);
    handler->OnClickPackage(99);
    Frames(3);
    EXPECT_TRUE(trace.empty());

    TapPack(1);
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("button_common"));
    EXPECT_EQ(trace, std::vector<std::string>{"LevelScene:{1,7}"});
    EXPECT_TRUE(problems.empty()) << problems.front();
}

} // namespace
