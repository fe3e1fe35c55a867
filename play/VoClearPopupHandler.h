#pragma once
// The handler of the popup "ClearPopup", opened by the play scene after a won level. It plays the star sequence,
// records the clear, lets the player open prize boxes, gathers their prizes into the coin counter (granting each
// piece as it arrives) and closes with the answer that tells the play scene where to go: "Next" (the next level of
// the pack), "Clear" (leaving the pack's last level), "Exit" (back to the level select or the daily calendar) or
// "Replay".
//
// The recording: on entry the pack's last-played level is saved and the first-clear flag taken; when the star
// sequence ends (0.5 s plus 0.8 s for two stars, 1.2 s for three, 0.53 s otherwise) the next level of the pack is
// opened, the cleared level's record is updated and saved, the two clear events are raised, the pack and game
// records are written, and the preference store is saved, so a clear survives the app being killed right after.
// The result panel `uiRoot`, which carries every box and answer button, stays hidden until then.
//
// Two layouts. A pack level shows one box (index 3), which no tap opens: "Next" and the close button open it for
// free and gather its prizes before they answer, the reward button opens it doubled after a rewarded advertisement.
// A daily level shows three boxes that the player taps, the first free, each further one after an advertisement;
// its "Close" and "Replay" stay inert until a box has opened, and gather every opened box's prizes before they
// answer. One claim per opening: after it the answers go on without another gather and the reward is refused.
//
// The popup closes only while it is on top with no show or close running; a close that has to wait is tried again
// every frame until it goes through, and given up once the popup has answered or left.
//
// The mascot is taken from the pool on every entry (the one of the previous opening is given back first) and pops
// up beside the panel when the result shows.
//
// Parameter: an array {int score, Level (a record holding a `const Level*` or `Level*`, which must outlive the
// opening), array of 4 ints (boosters bought: hint, bomb, shuffle, timer), bool daily}. Any other parameter, or one
// that names a level the game data does not hold, plays only the entry sounds and the mascot's preparation and
// saves nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Variant.h"
#include "scene_framework/IPopupWnd.h"

#include <array>
#include <functional>
#include <string>

namespace engine {
class Animator;
class Camera;
class GameObject;
class ParticleSystem;
class Sprite;
class TextMesh;
} // namespace engine

namespace Data {
class DailyPack;
class Level;
class Package;
} // namespace Data

class CoinViewItem;
class Level;
class PrizeBox;

class VoClearPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "ClearPopup";
    static constexpr const char* kHeartPopup = "HeartPopup";
    static constexpr const char* kTobbinItem = "Tobbin";
    static constexpr const char* kClaimedToast = "REWARD HAS BEEN CLAIMED";
    // Every box costs this many times the boxes opened so far; a price above 0 makes an advertisement box.
    static constexpr int kBoxPriceStep = 30;
    // The pack level's box, the only one it shows.
    static constexpr std::size_t kPackBox = 3;
    // Where the mascot goes when it pops up, from its root.
    static constexpr float kTobbinPopX = -2.29f;
    static constexpr float kTobbinPopY = 4.45f;

    // Raised after the cleared level's record is saved and before the pack is marked cleared, for daily levels too.
    inline static engine::Event<const Level&> onClearedLevel;
    // The best stars of all pack levels after the save.
    inline static engine::Event<int> onChangeTotalStarCount;
    static void ResetStatics();

    VoClearPopupHandler();
    VoClearPopupHandler(const VoClearPopupHandler&) = default;

    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant& param) override;
    void OnLeavePopup() override;
    // Gathers what the opened boxes hold and answers "Exit"; nothing before a box has opened or during a gather.
    void OnEscape();

    // Pack level: the reward button (a rewarded advertisement, then `Reward`), the next button (heart check, then the
    // next answer) and the close button (the leave answer).
    void OnClickRewardButton();
    void Reward();
    void OnClickNextButton();
    void OnClickCloseButton();
    // Daily level: "Close" ("Exit") and "Replay", each only after a box has opened.
    void OnClickClose();
    void OnClickReplay();
    // Pack level: the next answer after a box has opened and before the claim; the layouts bind no button to it.
    void OnClickNext();
    // A box has taken its opening: every box's price follows and the answers wake; the coin counter shows once a box
    // is kept (one whose commit failed shows nothing received).
    void OnClickPrizeBox();
    // A box of this opening has opened and its commit reached the disk.
    bool HasKeptBox() const;
    // The gift popup's reward button: counts as this opening's claim.
    void OnClickReward();

    // Goes on to the next answer when the next level costs no heart or one is left; otherwise opens "HeartPopup"
    // with "Level" and stays open.
    void CheckRemainHeart();
    void OnEnterNextLv();

    // The boxes of this opening, each followed by OnClickPrizeBox; a pack level's boxes take no tap.
    void InitBoxes(Data::Level& level);
    // Flies every opened box's prizes to `prizeDest`, granting them, then runs `then`. Blocks the answers meanwhile.
    // Without a kept box nothing arrives, and it sounds no arrival.
    engine::Routine CoGatherPrizes(std::function<void()> then);
    // Before an answer: the boxes are no longer followed and give back their pieces; the flowers stop.
    void OnBeforeClosePopup();
    void ClearBoxes();
    void SealBoxes();
    // The mascot flies up beside the panel.
    void PopTobbin();
    // A new mascot from the pool under `tobbinRoot`, dressed, at rest and hidden.
    void BringNewTobbin();

    // Enables or dims the reward button (collider, and the alpha of its pictures and texts). Nothing calls it.
    void SetBtnState(bool enable);
    // Neither has anything to do in this popup; nothing calls them.
    void AnimateBestBadge() {}
    void SkipEffects() {}

    // The recording at the end of the star sequence.
    void SaveLevelData(Data::Level& level);
    void SavePackageClearData();
    void SaveDailyPackageClearData() {}
    // The first clear that leaves no level of the pack uncleared (false for a daily level).
    bool IsFirstPackageClear() const;

    // "Clear" on the pack's last level, else "Next".
    std::string NextAnswer() const;
    // "Clear" on the pack's last level, else "Exit".
    std::string LeaveAnswer() const;
    bool IsLastLevelOfPack() const;
    // The clear of this opening has been recorded and its commit reached the disk.
    bool IsSaved() const { return isSaved && isKept; }
    // The clear of this opening has been recorded, but its commit failed (the player has been told).
    bool SaveFailed() const { return isSaved && !isKept; }

    // Set by the layout: the popup's camera and curtain, the result panel and what it shows.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::GameObject> uiRoot;
    engine::Ref<engine::TextMesh> lvNumTitle;
    engine::Ref<engine::TextMesh> scoreText;
    engine::Ref<engine::GameObject> normalBtnRoot;
    engine::Ref<engine::GameObject> dailyBtnRoot;
    engine::Ref<engine::GameObject> closeButton;
    // One mark per star, each with the children "on" and "off".
    std::array<engine::Ref<engine::GameObject>, 3> starMarks;
    // The star animation: the trigger "star0" to "star3" plays the star count's clip.
    engine::Ref<engine::Animator> uiAnimator;
    engine::Ref<engine::ParticleSystem> flowerEffect;
    engine::Ref<engine::GameObject> decoRoot;
    // The collectable rows: a pack level's pictures of the level's collectables, the daily level's prizes.
    engine::Ref<engine::GameObject> collectNor;
    engine::Ref<engine::GameObject> collectDaily;
    std::array<engine::Ref<engine::Sprite>, 3> collectNorImg;
    // The one-box and three-box groups, and the four boxes (0 to 2 in the three-box group, 3 in the other).
    engine::Ref<engine::GameObject> prizeOne;
    engine::Ref<engine::GameObject> prizeThree;
    std::array<engine::Ref<PrizeBox>, 4> prizeBoxes;
    engine::Ref<engine::GameObject> rewardRoot;
    engine::Ref<engine::GameObject> adBtn;
    engine::Ref<CoinViewItem> coinViewItem;
    engine::Ref<engine::GameObject> prizeDest;
    engine::Ref<engine::ParticleSystem> itemGetParticle;
    engine::Ref<engine::GameObject> tobbinRoot;

    // The buttons and label of the shown layout, looked up on entry.
    engine::Ref<engine::GameObject> replayBtn;
    engine::Ref<engine::GameObject> nextBtn;
    engine::Ref<engine::GameObject> closeBtn;
    engine::Ref<engine::TextMesh> btnText;

    // The mascot of the latest opening.
    engine::Ref<engine::GameObject> tobbin;

    // The opening's state.
    int score = 0;
    const Level* currentLevel = nullptr;
    Data::Package* currentPack = nullptr;
    Data::DailyPack* currentDailyPack = nullptr;
    Data::Level* currentDataLevel = nullptr;
    bool isDaily = false;
    bool isFirstCleared = false;
    std::array<int, 4> itemUsed{};
    int boxOpened = 0;
    bool hasClaimed = false;
    bool isFlyPrizes = false;

protected:
    // Hides the result panel and the coin counter.
    void Awake() override;

private:
    bool ReadParam(const engine::Variant& param);
    void ShowLayout();
    void ShowCollectables();
    void ShowStars();
    engine::Routine CoStarSound(int starCount);
    engine::Routine CoStarEffect(int starCount);
    void OnStarsEnded();
    void ShowCoinCounter(bool shown);
    // A tap on `button` counts: the result shows, no popup show runs and the button is not held down.
    bool Accepts(const engine::Ref<engine::GameObject>& button) const;
    // Claims with box 3 opened (doubled or not), gathers, then runs `then` after OnBeforeClosePopup.
    void ClaimPackBox(bool doubled, std::function<void()> then);
    // Claims with the boxes sealed, gathers, then answers.
    void ClaimBoxesAndClose(const std::string& answer);
    void CloseWith(const std::string& answer);
    engine::Routine CoClose(std::string answer);
    bool TryClose(const std::string& answer);
    void FollowGiftReward(bool follow);

    // The clear has been recorded (the popup's buttons answer from then on), and whether its commit was kept.
    bool isSaved = false;
    bool isKept = false;
    // The popup has given its answer, or has been left, in this opening.
    bool answered = false;
    bool left = true;
    // Counts the openings, so that an advertisement's late reward knows whether its opening is still on.
    int opening = 0;
    int packCount = 0;
    int packLevelCount = 0;
    engine::Coroutine closing;
};
