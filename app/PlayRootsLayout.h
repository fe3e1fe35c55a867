#pragma once
// The scene "Play": the director with the quest object and the guide popup it holds, the three roots of the
// screens ("GameScene", "PopupWnd", "UIOverlay"; the screens register under them as they are built, so far the
// message box, the shuffling popup and the booster overlay "PlayOverlay") and the pages' root "UIRoot" with
// "Global" and "UICamera".
namespace engine {
class Scene;
}

// Each popup and overlay draws through its own camera on its own layer; the pages' camera leaves those layers to
// them.
inline constexpr int kMsgBoxLayer = 12;
inline constexpr int kPlayOverlayLayer = 13;
inline constexpr int kShufflingPopupLayer = 14;

void BuildPlayScene(engine::Scene& scene);
