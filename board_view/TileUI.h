#pragma once
// The on-screen view of one tile of the board: the face sprite, the dark veil of a blocked tile, the selection
// tint and glow, the hint pulse, the flips of memory tiles, the gold glow, and the moves of the entry, shuffle,
// baby-bird and end-of-level animations. It decides nothing about the rules: it reads its Tile and writes back
// only the tile's face-up flag (IsFlip). A pooled object, served by the pool as "TileUI"; its template is
// "Pool/tileui" (TileViewTemplates.h).
//
// Geometry: the view's origin is the centre of the tile's ground 2 x 2 cells (one cell is 0.75 x 1.04 units).
// The face image is anchored at its lower-left corner and rests at imageDefaultPos = (-0.75, -1.04, 0), so a
// 2 x 2 face (1.5 x 2.08 units) is centred on the view, and a baby-bird block, drawn with the same frame scaled
// up, grows up and to the right over the cells it covers. The image sits under a "pivot" object at the view's
// origin, which is the face's centre: the flips of memory tiles squeeze that pivot's x scale.
//
// The pool's KWRecycler::Reset only activates the object when the view is handed out; the view's own reset of
// its looks is ResetView, which only Init calls (a C++ Reset() would override the pool's).
#include "board_rules/Tile.h"
#include "board_rules/TilePos.h"
#include "engine/core/Color.h"
#include "engine/core/Color32.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Variant.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Sequence.h"
#include "foundation/KWRecycler.h"

#include <functional>
#include <string>

namespace engine {
class BoxCollider;
class GameObject;
class ParticleSystem;
class Sprite;
class TapItem;
class Transform;
} // namespace engine

class TileUI : public KWRecycler {
public:
    static constexpr const char* kPoolItem = "TileUI";

    // Tints and timings.
    static constexpr engine::Color32 SELECT_COLOR{253, 255, 137, 255};
    static constexpr engine::Color32 HINT_START_COLOR{218, 255, 210, 255};
    static constexpr engine::Color32 HINT_END_COLOR{186, 255, 161, 255};
    // The veil over a blocked tile.
    static constexpr engine::Color32 MASK_COLOR{0, 0, 0, 115};
    static constexpr float SHUFFLE_DEST_Y = 20.0f;
    static constexpr float SHUFFLE_ANIM_DURATION = 0.4f;
    static constexpr float START_ANIM_DURATION = 0.1f;
    // Each half of a memory tile's flip, and the end-of-level shrink.
    static constexpr float FLIP_HALF_DURATION = 0.15f;
    static constexpr float REMAIN_MATCH_DURATION = 0.2f;
    // From a freed baby-bird block to its rescue effect.
    static constexpr float BABY_BIRD_DELAY = 0.6f;
    // Where the face image rests in a 2 x 2 view (see the header comment).
    static constexpr engine::Vector3 kImageDefaultPos{-0.75f, -1.04f, 0.0f};

    static constexpr const char* kFaceCollection = "atlases/tiles";
    static constexpr const char* kMemorialFrame = "tile_94";
    static constexpr const char* kBabyBirdFrame = "tile_98";

    // The image scale and offset (from imageDefaultPos) of a face; scale 1 and no offset for every face that is
    // not a baby-bird block.
    struct ImageLayout {
        float scale = 1.0f;
        float offsetX = 0.0f;
        float offsetY = 0.0f;
    };
    static ImageLayout BabyBirdImageLayout(int face);
    // The frame a face shows face up: "tile_98" for the baby-bird blocks 95 to 98, else "tile_" + face.
    static std::string FaceFrame(int face);
    // The id of a view's hint sequence: "tileHint" + x + "_" + y + "_" + z, so that (1, 12, 3) and (11, 2, 3)
    // differ.
    static std::string HintTweenId(int x, int y, int z);

    TileUI();
    TileUI(const TileUI&) = default;

