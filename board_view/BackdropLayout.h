#pragma once
// The layered backdrops of the pack screen and of the play screen, built in code from the white and grey shapes of
// "atlases/hud" that their changers tint by theme. Both fill the 720 x 1280 design screen around the parent's
// origin, far behind everything else (z 70 to 95), and grow with the view of `camera` (ToolAdaptiveBackdrop; null:
// the camera that draws their layer) so they cover the whole screen at every shape.
namespace engine {
class Camera;
class Transform;
} // namespace engine
class PlaySceneBackgroundChanger;
class VoBackgroundChanger;

// The pack screen's backdrop: the outer background, six tree layers from far to near and two sets of pin lights.
VoBackgroundChanger* BuildPackageBackground(engine::Transform* parent, engine::Camera* camera = nullptr);
// The play screen's backdrop: the outer background, clouds, two hill rows, trees, two grass sets and the fog.
PlaySceneBackgroundChanger* BuildPlaySceneBackground(engine::Transform* parent, engine::Camera* camera = nullptr);
