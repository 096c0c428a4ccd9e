/*
 * Checks that leaving a run for the main menu puts the character back at its menu spot with
 * "reset" set. Each case starts a quiet run, may swerve once, leaves by the pause or the death
 * menu, and then reads the position and the animator flag.
 */
#include <gtest/gtest.h>

#include <functional>

#include "scene/scene_values.hpp"
#include "scoring/death_menu_world.hpp"

namespace updraft {
namespace {

// A sideways swipe: x goes from 0.5 to 0.1 while y stays at 0.4. The half second after it gives
// the move time to play out.
void Swerve(World& world) {
  world.Swipe({0.5f, 0.4f}, {0.1f, 0.4f}, 0.1f);
  world.Step(0.5f);
}

void LeaveFromPause(World& world) {
  ASSERT_TRUE(world.Press("GameManager.Pause"));
  world.Step(0.1f);
  ASSERT_TRUE(world.Press("GameManager.MenuAfterPaused"));
}

void LeaveFromDeathMenu(World& world) {
  DieAndOpenMenu(world);
  ASSERT_TRUE(world.Press("GameplayMenuManager.Menu"));
}

struct WayBack {
  const char* name;
  bool swerved;  // a move in the run clears the character's "reset"; without one it stays set
  std::function<void(World&)> leave;
};

class BackToMainMenu : public testing::TestWithParam<WayBack> {};

TEST_P(BackToMainMenu, TheCharacterStandsAtItsMenuPlace) {
  const WayBack& way = GetParam();
  World world;
  ASSERT_TRUE(world.StartRun(kQuietRun));
  world.Step(1.0f);
  // The move has to come before leaving, so that "reset" is already cleared when the way back
  // begins.
  if (way.swerved) Swerve(world);
  way.leave(world);
  world.Step(2.0f);
  ASSERT_TRUE(world.Gm().mainMenu->ActiveSelf());
  const Vec3 at = world.Player().Object().Position();
  EXPECT_FLOAT_EQ(at.x, values::playerMenuSpot.x);
  EXPECT_FLOAT_EQ(at.y, values::playerMenuSpot.y);
  // For the swerved cases this proves the flag was set again on the way back, not merely left over
  // from before the run.
  EXPECT_TRUE(world.Player().AnimBool("reset"));
}

// Both exits are tried with and without a move, since a case without one could pass on a flag
// nobody touched.
INSTANTIATE_TEST_SUITE_P(Ways, BackToMainMenu,
                         testing::Values(WayBack{"pause_menu", false, LeaveFromPause},
                                         WayBack{"pause_menu_after_a_move", true, LeaveFromPause},
                                         WayBack{"death_menu", false, LeaveFromDeathMenu},
                                         WayBack{"death_menu_after_a_move", true, LeaveFromDeathMenu}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace updraft
