/*
 * Drives the character through key presses, tilt and direct calls in a full game world, then
 * checks its column, position, animation flags and the run's state. A sideways key changes the
 * target column placex at once, while the position eases there over later frames. At an outer
 * column the same key sets toHitTheWall instead, which leads to a bump, a two-second warning and,
 * on a second bump in that time, death. Preferences are written before StartRun, so that the run
 * starts with them. GameManager's playing and protection flags are static, so they are reached
 * through the class and not through a world's manager.
 */
#include "player/player_controller.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game_flow/effect_pools.hpp"
#include "game_flow/game_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/render/sprite.hpp"
#include "player/player_world.hpp"
#include "world.hpp"

namespace updraft {
namespace {

// One row of key presses from a starting column. The columns are -1.5, 0 and 1.5; toHitTheWall is
// 1 for a push to the right, -1 to the left and 0 for none.
struct MoveCase {
  const char* name;
  float from;
  std::vector<Key> keys;
  float placex;
  float toHitTheWall;
};

class ColumnMoves : public testing::TestWithParam<MoveCase> {};

TEST_P(ColumnMoves, GoOneColumnAtATime) {
  const MoveCase& c = GetParam();
  World world;
  ASSERT_TRUE(world.StartRun(kEmptyRun));
  PlayerController& player = world.Player();
  StandIn(player, c.from);
  // The keys follow each other with no time to ease between them, so the second of two presses
  // must count from the new placex and not from where the character is drawn.
  for (Key key : c.keys) world.Key(key);
  EXPECT_FLOAT_EQ(player.placex, c.placex);
  EXPECT_FLOAT_EQ(player.toHitTheWall, c.toHitTheWall);
}

// A push at the edge leaves placex alone: Right from 1.5 keeps 1.5 and sets toHitTheWall to 1.
// From 0.75, which is no column, both keys do nothing, so the character can't end up between
// columns.
INSTANTIATE_TEST_SUITE_P(Cases, ColumnMoves,
                         testing::Values(MoveCase{"left_then_right_is_middle", -1.5f, {Key::Right}, 0, 0},
                                         MoveCase{"middle_then_right_is_right", 0, {Key::D}, 1.5f, 0},
                                         MoveCase{
                                             "left_twice_right_is_right", -1.5f, {Key::Right, Key::Right}, 1.5f, 0},
                                         MoveCase{"right_then_left_is_middle", 1.5f, {Key::Left}, 0, 0},
                                         MoveCase{"middle_then_left_is_left", 0, {Key::A}, -1.5f, 0},
                                         MoveCase{"right_then_right_pushes_the_wall", 1.5f, {Key::Right}, 1.5f, 1},
                                         MoveCase{"left_then_left_pushes_the_wall", -1.5f, {Key::Left}, -1.5f, -1},
                                         MoveCase{"off_column_is_ignored", 0.75f, {Key::Right, Key::Left}, 0.75f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerController, EasesToItsColumnWhileClimbingAtTheRunSpeed) {
  World world;
  ASSERT_TRUE(world.StartRun(kEmptyRun));
  PlayerController& player = world.Player();
  const float y0 = player.Object().Position().y;
  world.Key(Key::Right);
  world.Step(0.5f);
  EXPECT_NEAR(player.Object().Position().x, 1.5f, 1e-3f);
  const float climbed = player.Object().Position().y - y0;
  // The key press takes a frame of its own, and the character climbs during it too, so the time is
  // 0.5 + 1/60 s, about 0.517 s.
  EXPECT_NEAR(climbed, world.Gm().currentSpeed * (0.5f + 1.0f / 60), 0.02f);
  EXPECT_FLOAT_EQ(player.currentY, player.Object().Position().y);
}

TEST(PlayerController, MoveLeavesSmokeBelowTheCharacter) {
  World world;
  ASSERT_TRUE(world.StartRun(kEmptyRun));
  GameManager& gm = world.Gm();
  // Cleared first, so that a puff found afterwards must come from this move.
  gm.effectPools->instance = nullptr;
  world.Key(Key::Left);
  world.Frames(2);
  ASSERT_NE(gm.effectPools->instance, nullptr);
  EXPECT_TRUE(gm.effectPools->instance->ActiveSelf());
  const Vec3 p = world.Player().Object().Position();
  // The puff belongs half a unit below the character. The 0.2 margin leaves room for the climb
  // between placing the puff and reading the position.
  EXPECT_NEAR(gm.effectPools->instance->Position().y, p.y - 0.5f, 0.2f);
}

TEST(PlayerController, UpKeyAttacksWithoutMoving) {
  World world;
  ASSERT_TRUE(world.StartRun(kEmptyRun));
  PlayerController& player = world.Player();
  world.Key(Key::W);
  EXPECT_FLOAT_EQ(player.placex, 0);
  EXPECT_TRUE(player.AnimBool("upAttack"));
  EXPECT_FALSE(player.AnimBool("up"));
  EXPECT_EQ(player.anim->CurrentState(), "breakUpAnim");
  // The attack has to be over within 0.7 s; its end swaps the two flags back.
  world.Step(0.7f);
  EXPECT_TRUE(player.AnimBool("up"));  // the attack's end restores the climb
  EXPECT_FALSE(player.AnimBool("upAttack"));
}

TEST(PlayerController, ProtectedCharacterIgnoresAWallPushCompletely) {
  World world;
  ASSERT_TRUE(world.StartRun(kEmptyRun));
  GameManager& gm = world.Gm();
  PlayerController& player = world.Player();
  StandIn(player, 1.5f);
  // Without protection the same key in the same column would set toHitTheWall to 1, as the table
  // above shows.
  GameManager::PlayerProtected = true;
  gm.effectPools->instance = nullptr;
  world.Key(Key::Right);
  world.Frames(3);
  EXPECT_FLOAT_EQ(player.toHitTheWall, 0);
  EXPECT_EQ(gm.effectPools->instance, nullptr);  // no smoke
  EXPECT_NE(player.anim->CurrentState(), "moveRightAnim");
}

TEST(PlayerController, OnlyTheSelectedCharacterMoves) {
  World world;
  // The second character has to be both owned and selected before the run starts, which makes
  // players[1] the one that plays.
  world.Prefs().SetInt("OwnCharacterUnicorn", 1);
  world.Prefs().SetInt("SelectedPlayer", 1);
  ASSERT_TRUE(world.StartRun(kEmptyRun));
  GameManager& gm = world.Gm();
  PlayerController& other = *gm.players[0];
  other.Object().SetActive(true);  // even awake and in the scene, it is not the one playing
  // One frame lets the newly woken character settle before its position is taken. The later
  // comparison is exact in all axes, so even a climb would fail it.
  world.Frames(1);
  const Vec3 before = other.Object().Position();
  world.Key(Key::Right);
  world.Step(0.3f);
  EXPECT_FLOAT_EQ(gm.players[1]->placex, 1.5f);
  EXPECT_FLOAT_EQ(other.placex, 0);
  EXPECT_EQ(other.Object().Position(), before);
}

// --- walls -------------------------------------------------------------------------------------

TEST(PlayerWall, APushIntoTheWallSpringsBackAndWarnsForTwoSeconds) {
  World world;
  ASSERT_TRUE(world.StartRun(kEmptyRun));
  GameManager& gm = world.Gm();
  PlayerController& player = world.Player();
  StandIn(player, 1.5f);
  world.Key(Key::Right);
  world.Step(0.3f);  // the side wall reports the bump
  // The push is used up by the bump. If it stayed set, the character would not settle back at 1.5.
  EXPECT_FLOAT_EQ(player.toHitTheWall, 0);
  EXPECT_NEAR(player.Object().Position().x, 1.5f, 0.05f);
  EXPECT_TRUE(player.WingsShowing());
  EXPECT_FALSE(gm.pauseBtn->ActiveSelf());
  // Adds up to about 1.9 s since the key press, so the warning is still up; the next 0.4 s takes
  // it past two seconds. The pause button is hidden for just as long.
  world.Step(1.6f);
  EXPECT_TRUE(player.WingsShowing());
  world.Step(0.4f);
  EXPECT_FALSE(player.WingsShowing());
  EXPECT_TRUE(gm.pauseBtn->ActiveSelf());
  EXPECT_TRUE(GameManager::playing);
}

TEST(PlayerWall, TwoPushesInsideTheWarningEndTheRun) {
  World world;
  ASSERT_TRUE(world.StartRun(kEmptyRun));
  PlayerController& player = world.Player();
  StandIn(player, -1.5f);
  world.Key(Key::Left);
  world.Step(0.5f);
  ASSERT_TRUE(player.WingsShowing());
  // Comes about half a second after the first push, well inside the two seconds.
  world.Key(Key::Left);
  world.Step(0.3f);
  EXPECT_FALSE(GameManager::playing);
  // One death must be counted once, even though the run keeps stepping after the bump.
  EXPECT_EQ(world.Gm().timesDied, 1);
}

TEST(PlayerWall, SecondBumpInsideTheWarningKills) {
  World world;
  ASSERT_TRUE(world.StartRun(kEmptyRun));
  PlayerController& player = world.Player();
  // Reports a bump directly, without a key press or contact with the side wall, so the timing of
  // the warning is tested alone.
  player.HitWall();
  world.Step(1.0f);
  ASSERT_TRUE(player.WingsShowing());
  player.HitWall();
  world.Frames(3);
  EXPECT_FALSE(GameManager::playing);
  EXPECT_TRUE(player.AnimBool("die1"));
  EXPECT_EQ(world.Gm().timesDied, 1);
  EXPECT_FALSE(player.WingsShowing());  // the death took the warning away
}

TEST(PlayerWall, BumpAfterTheWarningOnlyWarnsAgain) {
  World world;
  ASSERT_TRUE(world.StartRun(kEmptyRun));
  PlayerController& player = world.Player();
  player.HitWall();
  // Just past the two seconds, so the first warning has run out and the next bump counts as a
  // first one again.
  world.Step(2.2f);
  player.HitWall();
  world.Frames(3);
  EXPECT_TRUE(GameManager::playing);
  EXPECT_TRUE(player.WingsShowing());
}

TEST(PlayerWall, BumpWithAShieldUpSpendsTheShieldAndShowsNoWarning) {
  World world;
  world.Prefs().SetInt("Shields", 1);
  ASSERT_TRUE(world.StartRun(kEmptyRun));
  PlayerController& player = world.Player();
  // Space raises the shield from the single one in the store. The assertion after it matters:
  // without a shield up, the bump would start a warning.
  world.Key(Key::Space);
  ASSERT_TRUE(GameManager::PlayerProtectedFromShield);
  player.HitWall();
  world.Frames(5);
  EXPECT_FALSE(GameManager::PlayerProtectedFromShield);
  EXPECT_FALSE(player.WingsShowing());
  EXPECT_TRUE(player.shieldBreak->ActiveSelf());
  EXPECT_TRUE(GameManager::playing);
}

TEST(PlayerWall, WarningEndsEvenWhenPausedMeanwhile) {
  World world;
  ASSERT_TRUE(world.StartRun(kEmptyRun));
  GameManager& gm = world.Gm();
  PlayerController& player = world.Player();
  player.HitWall();
  world.Step(0.5f);
  gm.Pause();
  // The warning's two seconds must run on while the game is paused: 0.5 + 2.0 s is past the end.
  // The pause button stays hidden, because the end of the warning must not bring it back during a
  // pause.
  world.Step(2.0f);
  EXPECT_FALSE(player.WingsShowing());  // left showing, the next bump would kill at once
  EXPECT_FALSE(gm.pauseBtn->ActiveSelf());
}

// --- tilt steering -----------------------------------------------------------------------------

struct TiltCase {
  // One row of steering: start at x = from, hold the tilt for the given seconds, then expect
  // position x and rotation lean. A negative lean goes with steering to the right.
  const char* name;
  float from;
  float tilt;
  float seconds;
  float x;
  float lean;
};

class TiltSteering : public testing::TestWithParam<TiltCase> {};

TEST_P(TiltSteering, StaysInsideTheCourse) {
  const TiltCase& c = GetParam();
  World world;
  ASSERT_TRUE(world.StartRun(kEmptyRun));
  PlayerController& player = world.Player();
  StandIn(player, c.from);
  // Tilt steers during a boost. The flag is set directly, so no power-up has to be collected.
  player.boost = true;
  world.Tilt(c.tilt);
  world.Step(c.seconds);
  EXPECT_NEAR(player.Object().Position().x, c.x, 1e-4f);
  // The drawn rotation eases towards targetRotation, so it gets a margin, while the target itself
  // must match.
  EXPECT_NEAR(player.Object().LocalRotation(), c.lean, 0.05f);
  EXPECT_FLOAT_EQ(player.targetRotation, c.lean);
}

// A tilt of 0.1 moves the character 0.1 * 18 = 1.8 units in a second, from -1.5 to 0.3. At 0.5 for
// two seconds it would go 18 units, so it stops at the edge 1.5 and stands upright again. A tilt
// of 0.03 either way is ignored; the left case starts at 0.4, so that a drift back to the centre
// would show as well.
INSTANTIATE_TEST_SUITE_P(Cases, TiltSteering,
                         testing::Values(TiltCase{"dead_zone_right", 0, 0.03f, 1.0f, 0, 0},
                                         TiltCase{"dead_zone_left", 0.4f, -0.03f, 1.0f, 0.4f, 0},
                                         TiltCase{"right_stops_at_the_edge", 0, 0.5f, 2.0f, 1.5f, 0},
                                         TiltCase{"left_stops_at_the_edge", 0, -0.5f, 2.0f, -1.5f, 0},
                                         TiltCase{"small_tilt_steers_and_leans", -1.5f, 0.1f, 1.0f,
                                                  -1.5f + 0.1f * 18 * 1.0f, -4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TiltSteering, KeysDoNotChangeColumnDuringABoost) {
  World world;
  ASSERT_TRUE(world.StartRun(kEmptyRun));
  PlayerController& player = world.Player();
  player.boost = true;
  world.Key(Key::Right);
  world.Key(Key::Left);
  EXPECT_FLOAT_EQ(player.placex, 0);
  world.Step(1.0f);
  EXPECT_GT(player.boostSpeed, 0.9f * world.Gm().speedToBoost);  // the boost speed came up
}

// --- death, fly-in, parking --------------------------------------------------------------------

TEST(PlayerDeath, ScattersTwentyPiecesMostlyInTheFirstColour) {
  // Repeats the death 60 times to measure a random share. With twenty pieces each, that is 1200
  // samples; at a share of 0.6 the standard deviation is about 0.014, so the 0.05 margin is
  // roughly three and a half of them.
  World world;
  ASSERT_TRUE(world.StartRun(kEmptyRun));
  GameManager& gm = world.Gm();
  PlayerController& player = world.Player();
  int first = 0;
  int total = 0;
  const Vec3 at{0.5f, 3, 0};
  for (int death = 0; death < 60; ++death) {
    player.Die(at);
    for (SceneObject* piece : gm.effectPools->objectsDieThrow) {
      ASSERT_NE(piece, nullptr);
      EXPECT_TRUE(piece->ActiveSelf());
      // No frame runs between Die and this check, so the pieces still lie exactly on the spot they
      // were given.
      EXPECT_EQ(piece->Position(), at);
      const Color c = piece->Get<Sprite>()->color;
      // Red, green and blue alone decide the match; a piece may differ in alpha.
      const bool isFirst = c.r == player.color1.r && c.g == player.color1.g && c.b == player.color1.b;
      const bool isSecond = c.r == player.color2.r && c.g == player.color2.g && c.b == player.color2.b;
      EXPECT_TRUE(isFirst || isSecond);
      first += isFirst ? 1 : 0;
      ++total;
    }
  }
  EXPECT_EQ(total, 60 * PlayerController::kDebrisCount);
  EXPECT_NEAR(static_cast<float>(first) / static_cast<float>(total), 0.6f, 0.05f);
}

TEST(PlayerDeath, DeathAnimationBurstsTheCharacterOutOfView) {
  World world;
  ASSERT_TRUE(world.StartRun(kEmptyRun));
  GameManager& gm = world.Gm();
  PlayerController& player = world.Player();
  gm.Dead();
  // Taken right after the death. The height must still be the same at the end, so the character
  // may not go on climbing while the animation plays.
  const Vec3 at = player.Object().Position();
  world.Step(1.2f);
  EXPECT_FALSE(player.AnimBool("die1"));
  // The burst moves the character aside to x = 5, and the debris takes its place on screen.
  EXPECT_FLOAT_EQ(player.Object().Position().x, 5);
  EXPECT_FLOAT_EQ(player.Object().Position().y, at.y);
  EXPECT_TRUE(gm.effectPools->objectsDieThrow[0]->ActiveSelf());
}

TEST(PlayerReset, ParksInTheMenuSpotAfterSixTenths) {
  World world;
  ASSERT_TRUE(world.StartRun(kEmptyRun));
  PlayerController& player = world.Player();
  StandIn(player, 1.5f);
  player.toHitTheWall = 1;
  GameManager::playing = false;
  // Cleared, so that finding it set at the end proves the delayed part of the reset ran.
  player.SetAnimBool("reset", false);
  player.ResetPlayer();
  // The column and the wall push are cleared at once; only the move to the parking spot waits.
  EXPECT_FLOAT_EQ(player.placex, 0);
  EXPECT_FLOAT_EQ(player.toHitTheWall, 0);
  // At 0.55 s the character hasn't moved, though placex is already 0, and at 0.65 s it is parked.
  // That puts the delay at six tenths.
  world.Step(0.55f);
  EXPECT_FLOAT_EQ(player.Object().Position().x, 1.5f);
  world.Step(0.1f);
  EXPECT_EQ(player.Object().Position(), (Vec3{0, PlayerController::kParkedY, 0}));
  EXPECT_TRUE(player.AnimBool("reset"));
}

TEST(PlayerReset, LeavesACharacterAlreadyParked) {
  World world;
  ASSERT_TRUE(world.StartRun(kEmptyRun));
  PlayerController& player = world.Player();
  GameManager::playing = false;
  // The height alone marks the character as parked. The odd x of 1.5 is there to show whether the
  // reset touches it, and 0.7 s is longer than the reset's delay.
  player.Object().SetPosition({1.5f, PlayerController::kParkedY, 0});
  player.SetAnimBool("reset", false);
  player.ResetPlayer();
  world.Step(0.7f);
  EXPECT_FLOAT_EQ(player.Object().Position().x, 1.5f);
  EXPECT_FALSE(player.AnimBool("reset"));
}

TEST(PlayerReset, RestartFliesTheCharacterIn) {
  World world;
  ASSERT_TRUE(world.StartRun(kEmptyRun));
  PlayerController& player = world.Player();
  player.StartGameBeforePlayerCame();
  // Unlike ResetPlayer, this parks the character at once, because the fly-in starts from there.
  EXPECT_EQ(player.Object().Position(), (Vec3{0, PlayerController::kParkedY, 0}));
  EXPECT_TRUE(player.AnimBool("reset"));
  EXPECT_EQ(player.anim->CurrentState(), "flyToGameAnim");
  // The end of the fly-in clears the flag and hands over to the climb.
  world.Step(0.7f);
  EXPECT_FALSE(player.AnimBool("reset"));
  EXPECT_EQ(player.anim->CurrentState(), "climb");
}

TEST(PlayerShop, GlidesDownWhileAShopPageIsOpen) {
  World world;
  world.Begin();
  world.Step(1.0f);
  PlayerController& player = world.Player();
  // The menu is showing here and no run is under way, so the shop flag is what moves the
  // character.
  player.openShop = true;
  world.Step(3.0f);
  EXPECT_NEAR(player.Object().Position().y, PlayerController::kShopY, 1e-3f);
  EXPECT_FLOAT_EQ(player.Object().Position().x, 0);
}

TEST(PlayerTeleport, CarriesTheCharacterToTheGateThenClimbsOn) {
  // A gate can lie above or below the character, so both directions are tried, each in a fresh
  // world. The dy printed with a failure tells which one broke.
  for (const float dy : {3.0f, -3.0f}) {
    World world;
    ASSERT_TRUE(world.StartRun(kEmptyRun));
    PlayerController& player = world.Player();
    const Vec3 p = player.Object().Position();
    world.Gm().TeleportPlayer({1.5f, p.y + dy, 0});
    world.Step(1.0f);
    EXPECT_FALSE(player.isTeleporting) << dy;
    EXPECT_FLOAT_EQ(player.Object().Position().z, 0) << dy;
    EXPECT_FLOAT_EQ(player.placex, 1.5f) << dy;
    // The gate's height plus two more units: reaching the gate isn't enough, the climb has to
    // resume within the same second.
    EXPECT_GT(player.Object().Position().y, p.y + dy + 2) << dy;  // climbing again
  }
}

}  // namespace
}  // namespace updraft
