/*
 * Dresses a mascot view in items and checks which sprite frame its seven layers show, where the
 * layers sit and what reaches the saved record. The fixture clears the shared singletons, points
 * the data at the assets directory and an in-memory record store, creates the closet and then
 * builds the view. An item is looked up by name and handed to ChangeCloth, which shows the sprites
 * the closet has for it. Init and RollBack read the saved record and SaveCurrentWearing writes it;
 * the owned flag that Item() sets decides which items these three accept.
 */
#include "screens/VoTobbin.h"
#include "data/ContextPool.h"
#include "data/IJsonFileSystem.h"
#include "data/JsonFileSystem.h"
#include "data/schema/DataContainer.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Quaternion.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/storage/StoragePaths.h"
#include "screens/Closet.h"
#include "screens/TobbinLayout.h"
#include "tests/support/MemoryRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Vector3;
using testsupport::MemoryRecords;

class VoTobbinTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A reset before the setup as well as after the test keeps state left by other tests in
        // the same process out of this one.
        ResetAll();
        engine::StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
        DataContainer::SetPostfix("MASTER");
        // The test keeps its own handle on the store, so StoredRecord() can read back what the
        // data code wrote without touching the disk.
        records = std::make_shared<MemoryRecords>();
        JsonFileSystem::SetFileSystem(records);
        engine::Log::SetEchoToStderr(false);
        // Assets root, postfix and record store are set before this first access to the data. A
        // failed load ends the setup here, since everything below needs the data.
        ASSERT_NE(DataContainer::Data(), nullptr);
        // The closet on its managers' object, as the game has it before any mascot is dressed.
        engine::GameObject::Create("Managers")->AddComponent<Closet>();
        object = BuildTobbin(nullptr);
        tobbin = object->GetComponent<VoTobbin>();
    }
    void TearDown() override { ResetAll(); }
    // These are process-wide singletons, so a test that changes one, such as by erasing closet
    // sprites, would otherwise affect the next test. Passing nullptr takes the in-memory store out
    // again.
    static void ResetAll() {
        engine::Engine::Reset();
        Closet::ResetInstance();
        engine::SpriteCollection::Reset();
        DataContainer::Reset();
        ContextPool::Reset();
        JsonFileSystem::SetFileSystem(nullptr);
        engine::StoragePaths::Reset();
        engine::Log::Reset();
    }
    static Data::Root& Root() { return *DataContainer::Data(); }
    // This is the live record, not a copy: a field assigned through it is seen by the next Init()
    // or RollBack() without a save.
    static Data::CharacterRecord& Saved() { return Root().character->record(); }
    // Looking an item up also sets its owned flag, on every call. Item("turkey") after
    // Item("turkey", false) would make the turkey owned, so tests that only try an item on repeat
    // the false.
    static Data::CharacterItem& Item(const char* name, bool owned = true) {
        Data::CharacterItem* item = Root().GetCharacterItemWithName(name);
        EXPECT_NE(item, nullptr) << name;
        item->record().isCollected = owned;
        return *item;
    }
    // The order is the contract here: enum Layer below and the expected lists of frames index by
    // it.
    std::vector<engine::Sprite*> Layers() const {
        return {tobbin->clothBody.Get(), tobbin->clothRightArm.Get(), tobbin->clothLeftArm.Get(), tobbin->accHead.Get(),
                tobbin->accFace.Get(),   tobbin->accBody.Get(),       tobbin->accBodyParts.Get()};
    }
    // The frame each layer shows, in the order of Layers(); "" for an empty layer.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (engine::Sprite* layer : Layers()) {
            names.push_back(layer->spriteName());
        }
        return names;
    }
    // Builds the expected list for one filled layer: Only(kHead, "0_cap") gives "", "", "",
    // "0_cap", "", "", "".
    static std::vector<std::string> Only(std::size_t layer, const std::string& frame) {
        std::vector<std::string> names(7);
        names[layer] = frame;
        return names;
    }
    // Compares local values, so the place of the mascot itself plays no part. The tables give
    // scales for x and y only; z is expected to stay 1.
    static void ExpectPlaced(const engine::Sprite* layer, Vector3 position, float scaleX, float scaleY,
                             const std::string& what) {
        const Vector3 p = layer->transform()->localPosition();
        const Vector3 s = layer->transform()->localScale();
        EXPECT_NEAR(p.x, position.x, 1e-5f) << what;
        EXPECT_NEAR(p.y, position.y, 1e-5f) << what;
        EXPECT_NEAR(p.z, position.z, 1e-5f) << what;
        EXPECT_NEAR(s.x, scaleX, 1e-5f) << what;
        EXPECT_NEAR(s.y, scaleY, 1e-5f) << what;
        EXPECT_FLOAT_EQ(s.z, 1.0f) << what;
    }
    // Reads the stored text under the character's key, which shows that a save reached the store
    // and not just the record in memory.
    std::string StoredRecord() const { return records->LoadContext(Root().character->key); }

    std::shared_ptr<MemoryRecords> records;
    engine::GameObject* object = nullptr;
    VoTobbin* tobbin = nullptr;
};

