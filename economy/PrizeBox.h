#pragma once
// One prize box of the clear popup (template "PrizeBox"): a coin box or an advertisement box. At its opening (the tap
// of a coin box with enough coins, the reward of its advertisement, or OpenPrizeBox) it asks the prize draw for its
// contents and pays for them at once: the price, the coins, the booster and the pack collectable's count reach the
// disk in one commit, so a box is either wholly bought and given or not at all. It then opens with its animation,
// spills the contents as PrizeItem pieces around itself and, when the popup gathers the prizes, flies every piece to
// the point named; the pieces only show what is already given. The coins are in flight for the coin displays
// (VoCoinManager::BeginFlight) from the opening until their piece lands, so a counter counts up as they arrive.
//
// An opened box takes no further opening, by tap or by OpenPrizeBox. An advertisement whose reward comes after the
// box was sealed, opened or released opens nothing. A piece spawned after the gather was asked for flies at once to
// the kept destination. A box released or destroyed before its pieces land has given them all the same: its coins
// land on the displays at once. An opening whose commit fails (the player has been told) sounds no opening, keeps its
// lid on and spills nothing; what it gave stays in memory and goes with the next save that succeeds, and the box is
// taken all the same.
#include "economy/PrizeItem.h"
#include "economy/RandomPrizePicker.h"
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"

#include <optional>
#include <vector>

namespace Data {
class Package;
class Level;
} // namespace Data

class PrizeBox : public engine::Behaviour {
public:
    static constexpr const char* kTemplateName = "PrizeBox";
    static constexpr float ANIM_MIN_X = -0.8f;
    static constexpr float ANIM_MAX_X = 0.8f;
    static constexpr float ANIM_MIN_Y = -1.2f;
    static constexpr float ANIM_MAX_Y = -0.5f;
    // The wait between the lid's lift and the spill.
    static constexpr float kOpenDelay = 0.15f;

    PrizeBox() = default;
    PrizeBox(const PrizeBox&) = default;

    // A pack-level box; its tap area keeps the state it has.
    void Init(Data::Package* package, Data::Level* level);
    // A daily box; its tap area is enabled.
    void Init(Data::Level* level);
    // 1 or more: an advertisement box; 0 or less: a coin box showing its price. An opened box only hides its badges.
    void UpdateItem(int itemPrice);
    void SealTheBox();
    // The tap on the box.
    void OnClickPrizeBox();
    // Opens at once, without the coin or advertisement test; nothing on an opened box.
    void OpenPrizeBox();
    // Flies every spawned piece (and every piece spawned later) to `destination`; a coin piece lands its coin on the
    // displays on arrival.
    void PrizeItemsToTop(engine::Vector3 destination);
    // Returns every spawned piece to the pool and stops an opening under way; what the box gave stays given.
    void Release();

    bool IsDouble() const { return isDouble; }
    void SetIsDouble(bool value) { isDouble = value; }
    bool HasOpened() const { return hasOpened; }
    bool IsVideoBox() const { return isVideoBox; }
    // The contents drawn and paid at the opening (empty before it), and whether their commit reached the disk.
    const RandomPrizePicker::Prizes& Contents() const { return contents; }
    bool IsKept() const { return kept; }
    // The box's coins that have not landed on the displays yet.
    int CoinsInFlight() const { return coinsInFlight; }
    int Price() const { return price; }
    const std::vector<engine::Ref<PrizeItem>>& PrizeItems() const { return prizeItems; }
    // Opened, every piece spawned, and each spilled piece landed and done bouncing.
    bool HasSpilled() const {
        return hasOpened && !opening.IsRunning() && !prizeItems.empty() && landed == prizeItems.size();
    }

    // Raised when the box takes its opening, also one whose commit failed (IsKept tells them apart).
    engine::Event<> onClickPrizeBox;

    // Set by the template.
    engine::Ref<engine::Animator> boxAnimator;
    engine::Ref<engine::Sprite> topImage;
    engine::Ref<engine::Sprite> bodyImage;
    engine::Ref<engine::GameObject> freeBtnRoot;
    engine::Ref<engine::GameObject> priceBtnRoot;
    engine::Ref<engine::TextMesh> priceText;
    engine::Ref<engine::BoxCollider> tapArea;

protected:
    // Follows the taps of its tap area.
    void Awake() override;
    // Lands the coins still in flight: they were given at the opening.
    void OnDestroy() override;

private:
    void Setup(Data::Package* package, Data::Level* level, bool daily);
    // Opens the box: pays and gives its contents in one commit, then starts the spill. `sounded`: the opening's
    // sound plays (a plain button sound when the commit failed).
    void StartOpening(bool sounded);
    // The price and the contents, written and committed together; whether the commit reached the disk.
    bool PayAndGive();
    void GiveCollectables(int type, int count);
    engine::Routine Opening();
    void Spawn(int type);
    void Fly(PrizeItem* item);
    void LandCoin();
    void LandAllCoins();

    std::vector<engine::Ref<PrizeItem>> prizeItems;
    int price = 0;
    int lastItemZ = 0;
    std::size_t landed = 0;
    bool isDailyBox = false;
    bool hasOpened = false;
    bool isVideoBox = false;
    bool isDouble = false;
    bool released = false;
    bool kept = false;
    int coinsInFlight = 0;
    RandomPrizePicker::Prizes contents;
    Data::Package* pack = nullptr;
    Data::Level* lv = nullptr;
    int packNum = -1;
    // Where the gather sends the pieces, once asked.
    std::optional<engine::Vector3> destination;
    engine::Coroutine opening;
};
