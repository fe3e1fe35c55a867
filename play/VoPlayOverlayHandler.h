#pragma once
// The handler of the overlay "PlayOverlay" over the play screen: the four booster buttons, which of them are
// unlocked and whether the timer button shows, the hint button's idle timer, and the overlay camera's conversion
// of screen points for the board's match effects.
//
// A tap on a booster button only raises onClickItem with the button's id: what a booster use costs and does is
// decided by the play scene, which subscribes to it.
#include "board_view/IPlayOverlay.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Variant.h"
#include "scene_framework/IUIOverlay.h"

#include <string>
#include <vector>

namespace engine {
class Camera;
class GameObject;
class TextMesh;
} // namespace engine

class PlayItem;

class VoPlayOverlayHandler : public engine::Behaviour, public IUIOverlay, public IPlayOverlay {
public:
    using ItemForceUnlockType = ::ItemForceUnlockType;
    static constexpr const char* kOverlayName = "PlayOverlay";

    VoPlayOverlayHandler();
    VoPlayOverlayHandler(const VoPlayOverlayHandler&);

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::TextMesh> topScoreText;             // not used
    std::vector<engine::Ref<engine::GameObject>> subGadget; // decorations switched by SetSubGadget
    engine::Ref<engine::GameObject> timerItemRoot;
    std::vector<engine::Ref<PlayItem>> items; // hint, bomb, shuffle, timer

    // A booster button was tapped: its id.
    engine::Event<std::string> onClickItem;

    void DoDataExchange() override {}
    // Each showing sets every button up again; the parameter (the pack index) changes nothing here.
    void OnEnterUIOveray(const engine::Variant& param) override;
    void OnLeaveUIOveray() override;

    // The overlay has no pack decorations: both leave it as it is.
    void SetWingByPackageIndex(int /*packIndex*/) {}
    void SetGadget(int /*packIndex*/) {}
    // Hides every decoration of subGadget, then shows the first for index 4.
    void SetSubGadget(int index);
    void SetSubWingByIndex(int /*index*/) {}

    void UpdateItems(ItemForceUnlockType type) override;
    void StopWaitTimer() override;
    engine::Vector3 GetPlayOverlayPosition(engine::Vector3 screenPoint) override;

    // The button of that id, or null.
    PlayItem* GetItem(const std::string& id) const;
    void OnClickItem(PlayItem* item);
};