// Must follow the order of Layers(): kHead is 3, and Layers()[3] is accHead. The enum is unscoped
// so that its values work directly as indexes.
enum Layer : std::size_t { kBody, kRightArm, kLeftArm, kHead, kFace, kAcc, kAccParts };

TEST_F(VoTobbinTest, BuildsTheBaseLookWithAnAnimatorAndSevenEmptyLayers) {
    EXPECT_NE(object->GetComponent<engine::Animator>(), nullptr);
    ASSERT_NE(tobbin->body.Get(), nullptr);
    EXPECT_NE(tobbin->body->CurrentSprite(), nullptr); // the drawn base look of the shipped atlas
    for (engine::Sprite* layer : Layers()) {
        ASSERT_NE(layer, nullptr);
    }
    EXPECT_EQ(Shown(), std::vector<std::string>(7));
    // The four slots are head, face, body cloth and body accessory, in that order; -1 means
    // nothing is worn there.
    EXPECT_EQ(tobbin->currentWearingItems, (std::array<int, 4>{-1, -1, -1, -1}));
    // A lookup by either base type must find this same component. The casts are needed because a
    // base subobject may have another address than the whole object.
    EXPECT_EQ(static_cast<ITobbinView*>(tobbin), object->GetComponent<ITobbinView>());
    EXPECT_EQ(static_cast<KWRecycler*>(tobbin), object->GetComponent<KWRecycler>());
}

TEST_F(VoTobbinTest, OnAHolderWithAnAnimatorTheViewGoesOnTheHolderItself) {
    engine::GameObject* holder = engine::GameObject::Create("holder");
    holder->AddComponent<engine::Animator>();
    EXPECT_EQ(BuildTobbin(holder->transform()), holder);
    EXPECT_NE(holder->GetComponent<ITobbinView>(), nullptr);
    // The count takes in the holder and its children, so 1 means the holder's own animator was
    // reused and no second one was added.
    EXPECT_EQ(holder->GetComponentsInChildren<engine::Animator>(true).size(), 1u);

    engine::GameObject* plain = engine::GameObject::Create("plain");
    engine::GameObject* made = BuildTobbin(plain->transform());
    EXPECT_EQ(made->transform()->parent(), plain->transform());
    EXPECT_NE(made->GetComponent<engine::Animator>(), nullptr);
    // Without an animator the holder is only a parent: the view goes on a new child and the holder
    // gets none.
    EXPECT_EQ(plain->GetComponent<ITobbinView>(), nullptr);
}

TEST_F(VoTobbinTest, InitResetsTheTurnAndTheScale) {
    // Both values are far from the defaults, so the checks would notice if Init() left either
    // alone.
    object->transform()->SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    object->transform()->SetLocalScale({2.0f, 0.5f, 1.0f});
    tobbin->Init();
    EXPECT_EQ(object->transform()->localScale(), Vector3::one());
    EXPECT_EQ(object->transform()->localRotation(), engine::Quaternion::identity());
}

