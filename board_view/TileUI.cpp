/*
 * Shows one board tile and plays its animations. Init binds a Tile and resets the pooled view,
 * taps go out through onClickTile, and the other methods change the look. Memory tiles turn
 * through MakeFlip, whose flips share flipSequence_ and set the tile's flip flag when they
 * complete. Selection and hint paint the same face sprite, so starting one clears the look of the
 * other. PlayBabyBird and PlayRemainMatch both end in Matched, which drops the subscribers and
 * gives the object back to the pool.
 */
#include "board_view/TileUI.h"

#include "board_view/VoBabyBirdEffect.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/TapItem.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "foundation/AppConfig.h"
#include "foundation/VoKWPool.h"
#include "foundation/VoKWSoundHelper.h"

// Faces 95 to 98 share one frame, so their size and place on the board come from this layout;
// other faces get the default one.
TileUI::ImageLayout TileUI::BabyBirdImageLayout(int face) {
    switch (face) {
    case 95:
        return {3.0f, -0.4f, -0.6f};
    case 96:
        return {2.5f, -0.3f, -0.45f};
    case 97:
        return {2.0f, -0.2f, -0.3f};
    case 98:
        return {1.0f, -0.1f, 0.0f};
    default:
        return {};
    }
}

std::string TileUI::FaceFrame(int face) {
    if (face >= 95 && face <= 98) {
        return kBabyBirdFrame;
    }
    return "tile_" + std::to_string(face);
}

// The values 3, 4 and 1 give "tileHint3_4_1". PlayHintAnim sets this id and StopHint kills by it,
// so both must build it here.
std::string TileUI::HintTweenId(int x, int y, int z) {
    return "tileHint" + std::to_string(x) + "_" + std::to_string(y) + "_" + std::to_string(z);
}

TileUI::TileUI() {
    // The tap item of the template sends its click here; a copy keeps both the target and the answer.
    AnswerMessage("OnClickTile", &TileUI::OnClickTileMessage);
}

// ---------------------------------------------------------------- set-up and images

void TileUI::Init(Tile* boundTile) {
    // The tile is bound before the reset because ResetView reads its face, type and flip state.
    // With null the view shows face 0 and tilePos keeps its earlier value.
    tile = boundTile;
    ResetView();
    if (tile != nullptr) {
        const Point ground = tile->Ground();
        tilePos =
            TilePos{static_cast<float>(ground.x), static_cast<float>(ground.y), static_cast<float>(tile->LayerIndex())};
    }
}

void TileUI::ResetView() {
    if (gameObject() != nullptr) {
        gameObject()->SetActive(true);
    }
    // A view handed out again carries nothing of its last tile: its moves and flips stop where they are.
    flipSequence_.Kill();
    engine::Tweens::KillTarget(transform());
    // A stopped tween leaves its last value behind: after PlayRemainMatch the scale is 0, and a
    // reused view would stay invisible without this.
    transform()->SetLocalScale(engine::Vector3::one());
    transform()->SetLocalEulerAngles(engine::Vector3::zero());
    if (engine::Transform* pivot = FlipPivot()) {
        engine::Tweens::KillTarget(pivot);
        pivot->SetLocalScale(engine::Vector3::one());
    }

    SetFaceColor(engine::Color::white());
    const int face = tile != nullptr ? tile->OriginImageIndex() : 0;
    // A memory tile shows its back until its flip flag is set; without a tile the face is shown.
    const bool faceDown = tile != nullptr && tile->IsMemorialTile() && !tile->IsFlip();
    SetFaceFrame(faceDown ? std::string(kMemorialFrame) : FaceFrame(face));
    SetActive(goldEffect, face == 99);

    ImageLayout layout;
    const bool isBabyBird = tile != nullptr && tile->Type() == Tile::TileType::BABYBIRD;
    if (isBabyBird) {
        layout = BabyBirdImageLayout(face);
    }
    if (engine::BoxCollider* collider = boxCollider.Get()) {
        collider->SetEnabled(!isBabyBird); // a bird block is never tapped
    }
    if (engine::Sprite* image = tileImage.Get()) {
        image->transform()->SetLocalScale({layout.scale, layout.scale, 1.0f});
        // The offsets are added to the stored default position, not to the current one, so
        // repeated resets do not add up.
        image->transform()->SetLocalPosition(
            {imageDefaultPos.x + layout.offsetX, imageDefaultPos.y + layout.offsetY, imageDefaultPos.z});
    }
    isHintOn = false;
    StopSelectAnim();
    // With false only this view's own sequence is killed, not one that runs under the position's
    // id.
    StopHint(false);
}

