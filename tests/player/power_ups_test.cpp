/*
 * Checks that a death switches off the running magnet and coin bomb and puts the spawner's coin
 * share back.
 */
#include <gtest/gtest.h>

#include "course/spawn_system.hpp"
#include "game_flow/game_manager.hpp"
#include "player/player_controller.hpp"
#include "player/player_world.hpp"
#include "world.hpp"

namespace updraft {
namespace {

TEST(PowerUpsAtDeath, MagnetAndCoinBombStop) {
  World world;
  ASSERT_TRUE(world.StartRun(kEmptyRun));
  PlayerController& player = world.Player();
  player.magnet->SetActive(true);
  player.magnet2->SetActive(true);
  player.coinBomb = true;
  SpawnSystem& spawner = *world.Gm().spawnSystem;
  spawner.coinsPercent = 50;  // a magnet raises the coin share while it runs
  world.Gm().Dead();
  // Read straight after Dead with no frame between, so the death itself must undo everything; a
  // clean-up left to a later frame would fail.
  EXPECT_EQ(spawner.coinsPercent, spawner.saveCoinsPercent);
  EXPECT_FALSE(player.MagnetShowing());
  EXPECT_FALSE(player.magnet2->ActiveSelf());
  EXPECT_FALSE(player.coinBomb);
}

}  // namespace
}  // namespace updraft
