#pragma once
// The scene "Load": a camera, the progress bar and its percentage text, and the LoadSceneGame component that
// loads "Play" behind them.
namespace engine {
class Scene;
}

void BuildLoadScene(engine::Scene& scene);
