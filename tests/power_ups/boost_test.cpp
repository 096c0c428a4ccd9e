/*
 * Checks how long a boost lasts and what it holds meanwhile: the protection, the larger coin
 * share, the timer bar and the pause button. Tests start a run, call Boost() or take the pickup,
 * then step the clock to one side of a phase boundary and read the flags. The phases follow in
 * order: the strong phase while boost is set, the wind-down while endBoost is set, then a grace in
 * which both are down but the protection still holds.
 */
#include <gtest/gtest.h>

#include "platform/anim/animator.hpp"
#include "power_ups/power_up_world.hpp"

namespace updraft {
namespace {

// Seconds from the end of the strong phase until endBoost drops. A whole level 0 boost is 7 +
// 1.78423 + 2 = 10.78423 seconds, and the waits below are built on that sum.
constexpr float kWindDown = 1.78423f;
constexpr float kGrace = 2.0f;

class BoostRun : public PowerUpWorld {};

// One row of the length table: the stored level and a pending head start go in, and the expected
// strong phase in seconds comes out.
struct StrongPhase {
  const char* name;
  int level;
  bool headStart;
  float seconds;
};

class BoostLength : public PowerUpWorld, public ::testing::WithParamInterface<StrongPhase> {};

TEST_P(BoostLength, StrongPhaseThenWindDownThenGrace) {
  const StrongPhase c = GetParam();
  world.Prefs().SetInt(keys::Boost, c.level);
  StartRun();
  Player().headStartBoost = c.headStart;
  Player().Boost();
  EXPECT_FALSE(Player().headStartBoost) << "the boost takes the flag when it begins";
  EXPECT_TRUE(GameManager::PlayerProtected);
  EXPECT_EQ(Spawn().coinsPercent, 50);
  EXPECT_FALSE(PauseShowing());
  // The checks sit a tenth of a second either side of each boundary. For a 7 second row the clock
  // reads 6.9, 7.1, 8.88 after the wind-down, 10.68 just before the grace ends and 10.88 just
  // after.
  world.Step(c.seconds - 0.1f);
  EXPECT_TRUE(Player().boost);
  world.Step(0.2f);
  EXPECT_FALSE(Player().boost);
  EXPECT_TRUE(Player().endBoost);
  EXPECT_TRUE(Player().yellowProtector->ActiveSelf());
  // The coin share goes back with the strong phase, while the protection has the wind-down and the
  // grace still to run.
  EXPECT_EQ(Spawn().coinsPercent, Spawn().saveCoinsPercent);
  world.Step(kWindDown);
  EXPECT_FALSE(Player().endBoost);
  EXPECT_TRUE(GameManager::PlayerProtected) << "the grace still holds";
  world.Step(kGrace - 0.2f);
  EXPECT_TRUE(GameManager::PlayerProtected);
  EXPECT_TRUE(TimerBarShowing());
  world.Step(0.2f);
  EXPECT_FALSE(GameManager::PlayerProtected);
  EXPECT_FALSE(Player().yellowProtector->ActiveSelf());
  EXPECT_FALSE(TimerBarShowing());
  EXPECT_TRUE(PauseShowing());
  EXPECT_FLOAT_EQ(Player().boostSpeed, 0);
}

// A level adds two seconds, so level 2 gives 7 + 4 = 11. A head start gives 9 at level 0 and at
// level 3 alike. The names become test name suffixes, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Levels, BoostLength,
                         ::testing::Values(StrongPhase{"level0", 0, false, 7}, StrongPhase{"level2", 2, false, 11},
                                           StrongPhase{"headStartAtLevel0", 0, true, 9},
                                           StrongPhase{"headStartAtLevel3", 3, true, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoostRun, ThePickupStartsTheBoostOnlyDuringARun) {
  world.Prefs().SetInt(keys::FirstTimeLaunch, 2);
  world.Gm().NoSpawnCheck = true;
  world.Begin();
  world.Step(1.0f);
  Take(Spawn().boost);  // in the main menu
  EXPECT_FALSE(Player().boost);
  EXPECT_TRUE(Spawn().boost->ActiveSelf()) << "left where it is";
  // Hidden first so that the next Take is a new touch, not the one already spent in the menu.
  Spawn().boost->SetActive(false);
  ASSERT_TRUE(world.StartRun({.course = Course::Empty, .menu = 0}));
  Take(Spawn().boost);
  EXPECT_TRUE(Player().boost);
  EXPECT_FALSE(Spawn().boost->ActiveSelf());
}

// The nearest column once tilting is over: ±0.75 are the thresholds.
struct Landing {
  float leftAt;
  float column;
};

class BoostLanding : public PowerUpWorld, public ::testing::WithParamInterface<Landing> {};

TEST_P(BoostLanding, LandsInTheNearestColumn) {
  StartRun();
  Player().Boost();
  world.Step(1.0f);
  const Vec3 p = Player().Object().Position();
  Player().Object().SetPosition({GetParam().leftAt, p.y, p.z});
  // Moved together with the object, so the controller's own x agrees with where the character
  // stands.
  Player().xPosition = GetParam().leftAt;
  // One second has gone already, so this stops at 7.2, just past the 7 of a level 0 strong phase,
  // when the column is chosen.
  world.Step(6.2f);
  ASSERT_FALSE(Player().boost);
  EXPECT_FLOAT_EQ(Player().placex, GetParam().column);
  world.Step(1.0f);
  EXPECT_NEAR(Player().Object().Position().x, GetParam().column, 0.01f);
  EXPECT_FLOAT_EQ(Player().Object().LocalRotation(), 0);
}

INSTANTIATE_TEST_SUITE_P(Positions, BoostLanding,
                         ::testing::Values(Landing{0.76f, 1.5f}, Landing{0.74f, 0}, Landing{-0.74f, 0},
                                           Landing{-0.76f, -1.5f}, Landing{1.5f, 1.5f}, Landing{-1.5f, -1.5f},
                                           Landing{0, 0}));

TEST_F(BoostRun, TiltSteersWithinTheWalls) {
  StartRun();
  Player().Boost();
  world.Tilt(0.9f);
  world.Frames(3);
  EXPECT_GT(Player().Object().Position().x, 0.1f);
  EXPECT_LT(Player().Object().LocalRotation(), -3.0f) << "leans into the tilt";
  world.Step(1.0f);
  EXPECT_FLOAT_EQ(Player().Object().Position().x, 1.5f);
  world.Tilt(-0.9f);
  world.Step(1.0f);
  EXPECT_FLOAT_EQ(Player().Object().Position().x, -1.5f);
  // The tilt points away from the left wall, so any steering at all would show as a move off -1.5.
  world.Tilt(0.02f);  // too small to steer
  world.Step(0.5f);
  EXPECT_FLOAT_EQ(Player().Object().Position().x, -1.5f);
}

// The newer boost owns the protection: the older one's timers no longer end it.
TEST_F(BoostRun, ABoostTakenDuringABoostStartsOver) {
  StartRun();
  Player().Boost();
  world.Step(5.0f);
  Player().Boost();
  world.Step(4.0f);  // past where the first one's strong phase ended
  EXPECT_TRUE(Player().boost);
  EXPECT_TRUE(GameManager::PlayerProtected);
  EXPECT_FALSE(PauseShowing());
  // The second boost is 4 seconds old here, and 4 + 6.88 = 10.88 is a tenth past its full length.
  world.Step(3.1f + kWindDown + kGrace);
  EXPECT_FALSE(Player().boost);
  EXPECT_FALSE(GameManager::PlayerProtected);
  EXPECT_TRUE(PauseShowing());
}

TEST_F(BoostRun, ABoostTakenInTheGraceStartsOver) {
  StartRun();
  Player().Boost();
  world.Step(7.0f + kWindDown + 1.0f);
  ASSERT_TRUE(Player().yellowProtector->ActiveSelf());
  Player().Boost();
  EXPECT_TRUE(Player().boost);
  EXPECT_FALSE(Player().yellowProtector->ActiveSelf());
  // The first boost's grace had one second left, so its end has passed by now and must not have
  // taken the protection.
  world.Step(1.5f);
  EXPECT_TRUE(GameManager::PlayerProtected);
  EXPECT_TRUE(Player().boostShield->Object().ActiveSelf());
}

TEST_F(BoostRun, AWallPushLeftOverBeforeTheBoostIsDropped) {
  StartRun();
  Player().toHitTheWall = 1;
  Player().Boost();
  EXPECT_FLOAT_EQ(Player().toHitTheWall, 0);
}

// Leaving a run ends its boost: it would otherwise clear the next run's flags from the menu.
TEST_F(BoostRun, LeavingTheRunEndsTheBoost) {
  StartRun();
  Player().Boost();
  world.Step(1.0f);
  Player().StopPowerUpsForDeath();
  EXPECT_FALSE(Player().boost);
  EXPECT_FALSE(GameManager::PlayerProtected);
  EXPECT_FALSE(Player().boostShield->Object().ActiveSelf());
  EXPECT_EQ(Spawn().coinsPercent, Spawn().saveCoinsPercent);
  // Longer than a whole level 0 boost, so a timer that outlived the stop would have fired and
  // shown itself.
  world.Step(12.0f);
  EXPECT_FALSE(Player().endBoost);
  EXPECT_FALSE(Player().yellowProtector->ActiveSelf());
}

TEST_F(BoostRun, TheTiltHintShowsOnceARun) {
  StartRun();
  Player().Boost();
  EXPECT_TRUE(Gm().phoneTilt->ActiveSelf());
  world.Step(2.6f);
  EXPECT_FALSE(Gm().phoneTilt->ActiveSelf());
  Player().Boost();
  EXPECT_FALSE(Gm().phoneTilt->ActiveSelf());
}

}  // namespace
}  // namespace updraft
