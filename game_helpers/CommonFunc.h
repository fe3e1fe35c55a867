#pragma once
// Small static helpers that several screens share: the cached current date and the shared calendar; dimming and
// enabling of buttons and the colour-bearing part of an object; the half-extents of a camera view; play-day
// bookkeeping in the game record; the busy indicator and reward answers; and the availability and countdowns of
// the starter offer and the weekend sale.
//
// The whole class lives in the foundation's game target, since its record, wallet and offer helpers read data/;
// nothing in foundation/ itself uses it.
#include <string>

#include "engine/core/IColorTarget.h"
#include "engine/core/Vector2.h"
#include "engine/text/DateTime.h"
#include "engine/text/GregorianCalendar.h"

namespace engine {
class Camera;
class GameObject;
class ToolkitCamera;
} // namespace engine

class CommonFunc {
public:
    // The wallet item that marks the starter offer as bought, and the preference with its end (a date text).
    static constexpr const char* kStarterPackItem = "starterpack";
    static constexpr const char* kStarterExpireDateKey = "StarterExpireDate";

    // The current local date (time of day zero), cached for the run. It never moves backwards: when the wall
    // clock is set back, the later date stays until the clock passes it again.
    static engine::DateTime Today();
    // The one calendar of the run (days in a month, weekdays).
    static const engine::GregorianCalendar& MahjongCalendar();

    static int CurrentBoardSize() { return state().currentBoardSize; }
    static void SetCurrentBoardSize(int value) { state().currentBoardSize = value; }

    // Half width and half height in world units of an orthographic camera's view: (size x screen width / screen
    // height, size). Zero for a missing camera or a screen without height (logged).
    static engine::Vector2 CamExtents(const engine::Camera* camera);
    // The height of the banner advertisement in world units: no banner is laid out, so 0.
    static float BannerHeightInWorld(const engine::ToolkitCamera* camera);
    static float BannerHeightInWorld(const engine::Camera* camera);

    // The colour-bearing part of an object: null without a renderer (or a mesh renderer without a shared
    // material); else its toolkit sprite, else its text mesh, else, when the shared material has "_Color", the
    // renderer's own material (its per-object copy). Sprites and text meshes draw with their atlas or font, which
    // stand for their material.
    static engine::IColorTarget* FindColoredObject(engine::GameObject* object);
    // Sets the alpha of the object's colour-bearing part to 1, keeping red, green and blue. It stops no tween.
    static void KillColorTween(engine::GameObject* object);
    // Shows the button object when hidden, enables or disables its own box collider and those of its direct
    // children, and sets the alpha of each direct child's colour-bearing part to 1 (activate) or 0.4. The button's
    // own colour is kept. Nothing for a missing button.
    static void ActivateBtn(engine::GameObject* button, bool activate);

    // No busy indicator is shown: both do nothing.
    static void ShowIndicator() {}
    static void HideIndicator() {}
    // Always true: only the daily-reward notification is registered by its callers.
    static bool HasNextReward() { return true; }
    // Always false.
    static bool IsSevenDayRewardExpired() { return false; }

    // Play-day bookkeeping in the game record's lastPlayedTime ("yyyy/MM/dd"): an empty day, or one at least a day
    // before Today, becomes Today and the record is saved; a day that does not parse is left alone.
    static void UpdateSessionDate();
    // True for an empty day or one at least a day before Today; false for a day that does not parse.
    static bool IsTodayFirstSession();

    // False once the starter pack is bought (its wallet count above 0) or while its end date is missing or does
    // not parse; otherwise true while that date lies in the future.
    static bool IsStarterPackAvailable();
    // The time from now to the starter offer's end as "hh:mm:ss" with total hours, or "00:00:00" when the date is
    // missing, does not parse or has passed.
    static std::string GetStarterPackRemainTime();
    // The weekend sale runs from Friday 17:00 local time to the end of Sunday.
    static bool IsWeekendSaleOn();
    // The time from now to the next Monday 00:00 local time as "hh:mm:ss" with total hours.
    static std::string GetWeekendSaleRemainTime();

    // Back to the start of a run (the date not yet read, no board size); for tests.
    static void Reset();

private:
    struct State {
        engine::DateTime today = engine::DateTime(1900, 1, 1); // "not yet read"
        int currentBoardSize = -1;
    };
    static State& state();
};