TEST_F(VoTobbinTest, InitWearsTheOwnedSetOrEachOwnedPieceThatExists) {
    Data::CharacterItem& set = Item("ghostcostume");
    Data::CharacterItem& head = Item("cap");
    Data::CharacterItem& face = Item("mustache", false);
    Data::CharacterItem& cloth = Item("tshirt");
    Data::CharacterRecord& saved = Saved();
    saved.headAcc = head.number;
    saved.faceAcc = face.number;
    saved.bodyCloth = cloth.number;
    saved.bodyAcc = 99; // no such item
    // The record now names single pieces and a set at once. The set wins: its frames fill the
    // head, body and arm layers, and the four piece slots stay at -1 although the record has
    // numbers for them.
    saved.isWearSetItem = true;
    saved.setItemIndex = set.number;
    tobbin->Init();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"2_ghostcostume_body", "2_ghostcostume_arm_r", "2_ghostcostume_arm_l",
                                                 "0_ghostcostume", "", "", ""}));
    EXPECT_TRUE(tobbin->isWearSetItem);
    EXPECT_EQ(tobbin->setItemIndex, set.number);
    EXPECT_EQ(tobbin->currentWearingItems, (std::array<int, 4>{-1, -1, -1, -1}));

    // A saved set that is not owned (a try-on saved once) shows nothing and leaves the record as it was.
    set.record().isCollected = false;
    // A copy is needed, because `saved` refers to the live record and would always equal itself.
    const Data::CharacterRecord before = saved;
    tobbin->Init();
    EXPECT_EQ(Shown(), std::vector<std::string>(7));
    EXPECT_EQ(saved, before);

    // The pieces: only the owned ones that exist show; the numbers are kept as saved.
    saved.isWearSetItem = false;
    tobbin->Init();
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{"2_tshirt_body", "2_tshirt_arm_r", "2_tshirt_arm_l", "0_cap", "", "", ""}));
    // The slots hold what was saved, not what is visible: the mustache is not owned and 99 does
    // not exist, yet both numbers stay while their layers are empty.
    EXPECT_EQ(tobbin->currentWearingItems, (std::array<int, 4>{head.number, face.number, cloth.number, 99}));
    EXPECT_EQ(tobbin->setItemIndex, -1);
}

