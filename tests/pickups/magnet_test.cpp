#include <gtest/gtest.h>

#include "hazards/hazard_world.hpp"
#include "pickups/coin.hpp"
#include "pickups/coin_magnet_in_player.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/line.hpp"

namespace updraft {
namespace {

// A magnet field on the character, as the magnet power-up shows it.
class CoinMagnetPull : public HazardWorld {
 protected:
  void SetUp() override {
    HazardWorld::SetUp();
    field = &world.GetScene().CreateObject("testField", &Player().Object());
    field->Add<Collider>(ColliderShape::Circle, Vec2{4, 4}, 2.0f);
    field->Add<CoinMagnetInPlayer>();
    field->SetLocalPosition({});
    field->SetActive(false);
  }
  // A coin in reach of the field, pulled from the frame it is noticed.
  Coin& PulledCoin() {
    SceneObject& coin = Lay(Spawn().coinsPool, PlayerAt() + Vec3{1.4f, 1.0f, 0});
    field->SetActive(true);
    Coin& c = *coin.Get<Coin>();
    for (int i = 0; i < 4 && !c.coinMagnet; ++i) world.Frames(1);
    EXPECT_TRUE(c.coinMagnet);
    return c;
  }

  SceneObject* field = nullptr;
};

TEST_F(CoinMagnetPull, PullTightensInSteps) {
  StartRun();
  Coin& coin = PulledCoin();
  // Kept from reaching the character, which would end the pull.
  Player().Object().Get<Collider>()->enabled = false;
  EXPECT_FLOAT_EQ(coin.coinMagnetPower, 0.3f);
  world.Step(0.05f);
  EXPECT_FLOAT_EQ(coin.coinMagnetPower, 0.3f);
  world.Step(0.1f);
  EXPECT_FLOAT_EQ(coin.coinMagnetPower, 0.2f);
  world.Step(0.1f);
  EXPECT_FLOAT_EQ(coin.coinMagnetPower, 0.1f);
  world.Step(0.1f);
  EXPECT_FLOAT_EQ(coin.coinMagnetPower, 0.05f);
}

TEST_F(CoinMagnetPull, ATouchStopsThePullWhereItWas) {
  StartRun();
  Coin& coin = PulledCoin();
  world.Step(0.05f);
  coin.StartMagnet();  // noticed again: the pull starts over
  EXPECT_FLOAT_EQ(coin.coinMagnetPower, 0.3f);
  coin.OnTriggerEnter(*Player().Object().Get<Collider>());
  EXPECT_FALSE(coin.coinMagnet);
  world.Step(0.15f);
  EXPECT_FLOAT_EQ(coin.coinMagnetPower, 0.3f) << "a stopped pull tightens no further";
}

TEST_F(CoinMagnetPull, PullsTheCoinOntoTheCharacterAlongALine) {
  StartRun();
  Coin& coin = PulledCoin();
  const Line& line = *coin.Object().Get<Line>();
  EXPECT_TRUE(line.enabled);
  const auto gap = [&] { return (coin.Object().Position() - PlayerAt()).XY().Length(); };
  const float before = gap();
  world.Frames(3);
  EXPECT_LT(gap(), before);
  EXPECT_EQ(line.from, coin.Object().Position());
  EXPECT_EQ(line.to, PlayerAt());
  // Pulled all the way in, it is touched: collected, and the line goes.
  world.Step(0.5f);
  EXPECT_TRUE(coin.collected || coin.once);
  EXPECT_FALSE(coin.coinMagnet);
  EXPECT_FALSE(line.enabled);
}

TEST_F(CoinMagnetPull, PullStopsWhenTheRunEnds) {
  StartRun();
  Coin& coin = PulledCoin();
  GameManager::playing = false;
  world.Frames(1);
  EXPECT_FALSE(coin.coinMagnet);
  EXPECT_FALSE(coin.Object().Get<Line>()->enabled);
}

TEST_F(CoinMagnetPull, FieldIgnoresAnythingButCoins) {
  StartRun();
  SceneObject& saw = Lay(Spawn().sawsPool, PlayerAt() + Vec3{1.4f, 1.0f, 0});
  field->SetActive(true);
  world.Frames(3);
  EXPECT_FLOAT_EQ(saw.Position().x, PlayerAt().x + 1.4f);
}

}  // namespace
}  // namespace updraft
