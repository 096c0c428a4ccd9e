// One death is counted and banked once, however many times the kill reaches a character that
// is already down: the kill key during the death animation, as the kill test's sessions press it.
#include <gtest/gtest.h>

#include "game_flow/game_manager.hpp"
#include "game_flow/gameplay_menu_manager.hpp"
#include "platform/services/pref_store.hpp"
#include "world.hpp"

namespace updraft {
namespace {

constexpr int kRunCoins = 30;

class DevelopmentKeys {
 public:
  DevelopmentKeys() { GameManager::developmentKeys = true; }
  ~DevelopmentKeys() { GameManager::developmentKeys = false; }
  DevelopmentKeys(const DevelopmentKeys&) = delete;
  DevelopmentKeys& operator=(const DevelopmentKeys&) = delete;
};

class DeathFaults : public testing::Test {
 protected:
  void SetUp() override {
    // Nothing on the course: only the test kills.
    ASSERT_TRUE(world.StartRun({.course = Course::Empty, .settle = 0.5f}));
    for (int i = 0; i < kRunCoins; ++i) world.Key(Key::H);
    ASSERT_EQ(world.Gm().gameplayMenuManager->currentCoins, kRunCoins);
  }

  World world;  // first: a new scene starts with the development keys off
  DevelopmentKeys keys;
};

TEST_F(DeathFaults, TheKillKeyOnACharacterAlreadyDownCountsNoSecondDeath) {
  world.Key(Key::X);
  ASSERT_FALSE(GameManager::playing);
  ASSERT_EQ(world.Prefs().GetInt("Died"), 1);
  world.Step(0.5f);
  world.Key(Key::X);
  world.Step(2.5f);  // the death menu opens
  EXPECT_EQ(world.Prefs().GetInt("Died"), 1) << "one run, one death";
  EXPECT_EQ(world.Prefs().GetInt("GamesBeforeLastSSS"), 1);
  EXPECT_EQ(world.Gm().gameplayMenuManager->totalCoinsText, kRunCoins) << "the run's coins are banked once";
}

TEST_F(DeathFaults, AKillAfterTheDeathMenuOpensBanksNothingMore) {
  world.Key(Key::X);
  world.Step(2.5f);
  ASSERT_EQ(world.Prefs().GetInt("Coins"), kRunCoins);
  world.Key(Key::X);
  world.Step(2.5f);
  EXPECT_EQ(world.Prefs().GetInt("Coins"), kRunCoins) << "the profile gained coins no run collected";
  EXPECT_EQ(world.Gm().gameplayMenuManager->totalCoinsText, kRunCoins);
  EXPECT_EQ(world.Prefs().GetInt("Died"), 1);
}

}  // namespace
}  // namespace updraft
