#pragma once
// The director of the "Play" scene: when it wakes it selects the data set and listens for the advertisement
// wrapper's start; when it starts it brings up the managers, brings the pack and daily-pack records up to date,
// enters the title scene, shows the loading window and the cross-promotion page and waits for the network to
// start the platform services. It also holds the level-start gate, saves the progress and schedules the
// notifications when the app goes to the background, loads the level thumbnails on demand and keeps the red dot
// of the dress-up button.
//
// The managers and windows of other folders are reached through the installed IDirectorServices.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteCollection.h"
#include "engine/storage/Mesh.h"

class EventMessageArgs;

class VoDirector : public engine::Behaviour {
public:
    // A pack level whose index is at least this costs a heart to start.
    static constexpr int COST_HEAT_MAX = 5;
    static constexpr const char* RED_CHARACTER_KEY = "RED_CHARACTER_KEY";
    static constexpr const char* kDailyDataPrevResetKey = "DAILY_DATA_PREV_RESET";
    static constexpr const char* kDailyDataResetPrefix = "DAILY_DATA_RESET";
    static constexpr const char* kDataSet = "MASTER";

    // The director of the running "Play" scene; null before it wakes and after it is destroyed.
    static VoDirector* instance();
    // Thumbnail name ("lv_thumb_<pack>_<level>") to its mesh; null for a thumbnail that is missing.
    inline static std::map<std::string, std::shared_ptr<const engine::Mesh>> levelMeshes;
    // Set by the ready popup; nothing reads it.
    inline static bool isRatePopupOpened = false;

    // Set in the scene: the inactive object of the quest system and the dress-up guide popup. The sprite
    // collections of the collection items are set in the scene too; their readers come with the prize views.
    engine::Ref<engine::GameObject> quest;
    engine::Ref<engine::GameObject> guidePopup;
    std::shared_ptr<const engine::SpriteCollection> atlasComCollect;
    std::shared_ptr<const engine::SpriteCollection> atlasPopupCollect;

    // "" then the month names, indexed by month number 1 to 12.
    const std::array<std::string, 13> monthNames{"",        "January",  "February", "March",  "April",
                                                 "May",     "June",     "July",     "August", "September",
                                                 "October", "November", "December"};

    // The level-start gate of the title scene and the ready popup.
    bool IsStartGame();

    // Saves every level record of every pack followed by that pack's record, then the same for the daily packs.
    static void SavePackageData();
    // The unlock pass: pack 0 and every pack whose predecessor is cleared are unlocked and their first level
    // opened (that level record saved); every pack record is saved.
    static void SetupPackages();
    // "DAILY_DATA_RESET_<year>_<month>".
    static std::string GetResetKey(int month, int year);
    // On the persistent delayed-call object: waits a frame, loads the missing thumbnails of the pack's levels
    // (busy indicator on meanwhile), then calls `callback` when given.
    static void BuildLevelMeshDic(int packNum, std::function<void()> callback);
    // Waits one frame, then turns the busy indicator off.
    static engine::Routine CoStopIndicator();

    bool IsClickCharacterRed() const { return isClickCharacterRed; }
    void SetClickCharacterRed();
    void OnClickCharacterRed();

    // Listener of MOB_AD_INIT: closes the loading window.
    void OnMobAdInit(EventMessageArgs* args);

    // Back to the start of a run (no director, no thumbnails, the rate flag clear); for tests.
    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    static void InitializePackages();
    static void ResetPrevYearDailyChallengeData();
    static void UpdateTutorialData();
    static engine::Routine LevelMeshRoutine(int packNum, std::function<void()> callback);
    void OnPause();

    bool isClickCharacterRed = false;
    inline static engine::Ref<VoDirector> instance_;
};