// Every row of the placement tables puts its layer where the row says.
TEST_F(VoTobbinTest, EveryPlacementRowPlacesItsLayer) {
    struct Row {
        const char* name;
        Layer layer;
        Vector3 position;
        float scaleX, scaleY;
    };
    const Row rows[] = {
        {"cap", kHead, {0, 1.43f, -0.1f}, 0.6f, 0.6f},
        {"schoolribbon", kHead, {0.024f, 1.34f, -0.1f}, 0.5f, 0.5f},
        {"witchhat", kHead, {0, 1.381f, -0.1f}, 0.55f, 0.55f},
        {"afro", kHead, {0, 1.34f, -0.1f}, 0.52f, 0.5f},
        {"applehat", kHead, {-0.013f, 1.327f, -0.1f}, 0.51f, 0.56f},
        {"swimminghat", kHead, {0, 1.332f, -0.05f}, 0.5f, 0.6f},
        {"hibiscus", kHead, {-0.148f, 1.149f, -0.1f}, 0.5f, 0.65f},
        {"fedora", kHead, {0.126f, 1.318f, -0.1f}, 0.55f, 0.6f},
        {"ribbon", kHead, {-0.163f, 1.299f, -0.1f}, 0.4f, 0.4f},
        {"beachhat", kHead, {-0.05f, 1.309f, -0.1f}, 0.5f, 0.5f},
        {"santahat", kHead, {0.048f, 1.398f, -0.1f}, 0.53f, 0.5f},
        {"mushroom", kHead, {0.103f, 1.394f, -0.1f}, 0.52f, 0.5f},
        {"flowerband", kHead, {0, 1.243f, -0.1f}, 0.6f, 0.6f},
        {"cheekstar", kFace, {0, 0.5f, -0.03f}, 0.45f, 0.5f},
        {"heartglasses", kFace, {0.014f, 0.44f, -0.06f}, 0.52f, 0.7f},
        {"mustache", kFace, {0.018f, 0.518f, -0.06f}, 0.73f, 0.73f},
        {"sunglasses", kFace, {0, 0.456f, -0.06f}, 0.55f, 0.6f},
        {"blusher", kFace, {0, 0.5f, -0.03f}, 0.5f, 0.5f},
        {"rudolph", kFace, {0, 0.563f, -0.06f}, 0.52f, 0.5f},
        {"glasses", kFace, {0.009f, 0.54f, -0.06f}, 0.45f, 0.5f},
        {"snorkelmask", kFace, {0, 0.511f, -0.06f}, 0.45f, 0.5f},
        {"ball", kAcc, {0, -1.093f, -0.06f}, 0.73f, 0.73f},
        {"flowerbag", kAcc, {0, -1.093f, -0.06f}, 0.73f, 0.73f},
        {"pack", kAcc, {0, -0.751f, -0.06f}, 0.5f, 0.45f},
        {"tube", kAcc, {-0.024f, -0.99f, -0.06f}, 0.64f, 0.64f},
        {"beachbag", kAcc, {-0.024f, -0.764f, -0.06f}, 0.64f, 0.64f},
        {"acorn", kAcc, {-0.024f, -1.006f, -0.06f}, 0.7f, 0.9f},
        {"cristalball", kAcc, {-0.024f, -0.782f, -0.06f}, 0.64f, 0.64f},
    };
    for (const Row& row : rows) {
        // All rows run on the same view, one after another, so a row also has to replace the
        // position and scale left by the row before it.
        tobbin->ChangeCloth(Item(row.name));
        ExpectPlaced(Layers()[row.layer], row.position, row.scaleX, row.scaleY, row.name);
        // Placement alone could match with nothing to see, so the layer must show a frame too.
        EXPECT_FALSE(Layers()[row.layer]->spriteName().empty()) << row.name << ": the closet has its sprite";
    }

    // The two arms share one scale, and the body and both arms are expected at z -0.05, so neither
    // has a column here.
    struct BodyRow {
        const char* name;
        float bodyX, bodyY, bodyScaleX, bodyScaleY, rightX, rightY, leftX, leftY, armScale;
    };
    const BodyRow bodies[] = {
        {"sweater", -0.059f, -0.506f, 0.76f, 0.65f, 0.054f, 0.054f, -0.076f, 0.054f, 0.55f},
        {"seekout", 0, -0.062f, 0.7f, 0.68f, -0.054f, -0.01f, 0.087f, 0.004f, 0.57f},
        {"wintercoat", 0, -0.431f, 0.7f, 0.68f, 0.062f, 0.056f, -0.037f, 0.058f, 0.57f},
        {"witch", 0, 0, 0.57f, 0.85f, -0.017f, 0.052f, -0.025f, 0.095f, 0.57f},
        {"tshirt", -0.055f, -0.42f, 0.65f, 0.6f, 0.006f, 0.053f, -0.011f, 0.058f, 0.55f},
        {"schooluniform", -0.042f, -0.239f, 0.65f, 0.55f, 0.049f, 0.052f, -0.066f, 0.037f, 0.57f},
        {"hawaiian", -0.054f, -0.48f, 0.65f, 0.65f, 0.002f, -0.031f, -0.036f, -0.025f, 0.55f},
        {"tailcoat", -0.025f, -0.418f, 0.73f, 0.7f, 0.017f, 0.035f, -0.037f, 0.037f, 0.57f},
        {"aloha", -0.021f, -0.327f, 0.68f, 0.6f, 0.006f, 0.053f, -0.011f, 0.058f, 0.55f},
    };
    for (const BodyRow& row : bodies) {
        tobbin->ChangeCloth(Item(row.name));
        const std::string name = row.name;
        // The body table applies only to an outfit with all its parts, so this makes sure the left
        // arm was found before the placement is compared.
        EXPECT_EQ(Shown()[kLeftArm], "2_" + name + "_arm_l");
        ExpectPlaced(tobbin->clothBody.Get(), {row.bodyX, row.bodyY, -0.05f}, row.bodyScaleX, row.bodyScaleY, name);
        ExpectPlaced(tobbin->clothRightArm.Get(), {row.rightX, row.rightY, -0.05f}, row.armScale, row.armScale, name);
        ExpectPlaced(tobbin->clothLeftArm.Get(), {row.leftX, row.leftY, -0.05f}, row.armScale, row.armScale, name);
    }
}

