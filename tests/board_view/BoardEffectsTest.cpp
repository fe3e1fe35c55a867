// The board's effects: the bird rescue's placement and timing, the match bursts' return to the pool, the flat
// quad mesh, and the art the templates draw with.
#include "TileViewFixture.h"

#include "board_view/BlockMatch.h"
#include "board_view/PlaneMeshObject.h"
#include "board_view/VoBabyBirdEffect.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/MeshFilter.h"

#include <optional>

using engine::Vector3;
using tileviewtest::TileViewTest;

TEST_F(TileViewTest, TheBirdSitsOverItsBlockTowardsTheCamera) {
    struct Case {
        int face;
        float scale;
        float x, y;
    };
    // Faces 95, 96 and 97 each have their own scale and offset. The other three rows check the
    // fallback: scale 1 with no offset, which 98 shares with an ordinary face such as 12 and with
    // 0. The depth is -30 and the z scale 1 in every case.
    const Case cases[] = {
        {95, 3.0f, 1.2f, 2.35f}, {96, 2.5f, 1.0f, 1.75f}, {97, 2.0f, 0.7f, 1.05f},
        {98, 1.0f, 0.0f, 0.0f},  {12, 1.0f, 0.0f, 0.0f},  {0, 1.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        auto* effect = VoKWPool::GetItem<VoBabyBirdEffect>(VoBabyBirdEffect::kPoolItem, board->transform());
        ASSERT_NE(effect, nullptr);
        effect->Init(c.face);
        const Vector3 scale = effect->transform()->localScale();
        const Vector3 position = effect->transform()->localPosition();
        EXPECT_FLOAT_EQ(scale.x, c.scale) << c.face;
        EXPECT_FLOAT_EQ(scale.y, c.scale) << c.face;
        EXPECT_FLOAT_EQ(scale.z, 1.0f) << c.face;
        EXPECT_FLOAT_EQ(position.x, c.x) << c.face;
        EXPECT_FLOAT_EQ(position.y, c.y) << c.face;
        EXPECT_FLOAT_EQ(position.z, -30.0f) << c.face;
    }
}

// The checkpoints fall on both sides of each moment, counted from Play: hidden at 0.05 s and shown
// at 0.15 s, then not yet called back at 0.95 s and called back at 1.05 s. Changing one Run shifts
// every later checkpoint, as the times add up.
TEST_F(TileViewTest, TheRescueShowsTheBirdAfterATenthAndCallsBackNineTenthsLater) {
    for (int round = 0; round < 2; ++round) { // the second round reuses the pooled effect
        auto* effect = VoKWPool::GetItem<VoBabyBirdEffect>(VoBabyBirdEffect::kPoolItem, board->transform());
        ASSERT_NE(effect, nullptr);
        engine::GameObject* bird = effect->bbAnimator->gameObject();
        // Checked before Init and Play, so in the second round it proves that a reused effect
        // comes out of the pool with its bird hidden again and its particles stopped.
        EXPECT_FALSE(bird->activeSelf()) << round;
        EXPECT_FALSE(effect->particle->isPlaying()) << round;
        int called = 0;
        effect->Init(97);
        effect->Play([&] { ++called; });
        EXPECT_TRUE(effect->particle->isPlaying()) << round;
        Run(0.05f);
        EXPECT_FALSE(bird->activeSelf()) << round;
        Run(0.1f);
        EXPECT_TRUE(bird->activeSelf()) << round;
        EXPECT_TRUE(effect->bbAnimator->IsInState("fly")) << round;
        Run(0.8f);
        EXPECT_EQ(called, 0) << round;
        // The bird appeared about 0.1 s after Play and 0.95 s have passed, so its clip may last at
        // most about 0.85 s. A longer clip would be cut off by the return to the pool.
        EXPECT_GE(effect->bbAnimator->normalizedTime(), 1.0f) << round; // the flight ends within the wait
        Run(0.1f);
        EXPECT_EQ(called, 1) << round;
        EXPECT_TRUE(Returned(effect)) << round;
        EXPECT_FALSE(effect->gameObject()->activeSelf()) << round;
        engine::Engine::Step(1);
    }
}

TEST_F(TileViewTest, AMatchBurstReturnsToThePoolOnceItsParticlesHaveDied) {
    for (const char* item : {BlockMatch::kPoolItem, BlockMatch::kGoldPoolItem}) {
        auto* burst = VoKWPool::GetItem<BlockMatch>(item, board->transform());
        ASSERT_NE(burst, nullptr) << item;
        ASSERT_NE(burst->particle.Get(), nullptr) << item;
        burst->particle->Play();
        Run(0.1f);
        EXPECT_GT(burst->particle->particleCount(), 0) << item;
        EXPECT_EQ(burst->State, RECYCLE_STATE::OCCUPIED) << item;
        // The cap turns a burst whose particles never die into a failure at the assertion after
        // the loop instead of an endless test.
        int frames = 0;
        while (burst->particle->IsEffectAlive() && frames < 600) {
            EXPECT_EQ(burst->State, RECYCLE_STATE::OCCUPIED) << item;
            engine::Engine::Step(1);
            ++frames;
        }
        ASSERT_LT(frames, 600) << item;
        // The return may come one frame after the particles are first seen dead, so the pool state
        // is read only after this extra step.
        engine::Engine::Step(1);
        EXPECT_TRUE(Returned(burst)) << item;
    }
}

TEST_F(TileViewTest, AMatchBurstWithoutParticlesNeverReturnsByItself) {
    auto* burst = VoKWPool::GetItem<BlockMatch>(BlockMatch::kPoolItem, board->transform());
    ASSERT_NE(burst, nullptr);
    // With no particle system to watch, the burst has no end to detect, so it must stay occupied
    // and active however long it waits.
    burst->particle = nullptr;
    Run(3.0f);
    EXPECT_EQ(burst->State, RECYCLE_STATE::OCCUPIED);
    EXPECT_TRUE(burst->gameObject()->activeSelf());
}

namespace {

class PlaneMeshTest : public TileViewTest {
protected:
    // Each call points filter at the newest plane, so an earlier plane's mesh has to be checked
    // before the next call. Passing nullopt means no colour array at all, which is not the same as
    // an empty one.
    PlaneMeshObject* MakePlane(std::optional<std::vector<engine::Color>> colors) {
        engine::GameObject* object = engine::GameObject::Create("plane");
        filter = object->AddComponent<engine::MeshFilter>();
        PlaneMeshObject* plane = object->AddComponent<PlaneMeshObject>();
        // The region spans x -2 to 2 and y -1 to 2. Scaled by 2 and 0.5 it gives corners at x -4
        // and 4, y -0.5 and 1. The z scale of 7 must leave no trace, since the vertices stay at z
        // 0.
        plane->region = engine::Rect(-2.0f, -1.0f, 4.0f, 3.0f);
        plane->uv = engine::Rect(0.25f, 0.5f, 0.5f, 0.25f);
        plane->scale = {2.0f, 0.5f, 7.0f};
        plane->colors = std::move(colors);
        return plane;
    }
    engine::MeshFilter* filter = nullptr;
};

} // namespace

TEST_F(PlaneMeshTest, TheQuadIsBuiltWhenItStartsWithItsCornersInOrder) {
    MakePlane(std::nullopt);
    // Adding the component builds nothing yet; the mesh appears with the first frame.
    EXPECT_EQ(filter->sharedMesh(), nullptr);
    engine::Engine::Step(1);
    const auto& mesh = filter->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    // (xMin, yMin), (xMin, yMax), (xMax, yMin), (xMax, yMax), x and y scaled, z 0.
    EXPECT_EQ(mesh->positions,
              (std::vector<engine::MeshVec3>{{-4, -0.5f, 0}, {-4, 1.0f, 0}, {4, -0.5f, 0}, {4, 1.0f, 0}}));
    EXPECT_EQ(mesh->uvs, (std::vector<engine::MeshVec2>{{0.25f, 0.5f}, {0.25f, 0.75f}, {0.75f, 0.5f}, {0.75f, 0.75f}}));
    // Both triangles share the diagonal from corner 0 to corner 3 and run clockwise with y up.
    // Reordering the corners without these indices would flip or tear the quad.
    EXPECT_EQ(mesh->triangles, (std::vector<std::uint32_t>{0, 1, 3, 0, 3, 2}));
    EXPECT_TRUE(mesh->colours.empty());
    // The bounds follow the scaled region: 4 x 2 = 8 wide and 3 x 0.5 = 1.5 high.
    EXPECT_FLOAT_EQ(mesh->bounds.size.x, 8.0f);
    EXPECT_FLOAT_EQ(mesh->bounds.size.y, 1.5f);
}

TEST_F(PlaneMeshTest, VertexColoursAreAppliedOnlyWithExactlyFour) {
    const engine::Color red = engine::Color::red();
    // Zero stands for an array that is present but empty. Any count other than four still builds
    // the mesh, only without colours.
    for (std::size_t count : {0u, 1u, 3u, 4u, 5u}) {
        PlaneMeshObject* plane = MakePlane(std::vector<engine::Color>(count, red));
        plane->BuildMesh();
        const auto& colours = filter->sharedMesh()->colours;
        if (count == 4) {
            EXPECT_EQ(colours, (std::vector<engine::MeshColor32>(4, {255, 0, 0, 255})));
        } else {
            EXPECT_TRUE(colours.empty()) << count;
        }
    }
}

TEST_F(PlaneMeshTest, WritingTheColourRebuildsOnlyWhenItChangesAnArray) {
    PlaneMeshObject* bare = MakePlane(std::nullopt);
    EXPECT_EQ(bare->color(), engine::Color::white());
    bare->SetColor(engine::Color::blue());
    EXPECT_EQ(filter->sharedMesh(), nullptr); // no array: nothing built
    EXPECT_FALSE(bare->colors.has_value());
    EXPECT_EQ(bare->color(), engine::Color::white());

    const engine::Color green = engine::Color::green();
    // The red second entry is the marker: a write that is skipped leaves it red, while one that
    // goes through overwrites it.
    PlaneMeshObject* plane = MakePlane(std::vector<engine::Color>{green, engine::Color::red(), green, green});
    plane->BuildMesh();
    // Held by value, not by reference, so it still names the old mesh after a rebuild puts another
    // in the filter.
    const auto first = filter->sharedMesh();
    plane->SetColor(green); // the first entry already: nothing
    EXPECT_EQ(filter->sharedMesh(), first);
    EXPECT_EQ((*plane->colors)[1], engine::Color::red());

    // Blue differs from the first entry, so all four entries are overwritten and a new mesh
    // replaces the old one.
    plane->SetColor(engine::Color::blue());
    EXPECT_NE(filter->sharedMesh(), first);
    EXPECT_EQ(*plane->colors, std::vector<engine::Color>(4, engine::Color::blue()));
    EXPECT_EQ(filter->sharedMesh()->colours, (std::vector<engine::MeshColor32>(4, {0, 0, 255, 255})));
    EXPECT_EQ(plane->color(), engine::Color::blue());
}

TEST_F(TileViewTest, EveryFrameTheTemplatesDrawIsInTheShippedAtlases) {
    // This local hides the fixture's board, which is why the pool request further down spells out
    // this->board.
    auto board = engine::SpriteCollection::Get(TileViewTemplates::kBoardCollection);
    auto tiles = engine::SpriteCollection::Get(TileUI::kFaceCollection);
    ASSERT_NE(board, nullptr);
    ASSERT_NE(tiles, nullptr);
    std::vector<std::string> frames = {TileViewTemplates::kVeilFrame,         TileViewTemplates::kSelectGlowFrame,
                                       TileViewTemplates::kHintSparkleFrame,  TileViewTemplates::kGoldGlowFrame,
                                       TileViewTemplates::kMatchSparkleFrame, TileViewTemplates::kBurstFrame,
                                       TileViewTemplates::kGoldSparkleFrame};
    for (const char* bird : TileViewTemplates::kBirdFrames) {
        frames.emplace_back(bird);
    }
    for (const std::string& frame : frames) {
        EXPECT_NE(board->Find(frame), nullptr) << frame;
    }
    for (int face = 1; face <= 99; ++face) {
        // Faces 43 to 93 are left unchecked; the test asks only for 1 to 42 and 94 to 99.
        if (face <= 42 || face >= 94) {
            EXPECT_NE(tiles->Find(TileUI::FaceFrame(face)), nullptr) << face;
        }
    }
    // The veil covers exactly the face it darkens.
    const auto* veil = board->Find(TileViewTemplates::kVeilFrame);
    const auto* face = tiles->Find("tile_5");
    ASSERT_NE(veil, nullptr);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(veil->size(), face->size());
    // Building every template draws without a complaint.
    for (const char* item :
         {TileUI::kPoolItem, VoBabyBirdEffect::kPoolItem, BlockMatch::kPoolItem, BlockMatch::kGoldPoolItem}) {
        EXPECT_NE(VoKWPool::GetItem(item, this->board->transform()), nullptr) << item;
    }
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}
