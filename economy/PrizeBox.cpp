/*
 * Draws, pays for, opens and spills one prize box. A tap goes through OnClickPrizeBox, which tests
 * the balance or shows an advertisement, to StartOpening; that fixes the contents, has PayAndGive
 * write price and prizes under one save scope, and starts the Opening coroutine. Opening turns the
 * contents into pooled pieces through Spawn, and PrizeItemsToTop sends them off through Fly. One
 * of the Init methods has to run before each use, because Setup resets the flags these steps
 * share. coinsInFlight links payment and displays: it rises in PayAndGive and falls as coin pieces
 * arrive or when LandAllCoins settles the rest.
 */
#include "economy/PrizeBox.h"

#include "data/Wallet.h"
#include "data/schema/DataContainer.h"
#include "data/schema/Level.h"
#include "data/schema/Package.h"
#include "economy/VoCoinManager.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/TapItem.h"
#include "engine/render/SpriteCollection.h"
#include "engine/storage/SaveScope.h"
#include "engine/tween/Tweens.h"
#include "foundation/AppConfig.h"
#include "foundation/VoKWPool.h"
#include "foundation/VoKWSoundHelper.h"
#include "platform/VAZizAdLoadRewarded.h"
#include "scene_framework/VoScene.h"

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kEconomyAtlas = "atlases/economy";
constexpr int kCoinType = static_cast<int>(RandomPrizePicker::PrizeType::COIN);
constexpr int kItemKey = static_cast<int>(RandomPrizePicker::PrizeType::ITEM);
constexpr int kFirstCollectable = static_cast<int>(RandomPrizePicker::PrizeType::COLLECTABLE_0);
constexpr int kLastCollectable = static_cast<int>(RandomPrizePicker::PrizeType::COLLECTABLE_3);
const engine::Vector3 kSpawnPoint{0.0f, 0.9f, 0.1f};

bool IsCollectable(int type) {
    return type >= kFirstCollectable && type <= kLastCollectable;
}

// A null sprite or an atlas that cannot be had leaves the current picture in place.
void ShowSprite(engine::Sprite* sprite, const char* frame) {
    if (sprite == nullptr)
        return;
    if (auto atlas = engine::SpriteCollection::Get(kEconomyAtlas))
        sprite->SetSprite(atlas, frame);
}

// A piece from the pool takes the box's layer, so the camera that shows the box shows it too.
void SetLayerOfTree(engine::GameObject* object, int layer) {
    object->SetLayer(layer);
    engine::Transform* transform = object->transform();
    for (int i = 0; i < transform->childCount(); ++i)
        SetLayerOfTree(transform->GetChild(i)->gameObject(), layer);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get())
        o->SetActive(active);
}

} // namespace

// The TapItem is looked up on the tap area's own object, so tapArea must be set before the box
// wakes. Without either component no tap reaches the box.
void PrizeBox::Awake() {
    if (engine::BoxCollider* area = tapArea.Get())
        if (auto* tap = area->GetComponent<engine::TapItem>())
            tap->onClick += engine::Delegate<engine::TapItem*>::Bind(this, "PrizeBox.OnClickPrizeBox",
                                                                     [this](engine::TapItem*) { OnClickPrizeBox(); });
}

void PrizeBox::OnDestroy() {
    LandAllCoins();
}

void PrizeBox::Setup(Data::Package* package, Data::Level* level, bool daily) {
    // A box set up anew has given its last contents already.
    LandAllCoins();
    pack = package;
    lv = level;
    // A daily box belongs to no pack, and -1 makes GiveCollectables refuse to write a count for
    // it. The same number later picks the collectable pictures in PrizeItem::Init.
    packNum = daily ? -1 : (DataContainer::Data() != nullptr ? DataContainer::Data()->GetPackageIndex(level) : 0);
    isDouble = false;
    isVideoBox = false;
    isDailyBox = daily;
    hasOpened = false;
    released = false;
    price = 0;
    lastItemZ = 0;
    landed = 0;
    kept = false;
    contents.clear();
    destination.reset();
    // Puts the animator back in its starting state, so a reused box has its lid on again after an
    // earlier "play".
    if (engine::Animator* animator = boxAnimator.Get())
        animator->Rebind();
    ShowSprite(topImage.Get(), daily ? "prize_daily_close" : "prize_clear_close");
    ShowSprite(bodyImage.Get(), daily ? "prize_daily_open" : "prize_clear_open");
    // Both badges stay hidden until UpdateItem decides which kind of box this is.
    SetActive(freeBtnRoot, false);
    SetActive(priceBtnRoot, false);
}

