/*
 * Copies the profile into plain EconomyHoldings, spends the coins there and writes the outcome
 * back, so the preferences are untouched while purchases are chosen. Spend asks Cheapest for the
 * next purchase, Cheapest asks PriceOf about each item, and Apply changes the holdings. Items are
 * told apart by their position in EconomyItem: counts, then levels, then characters. The tables
 * here follow that order, so a new or moved item needs the enum, the tables and the first-of-kind
 * constants changed together.
 */
#include "app/economy_spender.hpp"

#include <algorithm>

#include "game_flow/profile_keys.hpp"
#include "platform/services/pref_store.hpp"
#include "scene/scene_values.hpp"

namespace updraft {
namespace {

constexpr std::array<std::string_view, 3> kCountKeys{keys::Shields, keys::Lifes, keys::HeadStarts};
constexpr std::array<std::string_view, 4> kLevelKeys{keys::Boost, keys::CoinsBomb, keys::Magnet, keys::SpawnPercent};
constexpr std::array<std::string_view, 3> kOwnKeys{keys::OwnCharacterUnicorn, keys::OwnCharacterBird,
                                                   keys::OwnCharacterOwl};
// Indexed by the same slot as kCountKeys; a different order would charge one item's price for
// another.
constexpr std::array<int, 3> kCountPrices{values::shieldPrice, values::lifePrice, values::headStartsPrice};
constexpr std::array<int, 3> kCharacterPrices{values::character2Coins, values::character3Coins,
                                              values::character4Coins};
constexpr std::array<std::string_view, kEconomyItems> kNames{
    "shield", "life", "head start", "boost", "coin bomb", "magnet", "spawn percent", "unicorn", "bird", "owl"};
constexpr int kFirstLevel = static_cast<int>(EconomyItem::Boost);
constexpr int kFirstCharacter = static_cast<int>(EconomyItem::Unicorn);
constexpr int kLastCharacter = 3;

// Which slot of its kind an item is: 0..2 for counts and characters, 0..3 for levels.
std::size_t Slot(EconomyItem item) {
  const int i = static_cast<int>(item);
  // The highest group is tested first, since a character's number would also pass the level test.
  // Magnet is 5, which gives 5 - 3 = slot 2; Bird is 8, which gives 8 - 7 = slot 1.
  if (i >= kFirstCharacter) return static_cast<std::size_t>(i - kFirstCharacter);
  if (i >= kFirstLevel) return static_cast<std::size_t>(i - kFirstLevel);
  return static_cast<std::size_t>(i);
}

}  // namespace

// Brings stored values into range on the way in: negative coins and counts become 0 and levels are
// held to 0 to 7, so the code after it can use them as they are.
EconomyHoldings EconomyHoldings::Read(const PrefStore& prefs) {
  EconomyHoldings h;
  h.coins = std::max(0, prefs.GetInt(keys::Coins));
  for (std::size_t i = 0; i < kCountKeys.size(); ++i) h.counts[i] = std::max(0, prefs.GetInt(kCountKeys[i]));
  for (std::size_t i = 0; i < kLevelKeys.size(); ++i)
    h.levels[i] = std::clamp(prefs.GetInt(kLevelKeys[i]), 0, EconomySpender::kTopLevel);
  for (std::size_t i = 0; i < kOwnKeys.size(); ++i) h.owned[i] = prefs.GetInt(kOwnKeys[i]) == 1;
  // An unowned or unknown selection runs the tiger, as the game does.
  const int selected = prefs.GetInt(keys::SelectedPlayer);
  // The range is tested before the lookup, which would otherwise index outside `owned`. Character
  // 2 is looked up at owned[1], as the tiger, 0, has no entry.
  const bool valid = selected >= 1 && selected <= kLastCharacter && h.owned[static_cast<std::size_t>(selected - 1)];
  h.selectedPlayer = valid ? selected : 0;
  return h;
}

void EconomyHoldings::Write(PrefStore& prefs) const {
  prefs.SetInt(keys::Coins, coins);
  for (std::size_t i = 0; i < kCountKeys.size(); ++i) prefs.SetInt(kCountKeys[i], counts[i]);
  for (std::size_t i = 0; i < kLevelKeys.size(); ++i) prefs.SetInt(kLevelKeys[i], levels[i]);
  for (std::size_t i = 0; i < kOwnKeys.size(); ++i) prefs.SetInt(kOwnKeys[i], owned[i] ? 1 : 0);
  prefs.SetInt(keys::SelectedPlayer, selectedPlayer);
}

std::string_view EconomySpender::Name(EconomyItem item) { return kNames[static_cast<std::size_t>(item)]; }

std::optional<int> EconomySpender::PriceOf(EconomyItem item, const EconomyHoldings& h) {
  const std::size_t slot = Slot(item);
  const int i = static_cast<int>(item);
  if (i >= kFirstCharacter) {
    if (h.owned[slot]) return std::nullopt;
    return kCharacterPrices[slot];
  }
  if (i >= kFirstLevel) {
    const int level = h.levels[slot];
    // The current level is the index of the next price, so level 2 costs 3500; level 7 has no
    // entry in the table.
    if (level < 0 || level >= kTopLevel) return std::nullopt;
    return kLevelPrices[static_cast<std::size_t>(level)];
  }
  const int price = kCountPrices[slot];
  const std::optional<int> goal = GoalPrice(h);
  // Buying must leave the cheapest goal's price untouched: with a goal of 500, an item costing 100
  // needs 600 coins. Once no goal is left, the balance only has to cover the item itself.
  if (h.counts[slot] > 0 || h.coins - price < goal.value_or(0)) return std::nullopt;
  return price;
}

std::optional<int> EconomySpender::GoalPrice(const EconomyHoldings& h) {
  std::optional<int> goal;
  // Starts after the counts because PriceOf calls this method for them; including them would
  // recurse without end.
  for (int i = kFirstLevel; i < kEconomyItems; ++i) {
    const std::optional<int> price = PriceOf(static_cast<EconomyItem>(i), h);
    if (price && (!goal || *price < *goal)) goal = price;
  }
  return goal;
}

int EconomySpender::FirstPrice(EconomyItem item) {
  const std::size_t slot = Slot(item);
  const int i = static_cast<int>(item);
  if (i >= kFirstCharacter) return kCharacterPrices[slot];
  if (i >= kFirstLevel) return kLevelPrices[0];
  return kCountPrices[slot];
}

std::optional<EconomyPurchase> EconomySpender::Cheapest(const EconomyHoldings& h) {
  std::optional<EconomyPurchase> best;
  for (int i = 0; i < kEconomyItems; ++i) {
    const auto item = static_cast<EconomyItem>(i);
    const std::optional<int> price = PriceOf(item, h);
    // The strict comparison keeps the earlier item when prices are equal. `after` stays 0 until
    // Apply fills it in.
    if (price && (!best || *price < best->price)) best = EconomyPurchase{item, *price, 0};
  }
  return best;
}

void EconomySpender::Spend(EconomyHoldings& h, std::vector<EconomyPurchase>& bought) {
  // The choice is made anew after each purchase, since the balance, the level prices and the goal
  // may all have changed. When the cheapest costs too much, so does everything else, and the loop
  // ends.
  for (std::optional<EconomyPurchase> next = Cheapest(h); next && next->price <= h.coins; next = Cheapest(h))
    bought.push_back(Apply(next->item, next->price, h));
}

bool EconomySpender::AllOwned(const EconomyHoldings& h) { return !GoalPrice(h); }

// Does no checks of its own: the price must come from PriceOf for these same holdings and be
// covered by the coins.
EconomyPurchase EconomySpender::Apply(EconomyItem item, int price, EconomyHoldings& h) {
  h.coins -= price;
  const std::size_t slot = Slot(item);
  const int i = static_cast<int>(item);
  EconomyPurchase p{item, price, 0};
  if (i >= kFirstCharacter) {
    h.owned[slot] = true;
    // Slots count from 0 but the tiger is character 0, so Bird in slot 1 becomes selection 2.
    h.selectedPlayer = static_cast<int>(slot) + 1;
    p.after = h.selectedPlayer;
  } else if (i >= kFirstLevel) {
    p.after = ++h.levels[slot];
  } else {
    p.after = ++h.counts[slot];
  }
  return p;
}

}  // namespace updraft
