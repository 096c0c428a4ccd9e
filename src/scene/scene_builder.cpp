/*
 * Assembles the whole scene by running the builder's steps in a fixed order, then hands back the
 * controller and the list of named menus collected on the way. That list is what the check for an
 * idle main menu walks through. The result holds plain pointers to scene objects, so it must not
 * be used after the scene is gone.
 */
#include "scene/scene_builder.hpp"

#include "game_flow/game_manager.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/physics_world.hpp"
#include "scene/scene_values.hpp"

namespace updraft {

GameScene BuildGameScene(Scene& scene, const SoundBank& sounds) { return SceneBuilder(scene, sounds).Build(); }

// Hidden and null entries are skipped, and any other visible menu decides at once. With nothing
// showing the answer is false.
bool GameScene::OnlyTheMainMenuShows() const {
  bool mainMenu = false;
  for (const auto& [name, object] : menus) {
    if (!object || !object->ActiveInHierarchy()) continue;
    if (name != "mainMenu") return false;
    mainMenu = true;
  }
  return mainMenu;
}

SceneBuilder::SceneBuilder(Scene& s, const SoundBank& bank) : scene(s), sounds(bank) {}

void SceneBuilder::Menu(std::string_view name, SceneObject* object) { game.menus.emplace_back(name, object); }

// Creation order is awake order: the controller first (it loads the profile that the others
// read), then the audio, then everything else.
GameScene SceneBuilder::Build() {
  scene.Physics().SetLongSpan(values::longColliderSpan);
  BuildController();
  BuildAudio();
  BuildCamera();
  BuildBackdrop();
  BuildCourse();
  BuildPlayers();
  BuildEffectPools();
  BuildRunDisplay();
  BuildMainMenu();
  BuildDeathMenu();
  BuildPauseMenu();
  BuildHeadStart();
  BuildPowerUps();
  BuildTimerBar();
  BuildShieldMenus();
  BuildUpgradesShop();
  BuildToyMachine();
  BuildServicesGlue();
  BuildSettingsMenu();
  // Needs the death menu already built: it adds the Continue button to it and moves its parts into
  // groups.
  BuildWheel();
  BuildChest();
  BuildGemReward();
  BuildRewardButtons();
  BuildShopWays();
  BuildCharacterShop();
  BuildCoinsShop();
  BuildTransition();
  BuildNotices();
  game.gm = gm;
  return game;
}

}  // namespace updraft
