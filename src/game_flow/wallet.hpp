#pragma once

#include <utility>

#include "game_flow/profile_ranges.hpp"

namespace updraft {

class PrefStore;

// The player's coins and gems and the rules on them; the only code that writes "Coins" and
// "Gems". Coins picked up in a run are banked only at its death; a coin that lands after that
// banks itself; a revive takes the run's coins out of the bank again, so that the next death banks
// them once. Balances never pass 0 or INT_MAX. A purchase is one call that spends and grants, so
// both land in the same frame's save.
class Wallet {
 public:
  // What the listener may show; the banked balance is shown where a menu asks for it.
  enum class Change { RunCoins, Gems, LateCoinOnDeathMenu };
  class Listener {
   public:
    virtual void WalletChanged(Change change) = 0;

   protected:
    ~Listener() = default;
  };

  // Where a price comes out of.
  enum class From {
    Banked,         // the coins banked before this run
    BankedThenRun,  // those first, this run's coins for the rest
  };

  void Attach(PrefStore& store, Listener* listener);
  void Load();  // the saved balances; "Coins" also stands as the run's coins until a run resets them
  // The first launch's gift, written before the scene's objects start.
  static constexpr int kFirstLaunchGems = 10;
  static void SaveFirstLaunchGems(PrefStore& store);

  int Banked() const { return banked; }
  int Run() const { return run; }
  int Gems() const { return gems; }
  int BankedAndRun() const { return AddToBalance(banked, run); }

  // --- the run --------------------------------------------------------------------------------
  void PickUpCoin();
  void TakeRunCoins(int n);  // out of the run alone, nothing saved
  void ResetRun();
  void BankRun();           // at a death, or leaving a paused run: saved; the balance catches up later
  void ShowRunInBalance();  // the death menu opened: the balance now holds the run's coins
  void TakeBackRun();       // a revive: the run goes on holding its coins

  // --- the balances, saved at once -------------------------------------------------------------
  void AddCoins(int n);  // negative to take
  void AddGems(int n);
  void SaveWheelPrize(int n);  // saved now; the balance catches up when the prize shows
  void ShowWheelPrizeInBalance(int n);
  // Gems granted now and shown later: saved at once with whatever else granted them, kept out of
  // the balance until the reward shows them, and never lost by a spend in between.
  void PromiseGems(int n);
  void KeepGemPromise();

  // Takes `price` and runs `grant` at once, or, when the coins fall short, does neither and
  // returns false.
  template <typename Grant>
  bool Spend(int price, From from, Grant&& grant) {
    if (!TakePrice(price, from)) return false;
    std::forward<Grant>(grant)();
    return true;
  }
  // The same with gems.
  template <typename Grant>
  bool SpendGems(int price, Grant&& grant) {
    if (!TakeGems(price)) return false;
    std::forward<Grant>(grant)();
    return true;
  }

 private:
  bool RunInBalance() const { return bankedInFields; }
  bool TakePrice(int price, From from);
  bool TakeGems(int price);
  void SaveBalance(int value);
  void SaveGems();
  void Notify(Change change);

  // The manager shows these under the names the rest of the game reads.
  friend class GameplayMenuManager;
  int banked = 0;
  int run = 0;
  int gems = 0;
  int promisedGems = 0;  // saved in "Gems", not yet in `gems`
  bool runBanked = false;       // the run ended and "Coins" holds its coins
  bool bankedInFields = false;  // and `banked` holds them too (the death menu opened)
  PrefStore* prefs = nullptr;
  Listener* listener = nullptr;
};

}  // namespace updraft