// A memory tile gets its back whatever the index, so a changed image is not given away; the bird
// faces are tested first.
void TileUI::UpdateImage(int imgIndex) {
    if (imgIndex >= 95 && imgIndex <= 98) {
        SetFaceFrame(kBabyBirdFrame);
    } else if (IsMemorialTile()) {
        SetFaceFrame(kMemorialFrame);
    } else {
        SetFaceFrame("tile_" + std::to_string(imgIndex));
    }
}

void TileUI::FlipToMemorial() {
    SetFaceFrame(kMemorialFrame);
}

// ---------------------------------------------------------------- selection

void TileUI::Select() {
    VoKWSoundHelper::Play("tile_select");
    PlaySelectAnim();
}

void TileUI::PlaySelectAnim() {
    if (mask && mask->gameObject()->activeSelf()) {
        SetMaskState(false, engine::Color::white());
    }
    // The flag stays set here, so Unselect later clears the hint's look again.
    if (isHintOn) {
        SetFaceColor(engine::Color::white());
        SetActive(hintEffectRoot, false);
    }
    // A memory tile gets its tint and glow only when the flip has completed; other tiles get them
    // at once.
    if (IsMemorialTile()) {
        SelectMemorialTile([this] {
            if (tile != nullptr) {
                tile->SetIsFlip(true);
            }
            SetFaceColor(SELECT_COLOR);
            SetActive(selectEffectRoot, true);
        });
    } else {
        SetFaceColor(SELECT_COLOR);
        SetActive(selectEffectRoot, true);
    }
}

void TileUI::StopSelectAnim() {
    SetFaceColor(engine::Color::white());
    SetActive(selectEffectRoot, false);
}

void TileUI::Unselect() {
    if (IsMemorialTile()) {
        // The flip comes before StopSelectAnim: MakeFlip completes a running face-up flip, whose
        // callback switches tint and glow on, and StopSelectAnim then takes them off.
        PlayFlipToMemorialTile();
    }
    StopSelectAnim();
    if (isHintOn) {
        SetActive(hintEffectRoot, false);
        SetMaskState(false, engine::Color::white());
        SetFaceColor(engine::Color::white());
    }
}

// For a tile that is not a memory tile nothing happens and the callback is not called.
void TileUI::SelectMemorialTile(std::function<void()> callback) {
    if (IsMemorialTile()) {
        PlayFlipToNormalTile(std::move(callback));
    }
}

// ---------------------------------------------------------------- flips of memory tiles

engine::Sequence TileUI::MakeFlip(std::function<void()> onSecondHalfUpdate) {
    // Squeezes the pivot to x scale 0 and opens it again. The given function runs during the
    // second half, so the picture changes while the tile is edge-on.
    engine::Transform* pivot = FlipPivot();
    // Two flips of one face never run together: the one still running ends first, with its completion, so a
    // face-up flip's tint and glow land before a face-down flip takes them away.
    flipSequence_.Complete();
    engine::Sequence flip = engine::Tweens::NewSequence();
    if (pivot != nullptr) {
        flip.Append(
            engine::Tweens::Scale(pivot, {0.0f, 1.0f, 1.0f}, FLIP_HALF_DURATION).SetEase(engine::Ease::OutSine));
        flip.Append(engine::Tweens::Scale(pivot, engine::Vector3::one(), FLIP_HALF_DURATION)
                        .SetEase(engine::Ease::Linear)
                        .OnUpdate(this, onSecondHalfUpdate));
    }
    flip.SetLink(this);
    flipSequence_ = flip;
    return flip;
}

void TileUI::PlayFlipToNormalTile(std::function<void()> callback) {
    // A matched tile does not flip any more, and the callback is dropped with the flip.
    if (TileState() == Tile::TileState::MATCHED) {
        return;
    }
    AppConfig::LogTog("PlayFlipToNormalTile");
    // Runs on each update of the second half; SetFaceFrame ignores a frame that is already shown,
    // so the repeats cost little.
    auto showFace = [this] {
        if (tile != nullptr) {
            SetFaceFrame(FaceFrame(tile->ImageIndex()));
        }
    };
    MakeFlip(showFace).OnComplete(this, [this, showFace, callback = std::move(callback)] {
        showFace(); // also when the flip is completed early, before its second half has drawn
        if (callback) {
            callback();
        }
        // PlaySelectAnim's callback does the same three things; repeating them gives a call with
        // an empty callback the same end state.
        if (tile != nullptr) {
            tile->SetIsFlip(true);
        }
        SetFaceColor(SELECT_COLOR);
        SetActive(selectEffectRoot, true);
    });
}