TEST_F(VoTobbinTest, ABodyOutfitWithAMissingPartSkipsTheBodyTable) {
    // The closet without tshirt's left arm: the body and the right arm show, the body goes to the middle.
    std::erase_if(Closet::Instance()->clothes, [](const Closet::Cloth& c) { return c.name == "2_tshirt_arm_l"; });
    tobbin->ChangeCloth(Item("tshirt"));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"2_tshirt_body", "2_tshirt_arm_r", "", "", "", "", ""}));
    // With all parts the body would sit at (-0.055, -0.42) with scale 0.65 by 0.6. One missing arm
    // leaves it at the centre with scale 1.
    ExpectPlaced(tobbin->clothBody.Get(), {0, 0, -0.05f}, 1.0f, 1.0f, "tshirt");

    // The armless outfits of the shipped closet.
    tobbin->ChangeCloth(Item("swimmingsuit"));
    EXPECT_EQ(Shown(), Only(kBody, "2_swimmingsuit_body"));
    ExpectPlaced(tobbin->clothBody.Get(), {0, 0.258f, -0.05f}, 0.57f, 0.8f, "swimmingsuit");
    tobbin->ChangeCloth(Item("fairywing"));
    EXPECT_EQ(Shown(), Only(kBody, "2_fairywing_body"));
    // The fairywing sets a position but no scale: 0.57 by 0.8 is left over from the swimmingsuit,
    // so the order of these two changes matters.
    ExpectPlaced(tobbin->clothBody.Get(), {0, 0, 0.01f}, 0.57f, 0.8f, "fairywing keeps the scale it had");
    EXPECT_EQ(tobbin->currentWearingItems[2], Item("fairywing").number);
}

TEST_F(VoTobbinTest, ASetFillsItsLayersAndAPieceOverItClearsTheWholeSet) {
    // The cap and the ball go on first so that the set has something to clear: its own head
    // replaces the cap, and the ball's layer must become empty.
    tobbin->ChangeCloth(Item("cap"));
    tobbin->ChangeCloth(Item("ball"));
    tobbin->ChangeCloth(Item("ghostcostume"));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"2_ghostcostume_body", "2_ghostcostume_arm_r", "2_ghostcostume_arm_l",
                                                 "0_ghostcostume", "", "", ""}));
    ExpectPlaced(tobbin->accHead.Get(), {0.005f, 1.339f, -0.1f}, 0.55f, 0.55f, "ghostcostume head");
    ExpectPlaced(tobbin->clothBody.Get(), {0, 0, -0.21f}, 0.65f, 0.65f, "ghostcostume body");
    EXPECT_TRUE(tobbin->isWearSetItem);

    // The turkey has no arms: the body goes back as well.
    tobbin->ChangeCloth(Item("turkey"));
    // The arm frames of the ghostcostume must not stay behind under a set that has none.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"2_turkey_body", "", "", "0_turkey", "", "", ""}));
    ExpectPlaced(tobbin->accHead.Get(), {0.005f, 1.395f, -0.1f}, 0.5f, 0.55f, "turkey head");

    // A piece over the set: the set goes, the other categories stay empty on screen.
    tobbin->ChangeCloth(Item("mustache"));
    EXPECT_EQ(Shown(), Only(kFace, "1_mustache"));
    EXPECT_FALSE(tobbin->isWearSetItem);
    EXPECT_EQ(tobbin->setItemIndex, -1);
}

