/*
 * Loads profiles with values at or beyond the ends of their ranges and checks that the game
 * corrects them, logs the correction and stays playable. Values are put into the store before
 * StartRun, since the correction happens when the scene starts. The first part compares the stored
 * result and the log line for one key at a time. The later part plays on with extreme values,
 * picking up power-ups, dying and spending, to show that sums stop at their limits and timed
 * effects end.
 */
#include "game_flow/profile_ranges.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game_flow/gameplay_menu_manager.hpp"
#include "pickups/coin_bomb.hpp"
#include "platform/services/log.hpp"
#include "power_ups/power_up_world.hpp"
#include "scoring/score_system.hpp"

namespace updraft {
namespace {

// A saved value, what the game makes of it when the scene starts, and what the profile then holds.
struct Extreme {
  const char* name;
  std::string_view key;
  int saved;
  // Equal to saved when the value is already in range; the test then expects no log line at all.
  int becomes;
};

class ProfileExtremes : public PowerUpWorld, public testing::WithParamInterface<Extreme> {};

TEST_P(ProfileExtremes, AreBroughtIntoRangeWithOneLineNamingTheKey) {
  const Extreme& c = GetParam();
  world.Prefs().SetInt(c.key, c.saved);
  StartRun();
  // The stored value is read after two seconds of play, so the correction must also survive the
  // start of a run.
  world.Step(2.0f);
  EXPECT_EQ(world.Prefs().GetInt(c.key), c.becomes);
  // For gems at -5 this gives "profile: Gems was -5, outside ". It stops before the limits, so the
  // table need not repeat them.
  const std::string line = "profile: " + std::string(c.key) + " was " + std::to_string(c.saved) + ", outside ";
  int lines = 0;
  // Lines are counted and not just searched for, so that a correction reported twice fails as
  // well.
  for (const std::string& logged : world.GetLog().Lines()) lines += logged.find(line) != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, c.saved == c.becomes ? 0 : 1) << "one line naming the key";
  if (c.saved != c.becomes) {
    EXPECT_TRUE(world.GetLog().Contains("; playing on " + std::to_string(c.becomes)));
  }
}

// Most values move to the nearer end, as a boost of INT_MAX becomes 7 and a prize kind of 4
// becomes 3. The selected character is different: past the end it goes back to 0. The highest
// saved level is kMaxLevel - 1, one less than the multiplier it gives in play.
INSTANTIATE_TEST_SUITE_P(
    Keys, ProfileExtremes,
    testing::Values(Extreme{"coins_at_most", keys::Coins, INT_MAX, INT_MAX},
                    Extreme{"coins_negative", keys::Coins, INT_MIN, 0},
                    Extreme{"gems_negative", keys::Gems, -5, 0},
                    Extreme{"best_negative", keys::HighScore, INT_MIN, 0},
                    Extreme{"level_at_most", keys::ScoreMultiplier, INT_MAX, ScoreSystem::kMaxLevel - 1},
                    Extreme{"level_negative", keys::ScoreMultiplier, INT_MIN, 0},
                    Extreme{"deaths_negative", keys::Died, INT_MIN, 0},
                    Extreme{"music_not_a_switch", keys::Music, 7, 1},
                    Extreme{"sound_negative", keys::Sound, -1, 0},
                    Extreme{"character_past_the_owl", keys::SelectedPlayer, INT_MAX, 0},
                    Extreme{"owning_twice", keys::OwnCharacterBird, 2, 1},
                    Extreme{"glasses_past_worn", keys::Glasses[2], 9, 2},
                    Extreme{"hat_negative", keys::Hats[0], INT_MIN, 0},
                    Extreme{"shields_negative", keys::Shields, INT_MIN, 0},
                    Extreme{"lives_at_most", keys::Lifes, INT_MAX, INT_MAX},
                    Extreme{"head_starts_negative", keys::HeadStarts, -3, 0},
                    Extreme{"boost_at_most", keys::Boost, INT_MAX, 7},
                    Extreme{"boost_negative", keys::Boost, INT_MIN, 0},
                    Extreme{"coin_bomb_at_most", keys::CoinsBomb, INT_MAX, 7},
                    Extreme{"magnet_negative", keys::Magnet, INT_MIN, 0},
                    Extreme{"power_up_frequency_at_most", keys::SpawnPercent, INT_MAX, 7},
                    Extreme{"purchases_negative", keys::SSS, INT_MIN, 0},
                    Extreme{"runs_since_purchase_negative", keys::GamesBeforeLastSSS, -1, 0},
                    Extreme{"adverts_seen_negative", keys::RewardedAdsSeen, INT_MIN, 0},
                    Extreme{"prize_kind_past_the_last", keys::PrizeType[1], 4, 3},
                    Extreme{"first_launch_switch_past_on", keys::FirstTimeLaunch2, INT_MAX, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileRanges, EveryIntegerKeyHasARangeThatHoldsItsDefault) {
  for (const ProfileRange& range : ProfileRanges()) {
    // Zero must lie inside each range, or the default value would itself count as out of range.
    EXPECT_LE(range.low, 0) << range.key;
    EXPECT_GE(range.high, 0) << range.key;
  }
  // The exact count makes this test fail when the table grows or shrinks, so the number has to be
  // changed along with it.
  EXPECT_EQ(ProfileRanges().size(), 41u) << "a key added to the profile needs its range here";
}

class ProfileOddKinds : public PowerUpWorld {};

TEST_F(ProfileOddKinds, AKeyOfTheWrongKindReadsAsItsDefaultWithALine) {
  world.Prefs().SetString(keys::Coins, "lots");
  // Dividing by zero in floating point gives negative infinity here, a value that no comparison
  // with ordinary limits can be assumed to have met.
  world.Prefs().SetFloat(keys::CurrentXp, -1.0f / 0.0f);
  StartRun();
  // The fallback of -1 tells a stored 0 from a key that is missing.
  EXPECT_EQ(world.Prefs().GetInt(keys::Coins, -1), 0);
  EXPECT_TRUE(world.GetLog().Contains("profile: Coins was text, outside 0..2147483647; playing on 0"));
  EXPECT_EQ(world.Prefs().GetFloat(keys::CurrentXp, -1), 0.0f);
  EXPECT_TRUE(world.GetLog().Contains("profile: CurrentXp was -inf, not an amount of experience; playing on 0"));
}

// The saved values that used to freeze, overflow or trip an assert, played on for a while.
class ProfileExtremesInPlay : public PowerUpWorld {
 protected:
  // Coins picked up in the current run, which are kept apart from the banked balance under
  // keys::Coins.
  int RunCoins() { return Gm().gameplayMenuManager->currentCoins; }
  GameplayMenuManager& Wallet() { return *Gm().gameplayMenuManager; }
};

TEST_F(ProfileExtremesInPlay, ACoinBombAtTheLargestLevelPaysAsTheTopLevelAndEnds) {
  world.Prefs().SetInt(keys::CoinsBomb, INT_MAX);
  StartRun();
  Take(Spawn().coinBomb);
  world.Step(3.0f);
  EXPECT_FALSE(Player().coinBomb) << "the bomb has ended";
  // The saved INT_MAX has been brought down to 7 at the start, so the payout is that of level 7
  // and the bomb ends in normal time.
  EXPECT_EQ(RunCoins(), 45) << "as at level 7";
}

// The parameter comes from WithParamInterface and not TestWithParam, because the base fixture
// already brings in testing::Test and a second copy would be ambiguous.
class BoostAtAnExtreme : public ProfileExtremesInPlay, public testing::WithParamInterface<int> {};

TEST_P(BoostAtAnExtreme, EndsWithinItsTopLevelsTime) {
  world.Prefs().SetInt(keys::Boost, GetParam());
  StartRun();
  Take(Spawn().boost);
  // Checked first, so that the false after 30 s means the boost ended and not that it never began.
  EXPECT_TRUE(Player().boost);
  world.Step(30.0f);
  EXPECT_FALSE(Player().boost) << "a boost lasts at most its top level's time";
  EXPECT_FALSE(Player().endBoost);
}

// The start turns these into levels 7 and 0, so both ends of the range are played.
INSTANTIATE_TEST_SUITE_P(Ends, BoostAtAnExtreme, testing::Values(INT_MAX, INT_MIN));

TEST_F(ProfileExtremesInPlay, CountersAtTheirLargestStayThereThroughADeath) {
  // Two below the limit leaves no room for the five coins added below, so banking them at the
  // death must stop at INT_MAX.
  world.Prefs().SetInt(keys::Coins, INT_MAX - 2);
  world.Prefs().SetInt(keys::Died, INT_MAX);
  world.Prefs().SetInt(keys::GamesBeforeLastSSS, INT_MAX);
  StartRun();
  for (int i = 0; i < 5; ++i) Wallet().addCoin();
  Gm().Dead();
  // Gives the death time to run its course and bank the coins before the store is read.
  world.Step(2.5f);
  EXPECT_EQ(world.Prefs().GetInt(keys::Coins), INT_MAX) << "the balance saturates, never wraps negative";
  EXPECT_EQ(Wallet().totalCoinsText, INT_MAX);
  EXPECT_EQ(world.Prefs().GetInt(keys::Died), INT_MAX);
  EXPECT_EQ(world.Prefs().GetInt(keys::GamesBeforeLastSSS), INT_MAX);
}

TEST_F(ProfileExtremesInPlay, BalancesNeverPassTheirEnds) {
  world.Prefs().SetInt(keys::Coins, 10);
  world.Prefs().SetInt(keys::Gems, INT_MAX - 1);
  StartRun();
  Wallet().PlusGems(5);
  EXPECT_EQ(world.Prefs().GetInt(keys::Gems), INT_MAX);
  Wallet().MinusGems(INT_MAX);
  // The first call already brings the gems to 0; this one checks that an empty balance stays
  // there. The coins get the same treatment below, with 10 + INT_MAX stopping at the top and a
  // last 5 taken from nothing.
  Wallet().MinusGems(INT_MAX);
  EXPECT_EQ(world.Prefs().GetInt(keys::Gems), 0);
  Wallet().PlusCoins(INT_MAX);
  EXPECT_EQ(world.Prefs().GetInt(keys::Coins), INT_MAX);
  Wallet().MinusCoins(INT_MAX);
  Wallet().MinusCoins(5);
  EXPECT_EQ(world.Prefs().GetInt(keys::Coins), 0);
}

TEST_F(ProfileExtremesInPlay, TheLargestLevelPlaysAtTheTopLevel) {
  world.Prefs().SetInt(keys::ScoreMultiplier, INT_MAX);
  world.Prefs().SetInt(keys::HighScore, 100);
  StartRun();
  world.Step(3.0f);
  EXPECT_EQ(Gm().scoreSystem->scoreMultiplier, ScoreSystem::kMaxLevel);
}

}  // namespace
}  // namespace updraft
