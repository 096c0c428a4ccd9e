/*
 * Checks what becomes of things that leave the screen and of hazards that a clearing object
 * breaks. A test lays objects in view, steps the world so that the border meets them, then raises
 * the view and looks at where they ended up. Pooled objects go back to their pool, the scene's
 * single pickups are hidden, and anything else is left alone. The step before the climb matters,
 * because an object has to be inside the border before it can leave it.
 */
#include <gtest/gtest.h>

#include <string>

#include "game_flow/gameplay_menu_manager.hpp"
#include "hazards/border_manager.hpp"
#include "hazards/destroy_on_collide.hpp"
#include "hazards/fire.hpp"
#include "hazards/hazard_world.hpp"
#include "hazards/laser.hpp"
#include "hazards/moving_saw.hpp"
#include "hazards/moving_saw_side.hpp"
#include "hazards/spikes.hpp"
#include "platform/core/object_pool.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"

namespace updraft {
namespace {

// Far enough for anything laid at the start height to fall out of the view below.
constexpr float kClimb = 15;

class CourseBorder : public HazardWorld {
 protected:
  // Builds a bare clearing object from a collider and DestroyOnCollide. It has no animation to
  // hide it, so a test that needs it gone has to switch it off.
  SceneObject& MakeClearing(Vec3 at) {
    SceneObject& ring = world.GetScene().CreateObject("clearing");
    ring.Add<Collider>(ColliderShape::Circle, Vec2{2, 2}, 1.0f);
    ring.Add<DestroyOnCollide>();
    ring.SetPosition(at);
    return ring;
  }
  float CameraY() { return world.GetScene().mainCamera->Object().Position().y; }
};

TEST_F(CourseBorder, StaysLevelWithTheCamera) {
  RaiseView(4.5f);
  world.Frames(2);
  EXPECT_FLOAT_EQ(world.Object("border")->Position().y, CameraY());
}

struct ClearedCase {
  const char* name;
  // A pointer to member, since the table is built before any world exists. The test applies it to
  // its own spawn system.
  CoursePool SpawnSystem::*pool;
  bool backAtBreakEnd;  // a static saw goes back at the end of its break animation
  // Reads the flag from the component of that kind, which for the moving saws sits on a child of
  // the pooled object.
  bool (*broken)(SceneObject&);
};

// WithParamInterface adds the parameter alone, because the fixture already brings the test base
// class.
class ClearedHazard : public CourseBorder, public testing::WithParamInterface<ClearedCase> {};

// A hazard broken by a clearing object stays out until it leaves the screen.
TEST_P(ClearedHazard, GoesBackOnlyWhenItLeavesTheScreen) {
  const ClearedCase& c = GetParam();
  CoursePool& pool = Spawn().*c.pool;
  SceneObject& hazard = Lay(pool, {1.5f, 2, 0});
  SceneObject& ring = MakeClearing({1.5f, 2, 0});
  world.Step(0.1f);
  // The ring has done its work. Switched off, it can play no part in what happens later.
  ring.SetActive(false);
  EXPECT_TRUE(c.broken(hazard));
  world.Step(0.5f);
  // By now the static saw's break animation is over and it is back in its pool, while the other
  // kinds are broken but still laid out.
  EXPECT_EQ(InPlay(pool, hazard), !c.backAtBreakEnd);
  RaiseView(kClimb);
  world.Step(0.1f);
  EXPECT_TRUE(pool.Contains(hazard));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ClearedHazard,
    testing::Values(
        ClearedCase{"Saw", &SpawnSystem::sawsPool, true, [](SceneObject& o) { return o.Get<Spikes>()->breakIt; }},
        ClearedCase{"MovingSaw", &SpawnSystem::movingSawsPool, false,
                    [](SceneObject& o) { return o.GetInChildren<MovingSaw>()->breakIt; }},
        ClearedCase{"MovingSawSide", &SpawnSystem::movingSawSidesPool, false,
                    [](SceneObject& o) { return o.GetInChildren<MovingSawSide>()->breakIt; }},
        ClearedCase{"Fire", &SpawnSystem::firesPool, false, [](SceneObject& o) { return o.Get<Fire>()->breakIt; }},
        ClearedCase{"Laser", &SpawnSystem::laserRotatedPool, false,
                    [](SceneObject& o) { return o.Get<Laser>()->breakIt; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CourseBorder, BrokenSawLeavesSmokeWhereItWas) {
  SceneObject& saw = Lay(Spawn().sawsPool, {0.75f, 1, 0});
  saw.Get<Spikes>()->BreakIt();
  world.Step(0.5f);
  // The saw has to be back first. The smoke is then checked against the place where it was laid.
  ASSERT_TRUE(Spawn().sawsPool.Contains(saw));
  ASSERT_NE(Gm().effectPools->instanceEnd, nullptr);
  EXPECT_EQ(Gm().effectPools->instanceEnd->Position().XY(), (Vec2{0.75f, 1}));
}

TEST_F(CourseBorder, PickupsLeavingTheScreenAreHidden) {
  SpawnSystem& spawn = Spawn();
  float x = -1.5f;
  // These four are single objects of the spawn system, so being hidden is what counts as gone.
  // They stand a unit apart, from -1.5 to 1.5.
  for (SceneObject* pickup : {spawn.boost, spawn.coinBomb, spawn.magnet, spawn.portalPurple}) {
    pickup->SetActive(true);
    pickup->SetPosition({x, 3, 0});
    x += 1;
  }
  world.Step(0.1f);
  RaiseView(kClimb);
  world.Step(0.1f);
  for (SceneObject* pickup : {spawn.boost, spawn.coinBomb, spawn.magnet, spawn.portalPurple})
    EXPECT_FALSE(pickup->ActiveSelf()) << pickup->Name();
}

TEST_F(CourseBorder, CoinLeavingTheScreenGoesBackUncounted) {
  SceneObject& coin = Lay(Spawn().coinsPool, {1.5f, 2, 0});
  world.Step(0.1f);
  RaiseView(kClimb);
  world.Step(0.1f);
  EXPECT_TRUE(Spawn().coinsPool.Contains(coin));
  // Going back to the pool must not pass for a pick-up.
  EXPECT_EQ(world.GetScene().Find<GameplayMenuManager>()->currentCoins, 0);
}

// An object that was put back and laid again far ahead before its leave was noticed is in play.
TEST_F(CourseBorder, ObjectLeavingAboveTheViewStaysInPlay) {
  SceneObject& saw = Lay(Spawn().sawsPool, {0, 2, 0});
  world.Step(0.1f);
  // Jumps from inside the view to far above it, so the border sees it leave although it is still
  // ahead of the character.
  saw.SetPosition({0, 40, 0});
  world.Step(0.1f);
  EXPECT_TRUE(InPlay(Spawn().sawsPool, saw));
}

// A pool the border has never heard of (the shops and rewards bring their own): its objects go
// back all the same.
TEST_F(CourseBorder, AnyPooledObjectLeavingTheScreenGoesBack) {
  Scene& scene = world.GetScene();
  SceneObject& holder = scene.CreateObject("prizes");
  // The pool makes its objects with this function and keeps them under the holder. The tag is one
  // that has no meaning to the border, so the way back has to come from the pool.
  ObjectPool prizes(
      scene,
      [](Scene& s, SceneObject* parent) -> SceneObject& {
        SceneObject& o = s.CreateObject("prize", parent);
        o.tag = "prize";
        o.Add<Collider>(ColliderShape::Circle, Vec2{1, 1}, 0.3f);
        return o;
      },
      &holder);
  SceneObject& prize = prizes.Take();
  prize.SetActive(true);
  prize.SetPosition({0, 2, 0});
  world.Step(0.1f);
  RaiseView(kClimb);
  world.Step(0.1f);
  EXPECT_TRUE(prizes.Contains(prize));
}

// Same tag and collider as the pooled prize above, but made straight in the scene. With no pool to
// return to, it must stay active.
TEST_F(CourseBorder, OtherTagsAreIgnored) {
  SceneObject& other = world.GetScene().CreateObject("prize");
  other.tag = "prize";
  other.Add<Collider>(ColliderShape::Circle, Vec2{1, 1}, 0.3f);
  other.SetPosition({0, 2, 0});
  world.Step(0.1f);
  RaiseView(kClimb);
  world.Step(0.1f);
  EXPECT_TRUE(other.ActiveSelf());
}

TEST_F(CourseBorder, ClearingRingHidesAtTheEndOfItsAnimation) {
  SceneObject& ring = MakeClearing({0, 0, 0});
  // Sends the event by hand in place of playing the animation. The result tells that the component
  // knows the event's name.
  EXPECT_TRUE(ring.Get<DestroyOnCollide>()->OnAnimationEvent("HideWhenFinishAnim"));
  EXPECT_FALSE(ring.ActiveSelf());
}

// The coin lies at the ring's centre and the boost half a unit away, so both are well within its
// reach.
TEST_F(CourseBorder, ClearingObjectLeavesCoinsAndPickupsAlone) {
  SceneObject& coin = Lay(Spawn().coinsPool, {0, 2, 0});
  Spawn().boost->SetActive(true);
  Spawn().boost->SetPosition({0.5f, 2, 0});
  MakeClearing({0, 2, 0});
  world.Step(0.1f);
  EXPECT_TRUE(InPlay(Spawn().coinsPool, coin));
  EXPECT_TRUE(Spawn().boost->ActiveSelf());
}

}  // namespace
}  // namespace updraft