void TileUI::PlayFlipToMemorialTile() {
    if (TileState() == Tile::TileState::MATCHED) {
        return;
    }
    AppConfig::LogTog("FilpToMemorialTile");
    auto showBack = [this] { SetFaceFrame(kMemorialFrame); };
    // The flag falls only at the end, so the tile counts as flipped until its back is fully shown.
    MakeFlip(showBack).OnComplete(this, [this, showBack] {
        showBack();
        if (tile != nullptr) {
            tile->SetIsFlip(false);
        }
    });
}

// ---------------------------------------------------------------- blocked tiles and taps

void TileUI::SetMatchable(bool isMatchable) {
    SetMaskState(!isMatchable, MASK_COLOR);
}

void TileUI::SetMaskState(bool isActive, engine::Color color) {
    if (engine::Sprite* veil = mask.Get()) {
        const bool isBabyBird = tile != nullptr && tile->Type() == Tile::TileType::BABYBIRD;
        // A bird block stays unveiled even when a veil is asked for.
        veil->gameObject()->SetActive(isActive && !isBabyBird);
        veil->SetColor(color);
    }
}

void TileUI::PlayNotSelectable(float duration, float degree) {
    AppConfig::LogTog("PlayNotSelectable");
    engine::Transform* t = transform();
    // A wobble or move still running jumps to its end first, so this one does not start from a
    // half-turned tile.
    engine::Tweens::CompleteTarget(t);
    // With a duration of 0.4 and a degree of 10 the tile turns to -10, 10, -5 and 0, taking 0.1 s
    // for each.
    const float step = duration / 4.0f;
    engine::Sequence wobble = engine::Tweens::NewSequence();
    wobble.Append(engine::Tweens::LocalRotate(t, {0.0f, 0.0f, -degree}, step))
        .Append(engine::Tweens::LocalRotate(t, {0.0f, 0.0f, degree}, step))
        .Append(engine::Tweens::LocalRotate(t, {0.0f, 0.0f, -degree / 2.0f}, step))
        .Append(engine::Tweens::LocalRotate(t, engine::Vector3::zero(), step));
    // Bound to the transform, so that the next wobble or move can complete it.
    wobble.SetTarget(t);
}

void TileUI::OnClickTile(engine::TapItem* /*item*/) {
    // Without a subscriber a tap has no effect, which is the state Matched leaves behind.
    if (onClickTile.HasSubscribers()) {
        onClickTile.Raise(this);
    }
}

void TileUI::OnClickTileMessage(const engine::Variant& argument) {
    OnClickTile(argument.GetObject<engine::TapItem>());
}

// Taps stay off until ResetView enables the collider again, which it does for tiles other than
// bird blocks.
void TileUI::DisableColloder() {
    if (engine::BoxCollider* collider = boxCollider.Get()) {
        collider->SetEnabled(false);
    }
}

// ---------------------------------------------------------------- hint

void TileUI::PlayHintAnim() {
    AppConfig::LogTog("提示");
    isHintOn = true;
    StopSelectAnim();
    if (mask && mask->gameObject()->activeSelf()) {
        SetMaskState(false, engine::Color::white());
    }
    SetFaceColor(HINT_START_COLOR);
    // With an effect of 2 s the pulses start at 0 s and 2 s, and the colour fades from 3 s to 4 s.
    // Without an effect the duration is 0 and the fade starts at once.
    const float duration = hintEffect ? hintEffect->duration() : 0.0f;
    engine::Sequence hint = engine::Tweens::NewSequence();
    hint.SetId(HintTweenId(X(), Y(), Z()));
    hint.AppendCallback(engine::Delegate<>::Bind(this, {}, [this] {
        SetActive(hintEffectRoot, true);
        if (hintEffect) {
            hintEffect->Play();
        }
    }));
    hint.AppendInterval(duration);
    hint.AppendCallback(engine::Delegate<>::Bind(this, {}, [this] {
        if (hintEffect) {
            hintEffect->Stop(); // a pulse still dying out would make Play do nothing
            hintEffect->Play();
        }
    }));
    hint.AppendInterval(duration / 2.0f);
    if (engine::Sprite* image = tileImage.Get()) {
        hint.Append(engine::Tweens::ColorTo(image, HINT_END_COLOR, 1.0f));
    }
    hint.SetLink(this);
    hintSequence_ = hint;
}

void TileUI::StopHintAnim() {
    StopHint(true);
}

void TileUI::StopHint(bool byId) {
    AppConfig::LogTog("StopHintAnim");
    isHintOn = false;
    // The id reaches a hint started for this position, while the handle below reaches this view's
    // latest hint even if its position has changed since.
    if (byId) {
        engine::Tweens::Kill(HintTweenId(X(), Y(), Z()));
    }
    hintSequence_.Kill();
    SetFaceColor(engine::Color::white());
    // This also lifts the veil of a blocked tile; SetMatchable has to run again to bring it back.
    SetMaskState(false, engine::Color::white());
    SetActive(hintEffectRoot, false);
}

