#include "game_flow/game_manager.hpp"
#include "platform/render/camera.hpp"
#include "player/camera_controller.hpp"
#include "player/camera_shake.hpp"
#include "scene/scene_builder.hpp"
#include "scene/scene_values.hpp"
#include "scene/ui_kit.hpp"

namespace updraft {

// The holder rides with the character; the rig under it is raised on tall screens; the
// interface hangs from the holder so that menus stay in view wherever the run is.
void SceneBuilder::BuildCamera() {
  cameraHolder = &MakeObject(scene, nullptr, "CameraHolder", {0, 0, CameraController::kHolderZ});
  gm->cam = &cameraHolder->Add<CameraController>();
  cameraRig = &MakeObject(scene, cameraHolder, "CameraRig");
  SceneObject& cameraObject = MakeObject(scene, cameraRig, "MainCamera");
  Camera& camera = cameraObject.Add<Camera>();
  camera.orthographicSize = values::cameraSize;
  camera.background = values::camColor1;
  scene.mainCamera = &camera;
  cameraObject.Add<CameraShake>();
  ui = &MakeObject(scene, cameraHolder, "Interface");
}

}  // namespace updraft