void PrizeBox::Init(Data::Package* package, Data::Level* level) {
    Setup(package, level, false);
}

void PrizeBox::Init(Data::Level* level) {
    Setup(nullptr, level, true);
    if (engine::BoxCollider* area = tapArea.Get())
        area->SetEnabled(true);
}

void PrizeBox::UpdateItem(int itemPrice) {
    // Opening calls this with 0 once the box is marked opened. Returning here keeps price and
    // isVideoBox as they were at the payment.
    if (hasOpened) {
        SetActive(freeBtnRoot, false);
        SetActive(priceBtnRoot, false);
        return;
    }
    price = itemPrice;
    isVideoBox = itemPrice >= 1;
    SetActive(freeBtnRoot, isVideoBox);
    SetActive(priceBtnRoot, !isVideoBox);
    if (!isVideoBox)
        if (engine::TextMesh* text = priceText.Get())
            text->SetText(std::to_string(itemPrice));
}

// Turning the tap area off does two jobs: it stops taps, and it is the state the advertisement
// callback tests before it opens the box.
void PrizeBox::SealTheBox() {
    if (engine::BoxCollider* area = tapArea.Get())
        area->SetEnabled(false);
}

void PrizeBox::OnClickPrizeBox() {
    if (hasOpened)
        return;
    if (isVideoBox) {
        // The reward may arrive long after the tap, when the box is gone or reused, so the
        // callback holds a Ref and looks the box up again instead of capturing this.
        const engine::Ref<PrizeBox> self(this);
        GoogleMobAds::VAZizAdLoadRewarded::Instance().ShowMobAd([self] {
            PrizeBox* box = self.Get();
            const engine::BoxCollider* area = box != nullptr ? box->tapArea.Get() : nullptr;
            if (box == nullptr || box->hasOpened || box->released || area == nullptr || !area->enabled()) {
                AppConfig::LogNor("PrizeBox: the advertisement's reward came after the box was sealed, opened or "
                                  "released; nothing opens");
                return;
            }
            // Paid the moment the video has earned it.
            box->StartOpening(false);
        });
        return;
    }
    if (VoCoinManager::HasEnoughCoin(price)) {
        StartOpening(true);
    } else {
        // With too few coins the box is neither marked nor charged, so it can be tapped again
        // after a visit to the store.
        VoKWSoundHelper::Play("button_common");
        VoScene::ShowPopup("StorePopup");
    }
}

// Skips the balance and advertisement tests but not the payment: PayAndGive still charges the
// price unless this is a video box.
void PrizeBox::OpenPrizeBox() {
    if (hasOpened)
        return;
    StartOpening(true);
}

void PrizeBox::StartOpening(bool sounded) {
    // Marked at once, so that no second opening can begin.
    hasOpened = true;
    // Drawn once and stored: the payment and the spill both read this list, so the pieces shown
    // match what was given.
    contents = RandomPrizePicker::PickPrizes(pack, lv, isDailyBox);
    // Only amounts are doubled. An item's value is a booster index, so doubling it would change
    // the prize: 1 (shuffle) would become 2 (bomb).
    if (isDouble)
        for (auto& [key, value] : contents)
            if (key == kCoinType || IsCollectable(key))
                value *= 2;
    // Must come before the sound and the coroutine, since both depend on whether the commit
    // succeeded.
    kept = PayAndGive();
    if (sounded)
        VoKWSoundHelper::Play(kept ? "box_open" : "button_common");
    opening = StartCoroutine(Opening());
}