    // ---- parts of the template ----
    engine::Ref<engine::Sprite> tileImage;
    engine::Ref<engine::Sprite> mask;
    engine::Ref<engine::ParticleSystem> matchEffect;
    engine::Ref<engine::GameObject> hintEffectRoot;
    engine::Ref<engine::ParticleSystem> hintEffect;
    // Only the root is switched; the glow itself is never driven.
    engine::Ref<engine::GameObject> selectEffectRoot;
    engine::Ref<engine::ParticleSystem> selectEffect;
    engine::Ref<engine::GameObject> goldEffect;
    engine::Ref<engine::BoxCollider> boxCollider;

    // ---- set in code ----
    Tile* tile = nullptr; // not owned; the rules keep it
    TilePos tilePos;
    engine::Vector3 originLocalPos;
    engine::Vector3 imageDefaultPos = kImageDefaultPos;
    bool isHintOn = false;
    // Raised on a tap; the board view subscribes.
    engine::Event<TileUI*> onClickTile;

    // ---- accessors ----
    int X() const { return static_cast<int>(tilePos.x); }
    int Y() const { return static_cast<int>(tilePos.y); }
    int Z() const { return static_cast<int>(tilePos.z); }
    TilePos Pos() const { return tilePos; }
    int LayerIndex() const { return tile != nullptr ? tile->LayerIndex() : -1; }
    bool IsMemorialTile() const { return tile != nullptr && tile->IsMemorialTile(); }
    bool IsFlip() const { return tile != nullptr && tile->IsFlip(); }
    Tile::TileState TileState() const { return tile != nullptr ? tile->State() : Tile::TileState::NONE; }
    Tile* BoundTile() const { return tile; }
    engine::Vector3 OriginLocalPos() const { return originLocalPos; }
    void SetOriginLocalPos(engine::Vector3 pos) { originLocalPos = pos; }
    bool IsHintOn() const { return isHintOn; }

    // ---- set-up and images ----
    // Binds the tile, resets the looks, then copies the tile's ground x, ground y and layer into tilePos.
    void Init(Tile* boundTile);
    // The looks of a fresh view for the bound tile (see the .cpp for each switch).
    void ResetView();
    // After a shuffle: the new face, except that bird blocks stay "tile_98" and memory tiles stay face down.
    void UpdateImage(int imgIndex);
    void FlipToMemorial();

    // ---- selection ----
    void Select();
    void PlaySelectAnim();
    void StopSelectAnim();
    void Unselect();
    void SelectMemorialTile(std::function<void()> callback);

    // ---- flips of memory tiles (nothing once the tile is MATCHED) ----
    // A flip still running is completed first, so two flips never overlap.
    void PlayFlipToNormalTile(std::function<void()> callback);
    void PlayFlipToMemorialTile();

    // ---- blocked tiles and taps ----
    void SetMatchable(bool isMatchable);
    void SetMaskState(bool isActive, engine::Color color);
    void PlayNotSelectable(float duration, float degree);
    void OnClickTile(engine::TapItem* item);
    void DisableColloder();

    // ---- hint ----
    void PlayHintAnim();
    void StopHintAnim();

    // ---- movement and removal ----
    void SwitchMatchEffect(bool isOn);
    void PlayEnterAnim();
    void PlayShuffleStartAnim();
    void PlaySpreadAnim(engine::Vector3 dest);
    void PlayShuffleEndAnim();
    void PlayBabyBird(std::function<void()> onComplete);
    void PlayRemainMatch(std::function<void()> onComplete);
    void Matched();

    // The transform whose x scale the flips squeeze (the face image's parent).
    engine::Transform* FlipPivot() const;

private:
    void OnClickTileMessage(const engine::Variant& argument);
    void SetFaceFrame(const std::string& frame);
    void SetFaceColor(engine::Color color);
    void SetActive(const engine::Ref<engine::GameObject>& object, bool active);
    engine::Sequence MakeFlip(std::function<void()> onSecondHalfUpdate);
    engine::Routine BabyBirdRoutine(std::function<void()> onComplete);
    // StopHintAnim's work; by id too unless the view is being re-bound, when its id still names its last place
    // (which another view may hold by now): its own pulse is known by handle.
    void StopHint(bool byId);

    // The running flip of a memory tile, completed before the next one starts.
    engine::Sequence flipSequence_;
    engine::Sequence hintSequence_;
};
