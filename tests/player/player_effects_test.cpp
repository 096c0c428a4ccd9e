/*
 * Checks what happens when the character's animations end, and how the short-lived pieces around
 * it clean up. Some tests call an end handler by hand to put it at an awkward moment; others step
 * the world past the end of an animation or a lifetime. Smoke puffs come from a queue and must
 * return to it, while the debris pieces are a fixed set that is switched on and off. Tests that
 * depend on the lifetime of a puff or piece equip the pool first.
 */
#include "player/player_effects.hpp"

#include <gtest/gtest.h>

#include "game_flow/effect_pools.hpp"
#include "game_flow/game_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/physics/body.hpp"
#include "platform/render/camera.hpp"
#include "player/fall_from_die_effect.hpp"
#include "player/player_controller.hpp"
#include "player/player_world.hpp"
#include "player/smoke.hpp"
#include "scene/player_animations.hpp"
#include "world.hpp"

namespace updraft {
namespace {

// The pooled puffs and debris pieces carry these behaviours; added here where the scene's
// templates do not yet.
void EquipSmoke(GameManager& gm) {
  // The Animator goes on before Smoke, so it is already there when Smoke is added. Puffs that have
  // Smoke are skipped, so nothing is added twice.
  for (SceneObject* puff : gm.effectPools->poolingSmoke->Children()) {
    if (puff->Get<Smoke>()) continue;
    puff->Add<Animator>(animations::SmokePuff());
    puff->Add<Smoke>();
  }
}

void EquipDebris(GameManager& gm) {
  // Works like EquipSmoke, with the Body added ahead of the behaviour that throws the piece.
  for (SceneObject* piece : gm.effectPools->objectsDieThrow) {
    if (piece->Get<FallFromDieEffect>()) continue;
    piece->Add<Body>();
    piece->Add<FallFromDieEffect>();
  }
}

TEST(PlayerEffects, AnEarlierMovesEndDoesNotCutANewerMoveShort) {
  World world;
  ASSERT_TRUE(world.StartRun(kEmptyRun));
  PlayerController& player = world.Player();
  world.Key(Key::Right);
  world.Step(0.2f);
  world.Key(Key::Left);
  // The handler normally restores the climb, but here it comes right after the key press. If it
  // acted, "left" would be cleared before the move had been seen.
  player.playerEffect->FinishMoveLeft();  // an end arriving while the newer move settles
  EXPECT_FALSE(player.AnimBool("up"));
  EXPECT_TRUE(player.AnimBool("left"));
  // Long enough for the move's animation to end by itself.
  world.Step(0.7f);
  EXPECT_TRUE(player.AnimBool("up"));  // the newer move's own end restores the climb
  EXPECT_FALSE(player.AnimBool("left"));
  EXPECT_EQ(player.anim->CurrentState(), "climb");
}

TEST(PlayerEffects, QuickDeathBurstsOnceOnly) {
  World world;
  ASSERT_TRUE(world.StartRun(kEmptyRun));
  GameManager& gm = world.Gm();
  PlayerController& player = world.Player();
  gm.Dead();
  world.Step(0.2f);
  // Read before the tap, since the burst sends the character to x = 5 and the debris must start
  // from where it was.
  const Vec3 at = player.Object().Position();
  // A tap during the death animation skips the rest of it and bursts the character at once.
  TapAt(world, kOpenCourse);
  world.Frames(1);
  ASSERT_TRUE(gm.quickdie);
  EXPECT_FLOAT_EQ(player.Object().Position().x, 5);
  EXPECT_EQ(gm.effectPools->objectsDieThrow[0]->Position(), at);
  world.Step(1.0f);  // the death animation ends meanwhile
  // A second burst would have started from the character's hiding place at x = 5.
  for (SceneObject* piece : gm.effectPools->objectsDieThrow) EXPECT_LT(piece->Position().x, 4);
}

TEST(PlayerEffects, FlyInEndClearsTheParkedFlag) {
  World world;
  ASSERT_TRUE(world.StartRun(kEmptyRun));
  PlayerController& player = world.Player();
  // Set by hand, so the handler is tested without playing the fly-in.
  player.SetAnimBool("reset", true);
  player.playerEffect->FinishFlyToGame();
  EXPECT_FALSE(player.AnimBool("reset"));
}

TEST(PlayerEffects, OnlyAPressThatStaysOnTheCharacterInTheMenuCounts) {
  World world;
  world.Begin();
  world.Step(1.0f);
  PlayerEffects& effects = *world.Player().playerEffect;
  Input& input = world.GetScene().input;
  // Input works in pixels, so the character's world position is projected through the camera. The
  // other point lies 150 pixels to the left, off the character.
  const Vec3 at = world.GetScene().mainCamera->WorldToScreen(world.Player().Object().Position());
  const Vec2 onCharacter{at.x, at.y};
  const Vec2 elsewhere{onCharacter.x - 150, onCharacter.y};
  input.PointerDown(onCharacter);
  // Each event gets its own frame, so that the press, the move and the release are seen as
  // separate steps.
  world.Frames(1);
  EXPECT_TRUE(effects.onBtn);
  input.PointerMove(elsewhere);
  world.Frames(1);
  EXPECT_FALSE(effects.onBtn);  // it left the character before the release
  input.PointerUp(elsewhere);
  world.Frames(1);
  // The second press has the right end but the wrong start: moving onto the character afterwards
  // must not turn it into a press on it.
  input.PointerDown(elsewhere);
  world.Frames(1);
  input.PointerMove(onCharacter);
  world.Frames(1);
  EXPECT_FALSE(effects.onBtn);  // it began elsewhere
  input.PointerUp(onCharacter);
  world.Frames(1);
  EXPECT_FALSE(effects.onBtn);
}

TEST(RevealRing, HidesItselfOnceItHasGrown) {
  World world;
  ASSERT_TRUE(world.StartRun(kEmptyRun));
  Animator& ring = *world.Player().circleWithHole;
  ring.Object().SetActive(true);
  ring.Play("circleWithHoleExpand");
  // The ring is still growing at 0.3 s and must be hidden by 0.65 s, with nothing but its own
  // animation to switch it off.
  world.Step(0.3f);
  EXPECT_TRUE(ring.Object().ActiveSelf());
  world.Step(0.35f);
  EXPECT_FALSE(ring.Object().ActiveSelf());
}

TEST(DeathDebris, FliesOffAndDisappearsAfterThreeSeconds) {
  World world;
  ASSERT_TRUE(world.StartRun(kEmptyRun));
  GameManager& gm = world.Gm();
  // Has to come before Die, so that the pieces thrown already carry the behaviour that moves and
  // hides them.
  EquipDebris(gm);
  const Vec3 at{0, 4, 0};
  world.Player().Die(at);
  world.Step(0.3f);
  int moved = 0;
  for (SceneObject* piece : gm.effectPools->objectsDieThrow) {
    const FallFromDieEffect& fall = *piece->Get<FallFromDieEffect>();
    // The throw is random, so only its limits are checked: up to 3 sideways either way, and 1 to
    // 12 upwards, never down.
    EXPECT_GE(fall.x, -3);
    EXPECT_LE(fall.x, 3);
    EXPECT_GE(fall.y, 1);
    EXPECT_LE(fall.y, 12);
    EXPECT_GE(fall.a, 0.65f);
    EXPECT_LE(fall.size, 1.876f);
    // The random size is used as the scale itself and isn't multiplied by an earlier one, which
    // would make reused pieces drift in size.
    EXPECT_FLOAT_EQ(piece->LocalScale().x, fall.size);
    EXPECT_TRUE(piece->ActiveSelf());
    moved += piece->Position() == at ? 0 : 1;
    if (fall.x > 0) {
      EXPECT_LT(piece->LocalRotation(), 0);  // flying right spins clockwise
    }
  }
  EXPECT_EQ(moved, PlayerController::kDebrisCount);
  // The steps add up to 2.9 s, when all pieces still show, and then to 3.1 s, when all are gone.
  world.Step(2.6f);
  for (SceneObject* piece : gm.effectPools->objectsDieThrow) EXPECT_TRUE(piece->ActiveSelf());
  world.Step(0.2f);
  for (SceneObject* piece : gm.effectPools->objectsDieThrow) EXPECT_FALSE(piece->ActiveSelf());
}

TEST(MoveSmoke, GoesBackToItsPoolAfterASecond) {
  World world;
  ASSERT_TRUE(world.StartRun(kEmptyRun));
  GameManager& gm = world.Gm();
  // Done before the key press, because the puff taken from the queue needs Smoke to find its way
  // back.
  EquipSmoke(gm);
  const std::size_t queued = gm.effectPools->objectsSmoke.Queued();
  world.Key(Key::Right);
  world.Frames(2);
  ASSERT_EQ(gm.effectPools->objectsSmoke.Queued(), queued - 1);
  ASSERT_EQ(gm.effectPools->instance->Get<Animator>()->CurrentState(), "smokeAnim");
  // With the frames before it this comes to about 0.95 s, just short of the second; the next 0.15
  // s goes past it.
  world.Step(0.9f);
  EXPECT_TRUE(gm.effectPools->instance->ActiveSelf());
  world.Step(0.15f);
  EXPECT_FALSE(gm.effectPools->instance->ActiveSelf());
  EXPECT_EQ(gm.effectPools->objectsSmoke.Queued(), queued);
  EXPECT_EQ(gm.effectPools->objectsSmoke.Made(), queued);  // taken and returned, never grown
}

}  // namespace
}  // namespace updraft
