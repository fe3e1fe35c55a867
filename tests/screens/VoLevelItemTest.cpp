// A level cell shows its level from the saved record: lock or opened look, stars, the gift mark and the thumbnail.
#include "tests/screens/LevelSceneFixture.h"

#include "engine/input/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PreferenceStore.h"

#include <gtest/gtest.h>

namespace leveltest {
namespace {

// Each test enters the level select at pack 0, level 0 and then works on its first cell alone.
// Calling SetData directly puts any level on that one cell, even 59, which is far from the page
// the scene opened on.
class LevelItemTest : public LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        Enter(PackLevel(0, 0));
        item = Cell(0)->GetComponent<VoLevelItem>();
    }
    VoLevelItem* item = nullptr;
};

TEST_F(LevelItemTest, LockStarsAndGiftMarkFollowTheRecord) {
    // Takes the first level from index 1 up that carries no gift, so the rows about locks and
    // stars cannot be disturbed by the gift mark. The search has no upper limit and relies on pack
    // 0 having such a level.
    int plain = 1;
    while (VoGiftManager::IsGiftLevel(0, plain)) {
        ++plain;
    }
    // The two gift rows use index 59 by number; stopping here keeps changed gift data from looking
    // like a broken cell.
    ASSERT_TRUE(VoGiftManager::IsGiftLevel(0, 59));
    struct Case {
        const char* name;
        int level;
        bool debug, opened;
        int stars;
        bool giftReceived;
        // what shows
        bool locked, star1, star2, star3, gift;
    };
    // Inputs come first, then the five expected looks. A count of 4 shows no star at all rather
    // than being cut down to three, and debug opens a level whose record still says locked.
    const Case cases[] = {
        {"locked", plain, false, false, 0, false, true, false, false, false, false},
        {"opened, no star", plain, false, true, 0, false, false, false, false, false, false},
        {"one star", plain, false, true, 1, false, false, true, false, false, false},
        {"two stars", plain, false, true, 2, false, false, true, true, false, false},
        {"three stars", plain, false, true, 3, false, false, true, true, true, false},
        {"a star count out of range", plain, false, true, 4, false, false, false, false, false, false},
        {"a negative star count", plain, false, true, -1, false, false, false, false, false, false},
        {"debug opens a locked level", plain, true, false, 2, false, false, true, true, false, false},
        {"gift to receive", 59, false, false, 0, false, true, false, false, false, true},
        {"gift received", 59, false, true, 3, true, false, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for each row, false included; otherwise the debug row would also open the "gift to
        // receive" level after it.
        AppConfig::SetIsDebug(c.debug);
        Data::LevelRecord& record = LevelOf(0, c.level).record();
        record.isOpened = c.opened;
        record.earnedStar = c.stars;
        // The received mark is a stored preference, so it is removed before each row and written
        // back only where the row asks for it.
        engine::PreferenceStore::Instance().DeleteKey("BTD_GIFT_0_59");
        if (c.giftReceived) {
            engine::PreferenceStore::Instance().SetInt("BTD_GIFT_0_59", 1);
        }
        // Comes after the record and the preference are written, because the cell takes its look
        // from them here. One cell serves all rows, so leftovers count too: the row with 4 stars
        // must switch off the three lit before it.
        item->SetData(0, c.level);
        // The label counts from one: index 59 reads "60".
        EXPECT_EQ(item->levelIndex->text(), std::to_string(c.level + 1));
        EXPECT_EQ(item->isOpened, !c.locked);
        EXPECT_EQ(item->lockedUI->activeSelf(), c.locked);
        EXPECT_EQ(item->unlockedUI->activeSelf(), !c.locked);
        EXPECT_EQ(item->GetComponent<engine::BoxCollider>()->enabled(), !c.locked);
        EXPECT_EQ(item->thumbRend->sharedMaterial(), c.locked ? item->grayMaterial : item->normalMaterial);
        EXPECT_EQ(item->star1->activeSelf(), c.star1);
        EXPECT_EQ(item->star2->activeSelf(), c.star2);
        EXPECT_EQ(item->star3->activeSelf(), c.star3);
        EXPECT_EQ(item->giftIcon->activeSelf(), c.gift);
        EXPECT_EQ(item->giftShadow->activeSelf(), c.gift);
    }
}

// A small board is enlarged to fill the thumbnail box and a larger one keeps scale 1; a missing or empty mesh
// shows nothing at scale 1, also after a cell that showed a thumbnail.
TEST_F(LevelItemTest, TheThumbnailIsPlacedAndScaledFromItsBounds) {
    // Makes a mesh with nothing but bounds, centre first and size second, so the expected
    // placement can rest on those numbers alone.
    auto mesh = [](float cx, float cy, float sx, float sy) {
        auto made = std::make_shared<engine::Mesh>();
        made->bounds = {{cx, cy, 0.0f}, {sx, sy, 0.0f}};
        return std::shared_ptr<const engine::Mesh>(made);
    };
    struct Case {
        const char* name;
        bool present;
        std::shared_ptr<const engine::Mesh> mesh;
        bool shown;
        engine::Vector3 position;
        float scale;
    };
    // Position is (-0.02, -0.1) minus the centre, not multiplied by the scale: centre (0.2, 0.3)
    // gives (-0.22, -0.4). The scales agree with 2.1 over the larger side, never below 1: 2.1 /
    // 1.05 = 2, while 2.1 / 3 stays at 1.
    const Case cases[] = {
        {"small board", true, mesh(0.2f, 0.3f, 1.05f, 0.7f), true, {-0.22f, -0.4f, -2.5f}, 2.0f},
        {"missing entry", false, nullptr, false, {0, 0, 0}, 1.0f},
        {"tall board", true, mesh(-0.5f, 0.0f, 1.0f, 3.0f), true, {0.48f, -0.1f, -2.5f}, 1.0f},
        {"entry without a mesh", true, nullptr, false, {0, 0, 0}, 1.0f},
        {"board exactly the box", true, mesh(0.0f, 0.0f, 2.1f, 1.0f), true, {-0.02f, -0.1f, -2.5f}, 1.0f},
        {"zero-size mesh", true, mesh(1.0f, 1.0f, 0.0f, 0.0f), false, {0, 0, 0}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VoDirector::levelMeshes.clear();
        if (c.present) {
            // Stored even when the pointer is null, which keeps "entry without a mesh" apart from
            // "missing entry". The key names the pack and level given to SetData below.
            VoDirector::levelMeshes["lv_thumb_0_7"] = c.mesh;
        }
        item->SetData(0, 7);
        EXPECT_EQ(item->thumb->sharedMesh() != nullptr, c.shown);
        const engine::Vector3 position = item->thumb->transform()->localPosition();
        EXPECT_NEAR(position.x, c.position.x, 1e-5f);
        EXPECT_NEAR(position.y, c.position.y, 1e-5f);
        EXPECT_NEAR(position.z, c.position.z, 1e-5f);
        const engine::Vector3 scale = item->thumb->transform()->localScale();
        EXPECT_NEAR(scale.x, c.scale, 1e-5f);
        EXPECT_NEAR(scale.y, c.scale, 1e-5f);
        EXPECT_FLOAT_EQ(scale.z, 1.0f);
    }
    // The map is static and outlives the fixture's cell, so it is emptied for the tests that
    // follow.
    VoDirector::levelMeshes.clear();
}

// A cell showing no level ignores its tap; a shown one hands its level to the level select's action.
TEST_F(LevelItemTest, OnlyACellWithAClickActionTakesATap) {
    AppConfig::SetIsDebug(true);
    std::vector<int> clicked;
    item->SetData(0, 12);
    item->onClickItem = nullptr;
    item->OnClickLevelItem(nullptr);
    // The tap before this one had no action to call, so the single 12 in the list must come from
    // the tap after it.
    item->onClickItem = [&clicked](int level) { clicked.push_back(level); };
    item->OnClickLevelItem(nullptr);
    EXPECT_EQ(clicked, (std::vector<int>{12}));
}

} // namespace
} // namespace leveltest
