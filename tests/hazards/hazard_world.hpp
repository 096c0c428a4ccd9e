#pragma once

#include <gtest/gtest.h>

#include "course/spawn_system.hpp"
#include "game_flow/effect_pools.hpp"
#include "game_flow/game_manager.hpp"
#include "game_flow/profile_keys.hpp"
#include "platform/services/pref_store.hpp"
#include "player/camera_controller.hpp"
#include "player/player_controller.hpp"
#include "world.hpp"

namespace updraft {

// The real scene headless on a course that lays nothing: the tests lay objects from the
// spawner's pools by hand, in the main menu or during a run.
class HazardWorld : public ::testing::Test {
 public:
  void SetUp() override {
    world.Prefs().SetInt(keys::FirstTimeLaunch, 2);
    world.Gm().NoSpawnCheck = true;
    world.Begin();
    world.Step(1.0f);
  }
  void TearDown() override { GameManager::developmentKeys = false; }

  // The menu has shown since SetUp.
  void StartRun() { world.StartRun({.course = Course::Empty, .menu = 0}); }

  GameManager& Gm() { return world.Gm(); }
  SpawnSystem& Spawn() { return *world.Gm().spawnSystem; }
  PlayerController& Player() { return world.Player(); }
  Vec3 PlayerAt() { return Player().Object().Position(); }

  // Takes the next object of a pool and puts it in play, as the spawner does.
  SceneObject& Lay(CoursePool& pool, Vec3 at) {
    SceneObject& object = pool.Take();
    object.SetActive(true);
    object.SetPosition(at);
    return object;
  }

  // Lays from the pool until this very object comes out again (the pool is first in, first out).
  SceneObject& LayAgain(CoursePool& pool, const SceneObject& wanted, Vec3 at) {
    SceneObject* laid = nullptr;
    for (std::size_t i = 0; i <= pool.Made() && laid != &wanted; ++i) laid = &Lay(pool, at);
    EXPECT_EQ(laid, &wanted);
    return *laid;
  }

  // Raises the view outside a run (nothing else moves it then), as a climb would.
  void RaiseView(float dy) {
    SceneObject& holder = Gm().cam->Object();
    const Vec3 p = holder.Position();
    holder.SetPosition({p.x, p.y + dy, p.z});
  }

  // In play: active, and not waiting in its pool.
  static bool InPlay(const CoursePool& pool, const SceneObject& object) {
    return object.ActiveInHierarchy() && !pool.Contains(object);
  }

  World world;
};

}  // namespace updraft