// ---------------------------------------------------------------- movement and removal

void TileUI::SwitchMatchEffect(bool isOn) {
    if (engine::ParticleSystem* effect = matchEffect.Get()) {
        if (isOn) {
            effect->Play();
        } else {
            effect->Stop();
        }
    }
}

void TileUI::PlayEnterAnim() {
    // The move starts wherever the view stands, so the caller places it and sets originLocalPos
    // beforehand.
    engine::Tweens::LocalMove(transform(), originLocalPos, START_ANIM_DURATION).SetEase(engine::Ease::OutSine);
}

void TileUI::PlayShuffleStartAnim() {
    AppConfig::LogTog("ShuffleStart");
    StopSelectAnim();
    // The target keeps the home x and z, so the tiles gather on one height in their own columns.
    engine::Tweens::LocalMove(transform(), {originLocalPos.x, SHUFFLE_DEST_Y, originLocalPos.z}, SHUFFLE_ANIM_DURATION)
        .SetEase(engine::Ease::OutSine);
}

void TileUI::PlaySpreadAnim(engine::Vector3 dest) {
    AppConfig::LogTog("SpreadAnim");
    // The previous move has to land first, or two tweens would write the same position.
    engine::Tweens::CompleteTarget(transform());
    engine::Tweens::LocalMove(transform(), dest, SHUFFLE_ANIM_DURATION).SetEase(engine::Ease::OutSine);
}

void TileUI::PlayShuffleEndAnim() {
    AppConfig::LogTog("ShuffleEndAnim");
    engine::Tweens::CompleteTarget(transform());
    engine::Tweens::LocalMove(transform(), originLocalPos, SHUFFLE_ANIM_DURATION).SetEase(engine::Ease::OutSine);
}

void TileUI::PlayBabyBird(std::function<void()> onComplete) {
    StartCoroutine(BabyBirdRoutine(std::move(onComplete)));
}

// After the delay the face turns transparent and the pooled effect plays in its place. Matched and
// then onComplete run when the effect reports its end, or at once when the pool gives none.
engine::Routine TileUI::BabyBirdRoutine(std::function<void()> onComplete) {
    co_await engine::WaitForSeconds(BABY_BIRD_DELAY);
    VoBabyBirdEffect* effect = VoKWPool::GetItem<VoBabyBirdEffect>(VoBabyBirdEffect::kPoolItem, transform());
    SetFaceColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    // The lambda owns onComplete and is moved into the effect, so it outlives this routine, which
    // ends right after Play.
    auto done = [this, onComplete = std::move(onComplete)] {
        Matched();
        if (onComplete) {
            onComplete();
        }
    };
    if (effect == nullptr) {
        done(); // no effect to wait for: the block still leaves the board
        co_return;
    }
    effect->Init(tile != nullptr ? tile->OriginImageIndex() : 0);
    effect->Play(std::move(done));
}

void TileUI::PlayRemainMatch(std::function<void()> onComplete) {
    AppConfig::LogTog("PlayRemainMatch");
    engine::Tweens::CompleteTarget(transform());
    engine::Tweens::Scale(transform(), {0.0f, 0.0f, 1.0f}, REMAIN_MATCH_DURATION)
        .OnComplete(this, [this, onComplete = std::move(onComplete)] {
            // The view goes back to the pool before the caller is told, so onComplete must not
            // count on it still showing this tile.
            Matched();
            if (onComplete) {
                onComplete();
            }
        });
}

// The last step of a removal; the pool may hand the view out again afterwards. Clearing the
// subscribers keeps taps on the next tile from reaching the old listeners.
void TileUI::Matched() {
    StopSelectAnim();
    onClickTile.Clear();
    VoKWPool::Abandon(gameObject());
}

// Flips scale the image's parent because the image's own scale holds the layout set by ResetView.
// The result is null without an image or a parent.
engine::Transform* TileUI::FlipPivot() const {
    engine::Sprite* image = tileImage.Get();
    return image != nullptr ? image->transform()->parent() : nullptr;
}

// ---------------------------------------------------------------- helpers

void TileUI::SetFaceFrame(const std::string& frame) {
    if (engine::Sprite* image = tileImage.Get()) {
        if (image->spriteName() != frame) {
            image->SetSprite(frame);
        }
    }
}

void TileUI::SetFaceColor(engine::Color color) {
    if (engine::Sprite* image = tileImage.Get()) {
        image->SetColor(color);
    }
}

// An empty reference is ignored, so a view may lack some of its effect objects.
void TileUI::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) {
        o->SetActive(active);
    }
}
