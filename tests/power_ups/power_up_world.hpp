#pragma once

#include <gtest/gtest.h>

#include "course/spawn_system.hpp"
#include "game_flow/game_manager.hpp"
#include "game_flow/profile_keys.hpp"
#include "platform/services/pref_store.hpp"
#include "player/player_controller.hpp"
#include "player/shield_menu_manager.hpp"
#include "player/upgrades_menu_manager.hpp"
#include "world.hpp"

namespace updraft {

// A run under way on a course that lays nothing; the tests hand the character the spawner's own
// pickups. Profile keys set in `Prepare` are read when the scene starts.
class PowerUpWorld : public ::testing::Test {
 public:
  void TearDown() override { GameManager::developmentKeys = false; }

  // Builds the scene and starts a run; the menu has slid away when it returns.
  void StartRun() {
    world.Prefs().SetInt(keys::FirstTimeLaunch, 2);
    world.StartRun({.course = Course::Empty, .landmarks = landmarks});
  }

  GameManager& Gm() { return world.Gm(); }
  SpawnSystem& Spawn() { return *world.Gm().spawnSystem; }
  PlayerController& Player() { return world.Player(); }
  UpgradesMenuManager& TimerBar() { return *Player().upgradesMenu; }
  ShieldMenuManager& ShieldBar() { return *Player().shieldMenu; }
  bool PauseShowing() { return Gm().pauseBtn->ActiveSelf(); }
  bool TimerBarShowing() { return TimerBar().parentToHide->ActiveSelf(); }

  // Shows one of the spawner's pickups on the character, as if it had climbed into it; the
  // touch is noticed at the next physics step, which comes within two frames.
  void Take(SceneObject* pickup) {
    ASSERT_NE(pickup, nullptr);
    pickup->SetActive(true);
    pickup->SetPosition(Player().Object().Position());
    world.Frames(2);
  }

  // Asks for a shield as the Space key does.
  void AskForShield() { world.Key(Key::Space); }

  World world;
  bool landmarks = false;  // keep the level ship and the gates on the course
};

}  // namespace updraft
