/*
 * Checks the shower of coins or gems that BuyEffectAt throws from a spot on the shop page. The
 * shower is a timed sequence of twenty bursts, each taking three particles from a pool, and a
 * particle goes back after three seconds of flight. It runs only while a menu that gives something
 * is shown, so most tests open the coins page first. Particles in flight are found as the active
 * children of the pooling object.
 */
#include "shops/buy_something_pooling.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game_flow/game_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/render/sprite.hpp"
#include "scene/scene_values.hpp"
#include "shops/fall_from_buy_effect.hpp"
#include "shops/shop_world.hpp"

namespace updraft {
namespace {

BuySomethingPooling& Shower(World& world) { return *world.Object("BuySomethingPooling")->Get<BuySomethingPooling>(); }

std::vector<SceneObject*> Flying(World& world) {
  std::vector<SceneObject*> flying;
  for (SceneObject* p : Shower(world).Object().Children())
    if (p->ActiveSelf()) flying.push_back(p);
  return flying;
}

SceneObject& PackPicture(World& world) { return *world.Object("pack45000")->FindChild("picture"); }

TEST(BuySomethingPooling, AShowerIsTwentyBurstsOfThreeFromThePool) {
  World world;
  ASSERT_TRUE(OpenCoinsPage(world));
  BuySomethingPooling& shower = Shower(world);
  ASSERT_EQ(shower.particlePool.Made(), 60u);
  shower.BuyEffectAt(&PackPicture(world), false);
  // Long enough for the first burst and too short for the second, so exactly three particles are
  // out.
  world.Step(0.13f);
  EXPECT_EQ(shower.count, 1);
  EXPECT_EQ(Flying(world).size(), 3u);
  // Only 0.13 + 2.7 = 2.83 s have passed, less than the three seconds a particle flies, so none
  // has come back yet. All 20 * 3 = 60 are out at once, which is why the pool must start with
  // sixty.
  world.Step(2.7f);  // waits end on whole frames: a burst every 8 frames
  EXPECT_EQ(shower.count, 0) << "the twentieth burst ends the shower";
  EXPECT_EQ(Flying(world).size(), 60u);
  EXPECT_EQ(shower.particlePool.Made(), 60u) << "sixty at start are enough for one shower";
  world.Step(3.0f);
  EXPECT_TRUE(Flying(world).empty()) << "every particle goes back after three seconds";
  EXPECT_EQ(shower.particlePool.Queued(), 60u);
}

TEST(BuySomethingPooling, ClosingTheCoinsPageEndsTheShowerAtTheNextBurst) {
  World world;
  ASSERT_TRUE(OpenCoinsPage(world));
  BuySomethingPooling& shower = Shower(world);
  shower.BuyEffectAt(&PackPicture(world), false);
  world.Step(0.5f);
  world.Gm().coinsShop->SetActive(false);
  world.Step(0.3f);
  EXPECT_EQ(shower.count, 0);
  EXPECT_FALSE(shower.IsSequenceRunning("ShootCoins"));
  // Fifteen is five bursts of three, a loose upper bound for what half a second can launch and far
  // below the sixty of a full shower.
  EXPECT_LE(Flying(world).size(), 15u);
}

TEST(BuySomethingPooling, WithNoGivingMenuShownNothingFalls) {
  World world;
  world.Step(1.0f);
  BuySomethingPooling& shower = Shower(world);
  // The spot itself is a real object, so the lack of an open menu is what stops the shower.
  shower.BuyEffectAt(world.Gm().buyMoreCoinsBtn, false);
  world.Step(0.5f);
  EXPECT_EQ(shower.count, 0);
  EXPECT_TRUE(Flying(world).empty());
}

struct Look {
  const char* name;
  bool gem;
  const char* picture;
  bool spins;
};

class ShowerLook : public testing::TestWithParam<Look> {};

TEST_P(ShowerLook, GemsFallStillAndCoinsSpin) {
  const Look& c = GetParam();
  World world;
  ASSERT_TRUE(OpenCoinsPage(world));
  Shower(world).BuyEffectAt(&PackPicture(world), c.gem);
  world.Step(0.3f);
  const std::vector<SceneObject*> flying = Flying(world);
  ASSERT_FALSE(flying.empty());
  for (SceneObject* p : flying) {
    EXPECT_EQ(p->Get<Sprite>()->picture, c.picture);
    EXPECT_EQ(p->Get<Animator>()->enabled, c.spins);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShowerLook,
                         testing::Values(Look{"coins", false, "coin_icon", true}, Look{"gems", true, "gem", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BuySomethingPooling, AParticleIsThrownUpFromTheSpot) {
  World world;
  ASSERT_TRUE(OpenCoinsPage(world));
  SceneObject& spot = PackPicture(world);
  Shower(world).BuyEffectAt(&spot, false);
  world.Step(0.13f);
  // The check comes right after the burst, while even the strongest sideways push of 3 has moved
  // the particle by less than 0.2 from the spot.
  SceneObject& first = *Shower(world).instance;
  const FallFromBuyEffect& effect = *first.Get<FallFromBuyEffect>();
  EXPECT_GE(effect.x, -3.0f);
  EXPECT_LE(effect.x, 3.0f);
  EXPECT_GE(effect.y, 1.0f);
  EXPECT_LE(effect.y, 12.0f);
  EXPECT_NEAR(first.Position().x, spot.Position().x, 0.2f);
}

TEST(BuySomethingPooling, AParticleFliesWithThePushItDrew) {
  World world;
  ASSERT_TRUE(OpenCoinsPage(world));
  Shower(world).BuyEffectAt(&PackPicture(world), false);
  world.Step(0.13f);
  SceneObject& piece = *Shower(world).instance;
  const FallFromBuyEffect& effect = *piece.Get<FallFromBuyEffect>();
  const Vec3 from = PackPicture(world).Position();
  world.Step(0.5f);
  ExpectFlying(*effect.myRigid, effect.x, effect.y, values::buyShowerGravityScale, 0.5f);
  // The sideways speed stays as drawn, so half a second covers half the push: a draw of 2 lands 1
  // unit to the right, with a tolerance of 2 * 0.05 + 0.01 = 0.11.
  EXPECT_NEAR(piece.Position().x, from.x + effect.x * 0.5f, std::abs(effect.x) * 0.05f + 0.01f);
}

}  // namespace
}  // namespace updraft
