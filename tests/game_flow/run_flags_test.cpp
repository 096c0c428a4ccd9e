#include "run_state/run_flags.hpp"

#include <gtest/gtest.h>

#include "world.hpp"

namespace updraft {
namespace {

// Tests build many scenes in one process: nothing the last one left set carries into the next.
TEST(RunFlags, ANewSceneStartsFromCleanFlags) {
  RunFlags::playing = true;
  RunFlags::PlayerProtected = true;
  RunFlags::PlayerProtectedFromShield = true;
  RunFlags::hasMusic = 1;
  RunFlags::hasSounds = 1;
  RunFlags::developmentKeys = true;
  World world;
  EXPECT_FALSE(RunFlags::playing);
  EXPECT_FALSE(RunFlags::PlayerProtected);
  EXPECT_FALSE(RunFlags::PlayerProtectedFromShield);
  EXPECT_EQ(RunFlags::hasMusic, 0);
  EXPECT_EQ(RunFlags::hasSounds, 0);
  EXPECT_FALSE(RunFlags::developmentKeys);
}

}  // namespace
}  // namespace updraft
