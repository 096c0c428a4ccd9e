#include "game_flow/game_manager.hpp"
#include "platform/render/camera.hpp"
#include "player/camera_controller.hpp"
#include "player/camera_shake.hpp"
#include "scene/scene_builder.hpp"
#include "scene/scene_values.hpp"
#include "scene/ui_kit.hpp"

namespace updraft {

// The holder rides with the character and is the camera's parent, which screen fitting raises on
// tall screens (the follow keeps that offset); the interface hangs from the holder so that the
// menus stay in view wherever the run is. The shake jitters the camera under the holder.
void SceneBuilder::BuildCamera() {
  cameraHolder = &MakeObject(scene, nullptr, "CameraHolder", {0, 0, CameraController::kHolderZ});
  gm->cam = &cameraHolder->Add<CameraController>();
  SceneObject& cameraObject = MakeObject(scene, cameraHolder, "MainCamera");
  Camera& camera = cameraObject.Add<Camera>();
  camera.orthographicSize = values::cameraSize;
  camera.background = values::camColor1;
  scene.mainCamera = &camera;
  cameraObject.Add<CameraShake>();
  ui = &MakeObject(scene, cameraHolder, "Interface");
}

}  // namespace updraft