TEST_F(VoTobbinTest, TheAcornTiltsTheBodyAccessoryAndTheFlowerbagAddsItsPart) {
    // Folds the angle into 0 to 360, so a turn of -25 degrees reads as 335 whether the engine
    // reports it as -25 or 335.
    const auto tilt = [this] { return std::fmod(tobbin->accBody->transform()->localEulerAngles().z + 360.0f, 360.0f); };
    tobbin->ChangeCloth(Item("acorn"));
    EXPECT_NEAR(tilt(), 335.0f, 1e-3f);
    tobbin->ChangeCloth(Item("flowerbag"));
    // The tilt must be back at zero, which may read as 0 or as 359.9999. Adding 180 before folding
    // moves both next to 180, away from the jump at 360, so one small tolerance fits.
    EXPECT_NEAR(std::fmod(tilt() + 180.0f, 360.0f), 180.0f, 1e-3f);
    EXPECT_EQ(Shown()[kAccParts], "3_flowerbag_parts");
    tobbin->ChangeCloth(Item("ball"));
    // Only the flowerbag fills the parts layer here, so another body accessory has to empty it.
    EXPECT_EQ(Shown()[kAccParts], "");
}

TEST_F(VoTobbinTest, UndressTakesOffOneCategoryOrEverything) {
    tobbin->ChangeCloth(Item("cap"));
    tobbin->ChangeCloth(Item("tshirt"));
    tobbin->ChangeCloth(Item("flowerbag"));
    // One category can cover several layers: taking off the tshirt empties the body and both arms,
    // while head and accessory stay.
    tobbin->Undress(Item("tshirt"));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"", "", "", "0_cap", "", "3_flowerbag", "3_flowerbag_parts"}));
    EXPECT_EQ(tobbin->currentWearingItems, (std::array<int, 4>{Item("cap").number, -1, -1, Item("flowerbag").number}));
    tobbin->Undress(Item("flowerbag"));
    EXPECT_EQ(Shown(), Only(kHead, "0_cap"));
    // Undressing a set clears every layer and slot, even though the cap is worn here and the
    // turkey is not.
    tobbin->Undress(Item("turkey"));
    EXPECT_EQ(Shown(), std::vector<std::string>(7));
    EXPECT_EQ(tobbin->currentWearingItems, (std::array<int, 4>{-1, -1, -1, -1}));
}

TEST_F(VoTobbinTest, RollBackRestoresTheSavedOutfit) {
    // These calls are made for their side effect: they mark the items as owned, which lets Init()
    // and RollBack() put them on.
    Item("cap");
    Item("mustache");
    Item("ghostcostume");
    Saved().headAcc = Item("cap").number;
    Saved().faceAcc = Item("mustache").number;
    Saved().bodyAcc = Item("ball", false).number; // not owned: not put back
    tobbin->Init();

    // A tried-on set, while the record has none: the pieces of all four categories come back.
    tobbin->ChangeCloth(Item("turkey", false));
    tobbin->RollBack(Item("turkey", false));
    // The ball is in the record but not owned, so the body accessory stays empty.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"", "", "", "0_cap", "1_mustache", "", ""}));
    EXPECT_FALSE(tobbin->isWearSetItem);

    // A tried-on piece: its category only.
    tobbin->ChangeCloth(Item("afro", false));
    tobbin->ChangeCloth(Item("tshirt", false));
    // The head returns from the afro to the saved cap, while the tshirt, also only tried on, stays
    // because its category was not asked for.
    tobbin->RollBack(Item("afro", false));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"2_tshirt_body", "2_tshirt_arm_r", "2_tshirt_arm_l", "0_cap",
                                                 "1_mustache", "", ""}));

    // A saved set comes back whole, whatever was tried on.
    Saved().isWearSetItem = true;
    Saved().setItemIndex = Item("ghostcostume").number;
    // Only the tshirt is named, but a set can't come back in part, so the saved set replaces
    // everything.
    tobbin->RollBack(Item("tshirt", false));
    EXPECT_EQ(Shown()[kHead], "0_ghostcostume");
    EXPECT_TRUE(tobbin->isWearSetItem);
}

