/*
 * Creates the game manager with its effect pools and copies their starting speeds, colours and
 * pool sizes from the scene values.
 */
#include "game_flow/effect_pools.hpp"
#include "game_flow/game_manager.hpp"
#include "scene/scene_builder.hpp"
#include "scene/scene_values.hpp"
#include "scene/ui_kit.hpp"

namespace updraft {

// Sets the builder's gm, which the chest, shop and course steps dereference, so it has to run
// before them.
void SceneBuilder::BuildController() {
  SceneObject& o = MakeObject(scene, nullptr, "GameManager");
  gm = &o.Add<GameManager>();
  // Right after the controller, so that the pools fill where the controller's start hook
  // always filled them.
  gm->effectPools = &o.Add<EffectPools>();
  gm->speed = values::speed;
  gm->fasterAmount = values::fasterAmount;
  gm->spawnHarderFasterAmount = values::spawnHarderFasterAmount;
  gm->spawnHarderFasterFasterAmount = values::spawnHarderFasterFasterAmount;
  gm->speedToBoost = values::speedToBoost;
  gm->camColor1 = values::camColor1;
  gm->camColor2 = values::camColor2;
  gm->menuColor1 = values::menuColor1;
  gm->menuColor2 = values::menuColor2;
  gm->menuHeaderColor1 = values::menuHeaderColor1;
  gm->menuHeaderColor12 = values::menuHeaderColor12;
  // These counts arrive after the component was added, so the pools must not be filled before this
  // point.
  gm->effectPools->howManySmokes = values::howManySmokes;
  gm->effectPools->howManySmokesEnd = values::howManySmokesEnd;
  gm->effectPools->howManyCoinsBomsCoins = values::howManyCoinsBomsCoins;
}

}  // namespace updraft
