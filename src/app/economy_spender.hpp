#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace updraft {

class PrefStore;

// What a purchase changes: a count (shield, life, head start), a level or a character.
enum class EconomyItem { Shield, Life, HeadStart, Boost, CoinsBomb, Magnet, SpawnPercent, Unicorn, Bird, Owl };
inline constexpr int kEconomyItems = 10;

// The profile values that a purchase reads or writes, as the game keeps them.
struct EconomyHoldings {
  int coins = 0;
  std::array<int, 3> counts{};  // shields, lives, head starts
  std::array<int, 4> levels{};  // boost, coin bomb, magnet, spawn percent: 0 to 7
  std::array<bool, 3> owned{};  // unicorn, bird, owl (the tiger is always owned)
  int selectedPlayer = 0;

  static EconomyHoldings Read(const PrefStore& prefs);
  void Write(PrefStore& prefs) const;
};

struct EconomyPurchase {
  EconomyItem item = EconomyItem::Shield;
  int price = 0;
  int after = 0;  // the count or level it leaves; for a character its index
};

// Spends between runs as a player would: the cheapest useful purchase first, again while the
// balance covers it. A level is useful until it reaches 7, a character until owned (a bought one
// is selected): these are the goals. A consumable is useful while none is left and only from the
// coins beyond the cheapest goal: the bot uses one of each every run, so a player who refilled
// them whenever they ran out would spend a run's coins on them and never reach a level. Equal
// prices go in the order of EconomyItem.
class EconomySpender {
 public:
  static constexpr int kTopLevel = 7;
  // Coins for the next level, by the current level.
  static constexpr std::array<int, kTopLevel> kLevelPrices{500, 1500, 3500, 7000, 10000, 30000, 50000};

  static std::string_view Name(EconomyItem item);
  // The price of the item's next purchase, or nothing when it is not useful with these holdings.
  static std::optional<int> PriceOf(EconomyItem item, const EconomyHoldings& h);
  // The cheapest level or character still to buy; nothing once all are owned.
  static std::optional<int> GoalPrice(const EconomyHoldings& h);
  // What a fresh profile's first purchase of the item costs.
  static int FirstPrice(EconomyItem item);
  // The cheapest useful purchase, affordable or not.
  static std::optional<EconomyPurchase> Cheapest(const EconomyHoldings& h);
  // Buys the cheapest useful purchase while the balance covers it; appends each to `bought`.
  static void Spend(EconomyHoldings& h, std::vector<EconomyPurchase>& bought);
  // Nothing is left to buy but consumables.
  static bool AllOwned(const EconomyHoldings& h);

 private:
  static EconomyPurchase Apply(EconomyItem item, int price, EconomyHoldings& h);
};

}  // namespace updraft
