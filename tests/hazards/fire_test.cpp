/*
 * Checks how a broken fire slides off and shrinks, and that a reused one shows no trace of it.
 * Fires are laid from the spawn system's pool and broken directly, without starting a run.
 */
#include "hazards/fire.hpp"

#include <gtest/gtest.h>

#include "hazards/hazard_world.hpp"

namespace updraft {
namespace {

struct SlideCase {
  const char* name;
  float x;
  // Where the slide ends. The side follows the sign of x, and zero counts as right.
  float towards;
};

class FireSlide : public HazardWorld, public testing::WithParamInterface<SlideCase> {};

// A broken fire slides out on its own side and shrinks, whether or not a run is in progress.
TEST_P(FireSlide, SlidesOutOnItsSideAndShrinks) {
  const SlideCase& c = GetParam();
  SceneObject& fire = Lay(Spawn().firesPool, {c.x, 2, 0});
  fire.Get<Fire>()->BreakIt();
  world.Step(2.0f);
  EXPECT_NEAR(fire.Position().x, c.towards, 0.05f);
  EXPECT_NEAR(fire.LocalScale().x, Fire::kShrinkTo, 0.01f);
  EXPECT_FLOAT_EQ(fire.LocalScale().y, fire.LocalScale().x);
}

INSTANTIATE_TEST_SUITE_P(Sides, FireSlide,
                         testing::Values(SlideCase{"Right", 2.13f, 5}, SlideCase{"Left", -2.13f, -5},
                                         SlideCase{"MiddleGoesRight", 0, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

class FireReuse : public HazardWorld {};

TEST_F(FireReuse, WholeFireStaysPut) {
  SceneObject& fire = Lay(Spawn().firesPool, {2.13f, 2, 0});
  world.Step(0.5f);
  EXPECT_FLOAT_EQ(fire.Position().x, 2.13f);
  EXPECT_FLOAT_EQ(fire.LocalScale().x, 1);
}

TEST_F(FireReuse, FireTakenAgainIsWhole) {
  SceneObject& fire = Lay(Spawn().firesPool, {2.13f, 2, 0});
  Fire& behaviour = *fire.Get<Fire>();
  behaviour.BreakIt();
  // Long enough to leave the fire partly moved and shrunk when it is put back, which is the state
  // that laying it again has to undo.
  world.Step(0.3f);
  behaviour.MoveBackToPool();
  EXPECT_TRUE(Spawn().firesPool.Contains(fire));

  LayAgain(Spawn().firesPool, fire, {-2.13f, 3, 0});
  EXPECT_FALSE(behaviour.breakIt);
  EXPECT_EQ(fire.LocalScale(), (Vec3{1, 1, 1}));
  // A slide still running from the first use would move the fire during this time.
  world.Step(0.5f);
  EXPECT_FLOAT_EQ(fire.Position().x, -2.13f);
  EXPECT_FLOAT_EQ(fire.LocalScale().x, 1);
}

}  // namespace
}  // namespace updraft
