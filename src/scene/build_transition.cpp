/*
 * Builds the wipe panel, the jolt and the white flash, and hands the wipe's animator and the flash
 * object to the game manager. They share the topmost wipe layer and are told apart by their order
 * within it.
 */
#include "game_flow/game_manager.hpp"
#include "platform/anim/animator.hpp"
#include "scene/animations.hpp"
#include "scene/layers.hpp"
#include "scene/scene_builder.hpp"
#include "scene/scene_values.hpp"
#include "scene/ui_kit.hpp"

namespace updraft {

// The full-screen wipe that hides menu changes, the wall-hit jolt and the white flash.
void SceneBuilder::BuildTransition() {
  SceneObject& wipe = MakeObject(scene, ui, "pass");
  gm->pass = &wipe.Add<Animator>(animations::TransitionWipe());
  // At -13 and 14 high, the panel starts with its top edge at -6. The stripe spans 6.6 to 7 within
  // it, flush with that edge.
  SceneObject& panel = MakeObject(scene, &wipe, "panel", {0, -13, 0}, false);
  AddSprite(panel, "shape:rect", {7, 14}, values::menuHeaderColor1, layers::Wipe);
  MakeSprite(scene, &panel, "stripe", "shape:rect", {0, 6.8f, 0}, {7, 0.4f}, values::gold, layers::Wipe, 1);
  MakeSprite(scene, &panel, "logo", "logo_mark", {0, 0, 0}, {2.2f, 2.2f}, values::white, layers::Wipe, 2);
  SceneObject& jolt = MakeObject(scene, &wipe, "jolt", {}, false);
  // Starts fully transparent, so activating it shows nothing until its alpha is raised.
  AddSprite(jolt, "shape:rect", {7, 14}, values::coral.WithAlpha(0), layers::Wipe);

  gm->flash = &MakeObject(scene, ui, "flash", {}, false);
  AddSprite(*gm->flash, "shape:rect", {7, 14}, values::white.WithAlpha(0.85f), layers::Wipe, 5);
  Menu("flash", gm->flash);
}

}  // namespace updraft
