#include <gtest/gtest.h>

#include "app/game_host.hpp"
#include "game_flow/game_manager.hpp"
#include "world.hpp"

namespace updraft {
namespace {

// The window may idle at a low rate only over the main menu alone.
TEST(IdleScreen, OnlyTheMainMenuAloneMayIdle) {
  World world;
  world.Begin();
  world.Step(1.5f);
  const GameScene& game = world.Host().Game();
  EXPECT_TRUE(game.OnlyTheMainMenuShows());
  ASSERT_TRUE(world.Press("GameManager.BringWheel"));
  world.Step(0.6f);
  EXPECT_FALSE(game.OnlyTheMainMenuShows()) << "the wheel spins while nobody touches";
  ASSERT_TRUE(world.Press("GameManager.FromWheelToMenuWithoutPrize"));
  world.Step(1.2f);
  EXPECT_TRUE(game.OnlyTheMainMenuShows());
  ASSERT_TRUE(world.StartRun());
  EXPECT_FALSE(game.OnlyTheMainMenuShows());
}

}  // namespace
}  // namespace updraft