TEST_F(VoTobbinTest, SaveStoresOwnedPiecesAndKeepsTheSavedOneForATryOn) {
    Saved().headAcc = Item("cap").number;
    Saved().bodyAcc = Item("ball").number;
    tobbin->Init();
    tobbin->ChangeCloth(Item("mustache"));
    tobbin->ChangeCloth(Item("afro", false)); // tried on over the saved cap
    tobbin->Undress(Item("ball"));
    tobbin->SaveCurrentWearing();
    // A default record stands for nothing worn. Comparing whole records therefore also checks that
    // the ball, taken off above, is gone from bodyAcc.
    Data::CharacterRecord expected;
    expected.headAcc = Item("cap").number;
    expected.faceAcc = Item("mustache").number;
    EXPECT_EQ(Saved(), expected);
    // The record in memory could match without being written, so the stored JSON is searched for
    // the new face number.
    EXPECT_NE(StoredRecord().find("\"faceAcc\":" + std::to_string(expected.faceAcc)), std::string::npos)
        << StoredRecord();

    // An owned set replaces the pieces.
    tobbin->ChangeCloth(Item("ghostcostume"));
    tobbin->SaveCurrentWearing();
    // Built from an empty record again: saving the set must also clear the piece numbers stored
    // before.
    Data::CharacterRecord set;
    set.isWearSetItem = true;
    set.setItemIndex = Item("ghostcostume").number;
    EXPECT_EQ(Saved(), set);

    // A piece only tried on over that saved set would leave nothing: the set stays saved.
    tobbin->ChangeCloth(Item("afro", false));
    tobbin->SaveCurrentWearing();
    EXPECT_EQ(Saved(), set);
    // Saving does not change the look: the afro is still on.
    EXPECT_TRUE(tobbin->WearsUnownedItem());
}

TEST_F(VoTobbinTest, ASetOnlyTriedOnLeavesTheSavedPieces) {
    Saved().headAcc = Item("cap").number;
    tobbin->Init();
    tobbin->ChangeCloth(Item("turkey", false));
    // Copied because Saved() returns a reference to the record that the save below could change.
    const Data::CharacterRecord before = Saved();
    tobbin->SaveCurrentWearing();
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(Saved().headAcc, Item("cap").number);
}

TEST_F(VoTobbinTest, TheClosetFindsSpritesByCategoryAndName) {
    ASSERT_NE(Closet::SearchCloth(0, "0_cap"), nullptr);
    EXPECT_EQ(Closet::SearchCloth(0, "0_cap")->name, "0_cap");
    // The name exists, but not in the face category: a search never falls through to another one.
    EXPECT_EQ(Closet::SearchCloth(1, "0_cap"), nullptr);
    EXPECT_EQ(Closet::SearchCloth(0, "0_cap_s"), nullptr); // thumbnails are not the closet's
    // A category the closet does not have gives null, like an unknown name.
    EXPECT_EQ(Closet::SearchCloth(7, "0_cap"), nullptr);
    EXPECT_EQ(Closet::GetClothCategory(*Closet::SearchCloth(2, "2_tshirt_arm_r")), 2);
    // A cloth that is in none of the closet's lists has no category, which is reported as -1.
    EXPECT_EQ(Closet::GetClothCategory(Closet::Cloth{"9_none", nullptr}), -1);
    // Every shipped outfit has its closet sprite: a piece its frame (a body outfit at least its body).
    for (const auto& item : Data::Items(Root().characterItems)) {
        const std::string name = std::to_string(item->category) + "_" + item->name;
        // A body outfit has no frame under its plain name, and arms are optional: the swimmingsuit
        // has only a body.
        if (item->category == 2) {
            EXPECT_NE(Closet::SearchCloth(2, name + "_body"), nullptr) << name;
        } else if (item->category < 4) {
            EXPECT_NE(Closet::SearchCloth(item->category, name), nullptr) << name;
        } else {
            // Categories from 4 up are sets. Their frames are filed under the single categories,
            // so a set is looked up by its body, as in "2_ghostcostume_body".
            EXPECT_NE(Closet::SearchCloth(2, "2_" + item->name + "_body"), nullptr) << name;
        }
    }
}

TEST_F(VoTobbinTest, AMissingSpriteLeavesItsLayerEmpty) {
    Closet::Instance()->headAcc.clear();
    tobbin->ChangeCloth(Item("cap"));
    EXPECT_EQ(Shown(), std::vector<std::string>(7));
    // The item counts as worn even though the closet has no sprite for it: the slot follows the
    // item, not the picture.
    EXPECT_EQ(tobbin->currentWearingItems[0], Item("cap").number);
}

} // namespace
