#pragma once
// The handler of the scene "CharacterScene", the dress-up scene: five tabs of outfit cells (head, face, body,
// body accessory, full sets) over the mascot. A tap on a cell tries an outfit on, wears an owned one or takes it
// off; the buy button pays the tried-on outfit with coins. What the mascot wears is saved after every wear,
// take-off and purchase, when the scene is left and when the app goes to the background. Opened from the pack map
// without a parameter and from the level select with {pack index, last level index}, which going back hands back.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Variant.h"
#include "scene_framework/IGameScene.h"

#include <vector>

namespace engine {
class Camera;
class GameObject;
class ParticleSystem;
class ScrollableArea;
class TextMesh;
class ToggleButtonGroup;
class ToolkitButton;
} // namespace engine

class VoCharacterItem;
class VoTobbin;

class VoCharacterSceneHandler : public engine::Behaviour, public IGameScene {
public:
    static constexpr const char* kSceneName = "CharacterScene";
    // Raised by every purchase while the preference "Q_PurchaseCloth" is 0 (the first-purchase achievement).
    inline static engine::Event<> onPurchaseCloth;
    static constexpr const char* kPurchaseClothKey = "Q_PurchaseCloth";
    static constexpr int kColumns = 5;

    VoCharacterSceneHandler();
    VoCharacterSceneHandler(const VoCharacterSceneHandler&) = default;

    void DoDataExchange() override {}
    // Dresses and places the mascot, keeps an object-array parameter for the way back, fills the head tab.
    void OnEnterScene(const engine::Variant& param) override;
    // Clears the selection (an outfit only tried on is taken off first) and saves the outfit.
    void OnLeaveScene() override;
    void OnChangeTab();
    void OnClickTab();
    void OnScroll();
    // Ignored while the button still reports pressed.
    void OnClickBack(engine::ToolkitButton* button = nullptr);
    void OnEscape();
    void OnClickCharacterItem(VoCharacterItem* cell);
    void OnClickPurchaseBtn();
    // Fills the grid with the outfits of category k (0 to 4).
    void SetContents(int category);
    void CalculateScrollAreaLength(float length);

    // Set by the layout.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> curtain;
    engine::Ref<engine::ScrollableArea> scrollArea;
    engine::Ref<engine::GameObject> tabContent;
    engine::Ref<engine::ToggleButtonGroup> toggleGroup;
    engine::Ref<engine::GameObject> purchaseBtn;
    engine::Ref<engine::TextMesh> purchasePrice;
    engine::Ref<engine::GameObject> topShadow;
    engine::Ref<engine::GameObject> bottomShadow;
    engine::Ref<engine::ParticleSystem> wearItemEffect;
    engine::Ref<VoTobbin> tobbin;

    std::vector<engine::Ref<VoCharacterItem>> characterItems;
    engine::Ref<VoCharacterItem> selectedItem;
    engine::Variant prevParam;

    const float CONTENTS_START_X;
    const float CONTENTS_START_Y;
    const float CONTENTS_GAP_X;
    const float CONTENTS_GAP_Y;

protected:
    void OnApplicationPause(bool paused) override;

private:
    static void GuideStep(int step);
    void ForEachCell(void (*action)(VoCharacterItem&));
    void ShowPurchaseButton(bool shown);
    void PlayWearEffect();
};
