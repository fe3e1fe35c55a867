#pragma once
// The handler of the popup "ClearPopup", opened by the play scene after a won level. It plays the star sequence,
// records the clear and closes with the answer that tells the play scene where to go: "Next" (the next level of the
// pack), "Clear" (leaving the pack's last level), "Exit" (back to the level select or the daily calendar) or
// "Replay".
//
// The recording: on entry the pack's last-played level is saved and the first-clear flag taken; when the star
// sequence ends (0.5 s plus 0.8 s for two stars, 1.2 s for three, 0.53 s otherwise) the next level of the pack is
// opened, the cleared level's record is updated and saved, the two clear events are raised, the pack and game
// records are written, and the preference store is saved, so a clear survives the app being killed right after.
// The result panel `uiRoot`, which carries every answer button, stays hidden until then.
//
// This is the least form of the popup: it has no prize boxes, no reward advertisement, no mascot, no coin counter
// and no gather of prizes (a later issue adds them), so it grants nothing. A pack level offers "Next" (with the heart
// check), the close button (the leave answer) and, below three stars, "Replay"; a daily level offers "Close" ("Exit")
// and, below three stars, "Replay". Its answer buttons become usable as soon as the clear is saved.
//
// Parameter: an array {int score, Level (a record holding a `const Level*` or `Level*`, which must outlive the
// opening), array of 4 ints (boosters bought: hint, bomb, shuffle, timer), bool daily}. Any other parameter, or one
// that names a level the game data does not hold, plays only the entry sounds and saves nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Variant.h"
#include "scene_framework/IPopupWnd.h"

#include <array>
#include <string>

namespace engine {
class Camera;
class GameObject;
class TextMesh;
class ToolkitButton;
} // namespace engine

namespace Data {
class Level;
class Package;
} // namespace Data

class Level;

class VoClearPopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    static constexpr const char* kPopupName = "ClearPopup";
    static constexpr const char* kHeartPopup = "HeartPopup";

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

    // Pack level: the next button (heart check, then the next answer) and the close button (the leave answer).
    void OnClickNextButton();
    void OnClickCloseButton();
    // Daily level: the close button ("Exit").
    void OnClickClose();
    // Both layouts, below three stars.
    void OnClickReplay();

    // Goes on to the next answer when the next level costs no heart or one is left; otherwise opens "HeartPopup"
    // with "Level" and stays open.
    void CheckRemainHeart();
    void OnEnterNextLv();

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
    // The clear of this opening has been recorded (the answer buttons work from then on).
    bool IsSaved() const { return isSaved; }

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

    // The buttons and label of the shown layout, looked up on entry.
    engine::Ref<engine::GameObject> replayBtn;
    engine::Ref<engine::GameObject> nextBtn;
    engine::Ref<engine::GameObject> closeBtn;
    engine::Ref<engine::TextMesh> btnText;

    // The opening's state.
    int score = 0;
    const Level* currentLevel = nullptr;
    Data::Package* currentPack = nullptr;
    Data::Level* currentDataLevel = nullptr;
    bool isDaily = false;
    bool isFirstCleared = false;
    std::array<int, 4> itemUsed{};

private:
    bool ReadParam(const engine::Variant& param);
    void ShowLayout();
    void ShowStars();
    engine::Routine CoStarSound(int starCount);
    engine::Routine CoStarEffect(int starCount);
    void OnStarsEnded();
    // A tap on `button` counts: no popup show runs and the button is not held down.
    bool Accepts(const engine::Ref<engine::GameObject>& button) const;
    void CloseWith(const std::string& answer);

    bool isSaved = false;
    int packCount = 0;
    int packLevelCount = 0;
};