bool PrizeBox::PayAndGive() {
    // Opened before the first change, so the price and every prize below fall under the one Commit
    // at the end.
    engine::SaveScope purchase;
    if (!isVideoBox)
        VoCoinManager::Use(price, "prizeBox");
    for (const auto& [key, value] : contents) {
        if (key == kCoinType) {
            // In flight before they are added, so the displays count them as their pieces land.
            VoCoinManager::BeginFlight(value);
            // The box keeps its own share of the coins in flight, so that it can land exactly
            // those if it is released, reused or destroyed early.
            coinsInFlight += value;
            VoCoinManager::Add(value, "prizeBox");
        } else if (key == kItemKey) {
            // For an item the value names the booster and the amount is fixed at one.
            Kelpwise::Wallet::Gain(RandomPrizePicker::GetItemNameByIndex(value), 1, "prizeBox");
        } else if (IsCollectable(key)) {
            GiveCollectables(key, value);
        }
    }
    if (purchase.Commit())
        return true;
    // Nothing flies: the displays show the balance as it is in memory.
    LandAllCoins();
    return false;
}

void PrizeBox::GiveCollectables(int type, int count) {
    Data::Root* root = DataContainer::Data();
    // The pack index is checked against the live data before it is used as a subscript; a daily
    // box's -1 ends here with an error in the log.
    if (root == nullptr || packNum < 0 || static_cast<std::size_t>(packNum) >= Data::Items(root->packages).size()) {
        AppConfig::LogError("PrizeBox: collectables without a pack (" + std::to_string(packNum) + ")");
        return;
    }
    Data::Package& package = *Data::Items(root->packages)[static_cast<std::size_t>(packNum)];
    package.record().collectCount[static_cast<std::size_t>(type - kFirstCollectable)] += count;
    package.SaveContext();
}

engine::Routine PrizeBox::Opening() {
    // An opening that could not be kept shows none: the lid stays on.
    if (engine::Animator* animator = boxAnimator.Get(); animator != nullptr && kept)
        animator->SetTrigger("play");
    UpdateItem(0);
    // Kept or not, the box is taken: the popup prices the other boxes from it.
    onClickPrizeBox.Raise();
    if (!kept)
        co_return;
    // The lid's clip has its second position key at this same 0.15 seconds, so the pieces appear
    // once the lid has moved clear. Release can stop the coroutine during this wait, and then
    // nothing spawns.
    co_await engine::WaitForSeconds(kOpenDelay);
    // There is no wait inside the loop, so all pieces are spawned in one go. Coins and
    // collectables get one piece per unit, a coin prize of 4 giving four pieces, while an item
    // gets a single piece whose type is the booster index.
    for (const auto& [key, value] : contents) {
        if (IsCollectable(key)) {
            for (int i = 0; i < value; ++i)
                Spawn(key);
        } else if (key == kItemKey) {
            Spawn(value);
        } else if (key == kCoinType) {
            for (int i = 0; i < value; ++i)
                Spawn(kCoinType);
        }
    }
}

// Takes a piece from the pool, dresses it and either spills it or sends it straight to the gather
// point. If the pool gives none, the prize is still owned; a coin without a piece stays in flight
// until LandAllCoins runs.
void PrizeBox::Spawn(int type) {
    auto* item = VoKWPool::GetItem<PrizeItem>(PrizeItem::kPoolName, transform());
    if (item == nullptr)
        return;
    SetLayerOfTree(item->gameObject(), gameObject()->layer());
    item->Init(packNum, type);
    prizeItems.emplace_back(item);
    engine::Transform* piece = item->transform();
    piece->SetLocalPosition(kSpawnPoint);
    const float x = engine::Random::Range(ANIM_MIN_X, ANIM_MAX_X);
    const float y = engine::Random::Range(ANIM_MIN_Y, ANIM_MAX_Y);
    // Gives each piece its own depth, so overlapping pieces do not share a plane: the first lands
    // at z -0.2, the second at -0.3.
    const int k = lastItemZ++;
    if (destination) {
        // The gather has been asked for already: no spill, straight to the gather point.
        piece->SetLocalScale(engine::Vector3::one());
        Fly(item);
        return;
    }
    piece->SetLocalScale(engine::Vector3::zero());
    const engine::Vector3 landing{x, y, -0.1f * static_cast<float>(k) - 0.2f};
    // The middle point makes the arc. As y is negative, 0.9 - 2y lies above the spawn point: a
    // piece landing at y = -1 passes through a height of 2.9, and one landing lower is thrown
    // higher.
    const std::vector<engine::Vector3> path{kSpawnPoint, {x / 2.0f, 0.9f - 2.0f * y, -0.1f}, landing};
    engine::Sequence spill = engine::Tweens::NewSequence();
    spill.SetTarget(piece).OnStart(item, [] { VoKWSoundHelper::Play("tile_remain"); });
    spill.AppendInterval(engine::Random::Range(0.0f, 0.1f));
    spill.Append(engine::Tweens::LocalPath(piece, path, 0.6f).SetEase(engine::Ease::InQuad));
    spill.Join(engine::Tweens::Scale(piece, engine::Vector3::one(), 0.1f));
    spill.AppendCallback(engine::Delegate<>::Bind(item, "PrizeItem.Bounce", [this, item, piece, landing, y] {
        // Finishes whatever still runs on the piece, so the bounce does not compete with the spill
        // for its position.
        engine::Tweens::CompleteTarget(piece);
        const int b = engine::Random::Range(1, 3);
        // The negative sign turns the negative y into an upward hop. For y = -1 and b = 2 the
        // piece rises 0.4, each loop takes 0.4 seconds, and there are two loops.
        const float rise = -y * 0.2f * static_cast<float>(b);
        engine::Tweens::LocalPath(piece, {landing + engine::Vector3{0.0f, rise, 0.0f}, landing},
                                  0.2f * static_cast<float>(b))
            .SetEase(engine::Ease::OutBounce)
            .SetLoops(b)
            .OnComplete(item, [this] { ++landed; });
    }));
}

