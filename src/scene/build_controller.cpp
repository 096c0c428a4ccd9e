#include "game_flow/game_manager.hpp"
#include "scene/scene_builder.hpp"
#include "scene/scene_values.hpp"
#include "scene/ui_kit.hpp"

namespace updraft {

void SceneBuilder::BuildController() {
  SceneObject& o = MakeObject(scene, nullptr, "GameManager");
  gm = &o.Add<GameManager>();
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
  gm->howManySmokes = values::howManySmokes;
  gm->howManySmokesEnd = values::howManySmokesEnd;
  gm->howManyCoinsBomsCoins = values::howManyCoinsBomsCoins;
}

}  // namespace updraft
