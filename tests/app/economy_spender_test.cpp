/*
 * Checks how EconomySpender turns holdings into purchases and how EconomyHoldings passes to and
 * from the preference store. Spend changes the holdings in place and appends to a purchase list,
 * so the tests compare both the order bought and the coins left. The large-balance test replays
 * that list against Cheapest one purchase at a time, while the Holdings tests use a
 * MemoryPrefStore and need no game.
 */
#include "app/economy_spender.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/memory_pref_store.hpp"
#include "scene/scene_values.hpp"

namespace updraft {
namespace {

using Item = EconomyItem;

std::vector<Item> Items(const std::vector<EconomyPurchase>& bought) {
  std::vector<Item> items;
  for (const EconomyPurchase& p : bought) items.push_back(p.item);
  return items;
}

// Holdings at one level for all four upgrades; `stocked` holds one of each consumable (so none is
// useful), `owned` every character.
EconomyHoldings Holding(int level, int coins, bool stocked = true, bool owned = true) {
  EconomyHoldings h;
  h.levels.fill(level);
  h.coins = coins;
  if (stocked) h.counts.fill(1);
  h.owned.fill(owned);
  return h;
}

struct SpendCase {
  const char* name;
  EconomyHoldings holdings;
  std::vector<Item> bought;
  int coinsLeft;
};

class Spending : public testing::TestWithParam<SpendCase> {};

TEST_P(Spending, BuysTheCheapestUsefulFirstWhileTheBalanceCovers) {
  const SpendCase& c = GetParam();
  // A copy, because the parameter is const and Spend draws down the balance it is given.
  EconomyHoldings h = c.holdings;
  std::vector<EconomyPurchase> bought;
  EconomySpender::Spend(h, bought);
  EXPECT_EQ(Items(bought), c.bought);
  EXPECT_EQ(h.coins, c.coinsLeft);
}

constexpr int kStep3 = 3500;  // the level price from level 2
constexpr int kTop = EconomySpender::kTopLevel;

// Worked through: 3499 coins at level 0 buy four first levels at 500, leaving 1499, one short of
// the 1500 for a second. At level 2 with 3500 + shieldPrice - 1, a shield would leave 3499, below
// the next level's 3500, so Boost goes first and the rest no longer covers a shield; one coin more
// buys both.
INSTANTIATE_TEST_SUITE_P(
    Cases, Spending,
    testing::Values(
        SpendCase{"one_coin_short_of_the_first_level", Holding(0, 499, false), {}, 499},
        // Equal prices go in a fixed order; the balance is spent to the last coin.
        SpendCase{"exactly_the_first_level", Holding(0, 500, false), {Item::Boost}, 0},
        SpendCase{"every_first_level_before_any_second", Holding(0, 2000 + 1499),
                  {Item::Boost, Item::CoinsBomb, Item::Magnet, Item::SpawnPercent}, 1499},
        // A consumable only from the coins beyond the next goal, so the goal stays in reach.
        SpendCase{"no_shield_that_would_put_the_next_level_out_of_reach",
                  Holding(2, kStep3 + values::shieldPrice - 1, false), {Item::Boost}, values::shieldPrice - 1},
        SpendCase{"a_shield_from_the_coins_beyond_the_next_level", Holding(2, kStep3 + values::shieldPrice, false),
                  {Item::Shield, Item::Boost}, 0},
        SpendCase{"characters_cheapest_first", Holding(kTop, values::character2Coins + values::character3Coins, true, false),
                  {Item::Unicorn, Item::Bird}, 0},
        SpendCase{"with_nothing_left_to_save_for_one_of_each_consumable",
                  Holding(kTop, values::shieldPrice + values::lifePrice + values::headStartsPrice + 7, false),
                  {Item::Shield, Item::Life, Item::HeadStart}, 7}),
    [](const testing::TestParamInfo<SpendCase>& info) { return std::string(info.param.name); });

TEST(Spending, ARichProfileNeverOverspendsAndBuysGoalsInPriceOrder) {
  EconomyHoldings h;
  // Taking all four upgrades to level 7 costs 4 x 102500 = 410000, which leaves 190000 for
  // characters and consumables.
  h.coins = 600000;
  std::vector<EconomyPurchase> bought;
  EconomySpender::Spend(h, bought);
  // Replays the purchases: each one within the balance and the cheapest useful at its moment.
  EconomyHoldings replay;
  replay.coins = 600000;
  int lastGoal = 0;
  for (const EconomyPurchase& p : bought) {
    // Asked before the purchase is applied, so the replay must match the state Spend saw at that
    // step.
    const std::optional<EconomyPurchase> cheapest = EconomySpender::Cheapest(replay);
    ASSERT_TRUE(cheapest);
    EXPECT_EQ(cheapest->item, p.item);
    ASSERT_LE(p.price, replay.coins) << EconomySpender::Name(p.item);
    // Relies on the enum's order: consumables, then upgrades from Boost, then characters from
    // Unicorn. Consumables are left out of the price check because they may come between dearer
    // goals; equal prices are allowed, as the four upgrades share a price list.
    if (p.item >= Item::Boost) {
      EXPECT_GE(p.price, lastGoal) << EconomySpender::Name(p.item);
      lastGoal = p.price;
    }
    replay.coins -= p.price;
    if (p.item >= Item::Unicorn) {
      // Subtracting the first item of a group gives the array index, so Unicorn is owned[0] and
      // Boost is levels[0]. Reordering the enum would break this.
      replay.owned[static_cast<std::size_t>(p.item) - static_cast<std::size_t>(Item::Unicorn)] = true;
    } else if (p.item >= Item::Boost) {
      ++replay.levels[static_cast<std::size_t>(p.item) - static_cast<std::size_t>(Item::Boost)];
    } else {
      ++replay.counts[static_cast<std::size_t>(p.item)];
    }
  }
  EXPECT_TRUE(EconomySpender::AllOwned(h));
  EXPECT_EQ(h.levels, (std::array<int, 4>{7, 7, 7, 7}));
  EXPECT_EQ(h.selectedPlayer, 3) << "the last character bought runs";
  EXPECT_GE(h.coins, 0);
  EXPECT_EQ(h.coins, replay.coins);
}

TEST(Holdings, AProfileOutOfRangeReadsAsTheGameShowsIt) {
  MemoryPrefStore prefs;
  prefs.SetInt("Coins", -5);
  prefs.SetInt("Shields", -2);
  // Levels are clamped to 0 through 7, so 9 reads as 7 and -1 as 0.
  prefs.SetInt("Boost", 9);
  prefs.SetInt("Magnet", -1);
  prefs.SetInt("OwnCharacterBird", 2);
  prefs.SetInt("SelectedPlayer", 2);  // the bird, whose key is not 1: not owned
  const EconomyHoldings h = EconomyHoldings::Read(prefs);
  EXPECT_EQ(h.coins, 0);
  EXPECT_EQ(h.counts[0], 0);
  EXPECT_EQ(h.levels[0], 7);
  EXPECT_EQ(h.levels[2], 0);
  EXPECT_FALSE(h.owned[1]);
  // Selection n belongs to owned[n - 1], and 0 needs no ownership, so an unowned choice falls back
  // to it.
  EXPECT_EQ(h.selectedPlayer, 0);
}

TEST(Holdings, WhatIsWrittenIsWhatTheGameReads) {
  EconomyHoldings h;
  h.coins = 1234;
  // Neighbouring fields get different values, so that two swapped keys would show.
  h.counts = {1, 2, 3};
  h.levels = {4, 5, 6, 7};
  h.owned = {true, false, true};
  h.selectedPlayer = 3;
  MemoryPrefStore prefs;
  h.Write(prefs);
  // Keys are read directly first; a round trip alone would still pass if Read and Write shared the
  // same wrong key.
  EXPECT_EQ(prefs.GetInt("Lifes"), 2);
  EXPECT_EQ(prefs.GetInt("CoinsBomb"), 5);
  EXPECT_EQ(prefs.GetInt("SpawnPercent"), 7);
  EXPECT_EQ(prefs.GetInt("OwnCharacterOwl"), 1);
  const EconomyHoldings back = EconomyHoldings::Read(prefs);
  EXPECT_EQ(back.coins, h.coins);
  EXPECT_EQ(back.counts, h.counts);
  EXPECT_EQ(back.levels, h.levels);
  EXPECT_EQ(back.owned, h.owned);
  EXPECT_EQ(back.selectedPlayer, 3);
}

}  // namespace
}  // namespace updraft
