#pragma once
// One prize box of the clear popup (template "PrizeBox"): a coin box or an advertisement box that opens with its
// animation, asks the prize draw for its contents, spills them as PrizeItem pieces around itself and, when the popup
// gathers the prizes, flies every piece to the point named and grants it on arrival (a coin per coin piece, one
// booster, one count of a pack collectable per collectable piece).
//
// An opened box takes no further opening, by tap or by OpenPrizeBox. An advertisement whose reward comes after the
// box was sealed, opened or released opens nothing. A piece spawned after the gather was asked for flies at once to
// the kept destination; a piece released before it flew is not granted.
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
    // Flies every spawned piece (and every piece spawned later) to `destination`, granting each on arrival.
    void PrizeItemsToTop(engine::Vector3 destination);
    // Returns every spawned piece to the pool and stops an opening under way.
    void Release();

    bool IsDouble() const { return isDouble; }
    void SetIsDouble(bool value) { isDouble = value; }
    bool HasOpened() const { return hasOpened; }
    bool IsVideoBox() const { return isVideoBox; }
    int Price() const { return price; }
    const std::vector<engine::Ref<PrizeItem>>& PrizeItems() const { return prizeItems; }
    // Opened, every piece spawned, and each spilled piece landed and done bouncing.
    bool HasSpilled() const {
        return hasOpened && !opening.IsRunning() && !prizeItems.empty() && landed == prizeItems.size();
    }

    // Raised when the box starts opening.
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

private:
    void Setup(Data::Package* package, Data::Level* level, bool daily);
    void StartOpening();
    engine::Routine Opening();
    void Spawn(int type);
    void Fly(PrizeItem* item);
    static void ClaimSinglePrize(int type, int packIndex);

    std::vector<engine::Ref<PrizeItem>> prizeItems;
    int price = 0;
    int lastItemZ = 0;
    std::size_t landed = 0;
    bool isDailyBox = false;
    bool hasOpened = false;
    bool isVideoBox = false;
    bool isDouble = false;
    bool released = false;
    Data::Package* pack = nullptr;
    Data::Level* lv = nullptr;
    int packNum = -1;
    // Where the gather sends the pieces, once asked.
    std::optional<engine::Vector3> destination;
    engine::Coroutine opening;
};