void PrizeBox::PrizeItemsToTop(engine::Vector3 target) {
    // Kept as well as used, because a coroutine still waiting may spawn pieces after this call;
    // Spawn reads it and flies them at once.
    destination = target;
    for (const engine::Ref<PrizeItem>& item : prizeItems)
        if (PrizeItem* alive = item.Get())
            Fly(alive);
}

// Needs destination to be set, which both callers ensure.
void PrizeBox::Fly(PrizeItem* item) {
    engine::Transform* piece = item->transform();
    // The spill (and its bounce) gives way to the flight.
    engine::Tweens::KillTarget(piece);
    item->SetTrailOn();
    const float duration = engine::Random::Range(0.8f, 0.9f);
    const engine::Vector3 from = piece->position();
    const engine::Vector3 to = *destination;
    // Widens x a little at the inner points to bend the flight outwards from x = 0. From x 0.4 to
    // 0.8 the halfway point is 0.6 x 1.015 = 0.609; a flight along x = 0 stays straight.
    const auto along = [&from, &to](float share, float xFactor) {
        engine::Vector3 point = from + (to - from) * share;
        point.x *= xFactor;
        return point;
    };
    const bool coin = item->Type() == kCoinType;
    const engine::Ref<PrizeBox> self(this);
    engine::Tweens::Path(piece, {along(0.25f, 1.01f), along(0.5f, 1.015f), along(0.75f, 1.01f), to}, duration)
        .SetEase(engine::Ease::InQuad)
        .SetDelay(engine::Random::Range(0.0f, 0.1f))
        .OnComplete(item, [item, coin, self] {
            // The piece is only hidden here. It stays in prizeItems until Release hands it back to
            // the pool.
            item->gameObject()->SetActive(false);
            if (PrizeBox* box = self.Get(); box != nullptr && coin)
                box->LandCoin();
        });
}

// Each coin piece stands for one coin. The guard matters when LandAllCoins has already settled the
// box: a late piece must not land its coin twice.
void PrizeBox::LandCoin() {
    if (coinsInFlight <= 0)
        return;
    --coinsInFlight;
    VoCoinManager::Land(1);
}

void PrizeBox::LandAllCoins() {
    if (coinsInFlight <= 0)
        return;
    VoCoinManager::Land(coinsInFlight);
    coinsInFlight = 0;
}

void PrizeBox::Release() {
    // Set first, so an advertisement reward that arrives later finds the box released and opens
    // nothing.
    released = true;
    // Stopped before the pieces are returned, so that the coroutine cannot spawn new ones into a
    // released box.
    StopCoroutine(opening);
    for (const engine::Ref<PrizeItem>& item : prizeItems) {
        if (PrizeItem* alive = item.Get()) {
            // A tween left running would go on moving a piece that the pool may already have
            // handed to another box.
            engine::Tweens::KillTarget(alive->transform());
            VoKWPool::Abandon(alive->gameObject());
        }
    }
    prizeItems.clear();
    landed = 0;
    // Given at the opening: the coins that did not fly land on the displays now.
    LandAllCoins();
}
