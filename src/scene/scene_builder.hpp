#pragma once

#include <string>

#include "platform/core/inplace_function.hpp"
#include "scene/game_scene.hpp"

namespace updraft {

class Animator;
class CameraController;
class PlayerController;
class Purchaser;
class Scene;
class SceneObject;
class SoundBank;

// The shop pages, as their shared header names them.
enum class ShopTab { Characters, Upgrades, Coins };

// Builds the scene one family at a time; each Build… lives in its own source file. The builder
// is gone once the scene is built: button bindings capture what they call (`gm`), never `this`.
class SceneBuilder {
 public:
  SceneBuilder(Scene& scene, const SoundBank& sounds);
  GameScene Build();

 private:
  void BuildController();    // build_controller.cpp: the GameManager and its speeds
  void BuildAudio();         // build_audio.cpp
  void BuildCamera();        // build_camera.cpp: holder, rig, camera, shake
  void BuildBackdrop();      // build_backdrop.cpp: background pieces and side walls
  void BuildPlayers();       // build_players.cpp: the four characters
  void BuildCourse();        // build_course.cpp: spawner, pools, border
  void BuildMainMenu();      // build_main_menu.cpp
  void BuildRunDisplay();    // build_run_display.cpp: score, coins, pause button, level bar
  void BuildDeathMenu();     // build_death_menu.cpp
  void BuildPauseMenu();     // build_pause_menu.cpp: pause menu and resume countdown
  void BuildHeadStart();     // build_head_start.cpp: the head-start offer
  void BuildTransition();    // build_transition.cpp: the wipe and the flash
  void BuildEffectPools();   // build_effects.cpp: smoke, debris, coin-bomb tokens
  void BuildServicesGlue();  // build_services.cpp: advert and store managers, timers
  void BuildPowerUps();      // build_power_ups.cpp: tokens, magnet reach, tilt hint, ship, gates
  void BuildShieldMenus();   // build_shield_menus.cpp: shield bar, out-of-shields and out-of-coins
  void BuildShieldBar();     // build_shield_menus.cpp
  void BuildTimerBar();      // build_timer_bar.cpp: the power-up timer bar
  void BuildFailMenu(Purchaser& purchaser);     // build_shield_menus.cpp
  void BuildPendingNote(Purchaser& purchaser);  // build_shield_menus.cpp
  void BuildNotices();       // build_notices.cpp: words to the player that fade
  void BuildSettingsMenu();  // build_settings_menu.cpp: music and sounds switches
  void BuildChest();         // build_chest.cpp: the chest screen and its panel of possible prizes
  void BuildGemReward();     // build_gem_reward.cpp: the scene a gem advert opens
  void BuildWheel();         // build_wheel.cpp: the prize wheel's screen and its result panel
  void BuildShopWays();      // build_shop_ways.cpp: the coin buttons into the coins page, the shower
  void BuildCharacterShop();  // build_character_shop.cpp
  void BuildUpgradesShop();   // build_upgrades_shop.cpp
  void BuildCoinsShop();      // build_coins_shop.cpp
  // build_shop_frame.cpp: what every shop page shares: its root, and the header with the tabs
  // and the close button (`close` is the page's own close).
  SceneObject& MakeShopPage(std::string name);
  void BuildShopTopBar(SceneObject& page, ShopTab tab, std::string closeOperation, Callback close);
  void BuildToyMachine();    // build_toy_machine.cpp: the claw crane and its prize row
  void BuildRewardButtons(); // build_reward_buttons.cpp: the main menu's wheel, toy machine, settings
  void Menu(std::string_view name, SceneObject* object);

  Scene& scene;
  const SoundBank& sounds;
  GameScene game;
  GameManager* gm = nullptr;
  SceneObject* cameraHolder = nullptr;  // rides with the character; the camera's parent
  SceneObject* ui = nullptr;            // interface root under the camera holder
};

}  // namespace updraft
