/*
 * Checks that a Sun moves to its target's position as frames run and switches the "come" flag of
 * the animator on its own object. SunWorld builds the glow and the target in a begun world; the
 * tests then call BringSun and StopFading by hand and step frames between.
 */
#include "shops/sun.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/animator.hpp"
#include "world.hpp"

namespace updraft {
namespace {

std::shared_ptr<const AnimController> Glow() {
  auto c = std::make_shared<AnimController>();
  c->name = "glow";
  c->parameters = {"come"};
  c->states = {AnimState{.name = "idle", .length = 1, .loop = true}};
  c->defaultState = "idle";
  return c;
}

struct SunWorld {
  SunWorld() {
    world.Begin();
    glow.Add<Animator>(Glow());
    target.SetPosition({1.5f, 2.0f, 0});
    glow.SetPosition({-1, -1, 0});
  }
  World world;
  // Default member initialisers run in declaration order, before the constructor body: world has
  // to come first and sun after glow. The Animator therefore joins the object later than the Sun
  // does.
  SceneObject& glow = world.GetScene().CreateObject("glow");
  SceneObject& target = world.GetScene().CreateObject("claw");
  Sun& sun = glow.Add<Sun>();
};

TEST(Sun, FollowsItsTargetAndComesInOnItsOwnAnimator) {
  SunWorld w;
  w.sun.BringSun(&w.target);
  w.world.Frames(1);
  EXPECT_TRUE(w.glow.Get<Animator>()->GetBool("come"));
  EXPECT_EQ(w.sun.anim, w.glow.Get<Animator>());
  w.target.SetPosition({-0.5f, 3.0f, 0});
  w.world.Frames(1);
  EXPECT_FLOAT_EQ(w.glow.Position().x, -0.5f);
  EXPECT_FLOAT_EQ(w.glow.Position().y, 3.0f);
  w.sun.StopFading();
  EXPECT_FALSE(w.glow.Get<Animator>()->GetBool("come"));
}

TEST(Sun, WithoutATargetItStaysWhereItIs) {
  SunWorld w;
  w.world.Frames(3);
  EXPECT_FLOAT_EQ(w.glow.Position().x, -1.0f);
  EXPECT_FLOAT_EQ(w.glow.Position().y, -1.0f);
  w.sun.StopFading();  // before any bring: nothing to fade
  EXPECT_FALSE(w.glow.Get<Animator>()->GetBool("come"));
}

}  // namespace
}  // namespace updraft
