#pragma once
// The scene "Play": the director with the quest object and the guide popup it holds, the three roots of the
// screens ("GameScene", "PopupWnd", "UIOverlay"; the screens register under them as they are built) and the
// pages' root "UIRoot" with "Global" and "UICamera".
namespace engine {
class Scene;
}

void BuildPlayScene(engine::Scene& scene);
