#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game_flow/game_manager.hpp"
#include "game_flow/gameplay_menu_manager.hpp"
#include "platform/ads/scripted_ad_service.hpp"
#include "platform/services/fake_clock.hpp"
#include "platform/services/pref_store.hpp"
#include "player/player_controller.hpp"
#include "scoring/score_system.hpp"
#include "world.hpp"

namespace updraft {

// Seconds from a death to its menu, with a little to spare.
inline constexpr float kToDeathMenu = 2.0f;

// A run under way on a course that lays nothing, so only the test ends it.
inline constexpr RunOptions kQuietRun{.course = Course::Empty, .settle = 0.5f};

inline void DieAndOpenMenu(World& world) {
  world.Gm().Dead();
  world.Step(kToDeathMenu);
  ASSERT_TRUE(world.Gm().deadMenu->ActiveSelf());
}

inline void DieAndRestart(World& world) {
  DieAndOpenMenu(world);
  ASSERT_TRUE(world.Press("GameplayMenuManager.Restart"));
  world.Step(0.8f);
  ASSERT_TRUE(GameManager::playing);
}

// Which advert the death menu offers now: "image", "rewarded", "rewarded50" or "none".
inline std::string OfferShown(World& world) {
  const GameManager& gm = world.Gm();
  if (!gm.deadMenuSubMenu->ActiveSelf()) return "none";
  if (gm.picAdForMoneyBtn->ActiveSelf()) return "image";
  if (gm.adForMoneyBtn->ActiveSelf()) return "rewarded";
  if (gm.adForMoneyBtn50->ActiveSelf()) return "rewarded50";
  return "panel without an offer";
}

// Scores `points` points, one a frame, by bringing the score line down to the character.
inline void ScorePoints(World& world, int points) {
  ScoreSystem& score = *world.Gm().scoreSystem;
  for (int i = 0; i < points; ++i) {
    const Vec3 line = score.Object().Position();
    score.Object().SetPosition({line.x, world.Player().Object().Position().y - 1, line.z});
    world.Frames(1);
  }
}

// The development keys, on for one test.
struct DevelopmentKeysOn {
  DevelopmentKeysOn() { GameManager::developmentKeys = true; }
  ~DevelopmentKeysOn() { GameManager::developmentKeys = false; }
  DevelopmentKeysOn(const DevelopmentKeysOn&) = delete;
  DevelopmentKeysOn& operator=(const DevelopmentKeysOn&) = delete;
};

inline GameplayMenuManager& Wallet(World& world) {
  return *world.Gm().gameplayMenuManager;
}

inline ScriptedAdService& Ads(World& world) {
  return dynamic_cast<ScriptedAdService&>(world.Host().Ads());
}

inline FakeClock& Clock(World& world) {
  return dynamic_cast<FakeClock&>(world.Host().GetClock());
}

}  // namespace updraft
