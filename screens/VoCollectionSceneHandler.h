#pragma once
// The handler of the scene "CollectionScene": one row per published pack with its four collectable counters and
// the pack's reward outfit, claimed once every counter has reached 20. It is entered from the pack map with no
// parameter and from the level select with {pack index, last level index}, which it hands back when leaving. The
// first visit opens the help popup.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Variant.h"
#include "scene_framework/IGameScene.h"

#include <vector>

namespace engine {
class Camera;
class GameObject;
class ScrollableArea;
class ToolkitButton;
} // namespace engine

class CollectionSceneItem;

class VoCollectionSceneHandler : public engine::Behaviour, public IGameScene {
public:
    static constexpr const char* kSceneName = "CollectionScene";
    static constexpr float START_Y = 8.0f;
    static constexpr float ITEM_Y = 4.5f;
    // 0 until the collection achievement has seen its first claim.
    static constexpr const char* kClaimQuestKey = "Q_ClaimCollection";

    // Raised by a claim while "Q_ClaimCollection" is 0.
    inline static engine::Event<> onClaimReward;

    VoCollectionSceneHandler();
    VoCollectionSceneHandler(const VoCollectionSceneHandler&) = default;

    void DoDataExchange() override {}
    // The shadows follow the scroll; an object array is kept as the parameter handed back when leaving (any other
    // parameter keeps the last one); the rows are built on the first entry and refreshed on later ones; the first
    // visit ever opens "CollectionHelpPopup".
    void OnEnterScene(const engine::Variant& param) override;
    void OnLeaveScene() override {}
    void SetCollectionItems();
    void UpdateCollectionItems();
    // The top shadow shows while the list is not at its top, the bottom one while it is not at its end.
    void OnScroll();
    // Ignored while the button still reports pressed.
    void OnClickBack(engine::ToolkitButton* button = nullptr);
    void OnEscape();
    // Ignored while a popup is showing.
    void OnClickHelp();
    // Plays the fanfare, marks the pack's reward received and its outfit owned (both saved together), refreshes
    // the row and reports the claim.
    void OnClickClaimReward(CollectionSceneItem* item);

    static void ResetStatics() { onClaimReward.Clear(); }
    // Half the height of a row's claim button, in units.
    static constexpr float kClaimHalfHeight = 0.45f;

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::ScrollableArea> collectionArea;
    engine::Ref<engine::GameObject> collections;
    engine::Ref<engine::GameObject> topShadow;
    engine::Ref<engine::GameObject> bottomShadow;

    std::vector<engine::Ref<CollectionSceneItem>> collectionItems;
    engine::Variant prevParam;

private:
    // Only claim buttons wholly inside the list's visible window take taps (the list is masked outside it).
    void UpdateClaimsInView();
};
