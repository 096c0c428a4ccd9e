#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/object_pool.hpp"
#include "platform/core/scene.hpp"

namespace updraft {

class Animator;
class AudioManager;
class FallFromBuyUpgradeEffect;
class GameManager;
class GameplayMenuManager;
class Sprite;
class TextLabel;

// The upgrades page: shields, lives and head starts by the piece, and the four upgrades of
// eight levels. It also keeps the coin totals shown on the in-run menus, sells a shield on the
// out-of-shields menu and owns the particle pool that every purchase burst draws from.
class UpgradesShopManager : public Behaviour {
 public:
  static constexpr float kBurstGap = 0.12f;  // seconds between two bursts of one purchase
  static constexpr int kBursts = 5;
  static constexpr int kParticlesPerBurst = 3;
  static constexpr float kFirstColourShare = 0.75f;
  static constexpr int kTopLevel = 7;
  static constexpr int kBars = kTopLevel + 1;
  // Coins for the next level, by the level reached; what any other level reads.
  static constexpr std::array<int, kTopLevel> kLevelPrices = {500, 1500, 3500, 7000, 10000, 30000, 50000};
  static constexpr int kPriceOffTable = 200;

  using Bars = std::array<Sprite*, kBars>;

  GameManager* gm = nullptr;
  GameplayMenuManager* gameplayMenuManager = nullptr;
  AudioManager* audioManager = nullptr;
  bool cantPress = false;          // the page is closing
  bool cantPressUpgrades = false;  // the list is being dragged
  Animator* anim2 = nullptr;       // the page's slide

  // Prices of the consumables: scene values, read back from the labels as whole numbers.
  TextLabel* coinsToBuyShieldText = nullptr;
  TextLabel* coinsToBuyLifesText = nullptr;
  TextLabel* coinsToBuyHeadStartsText = nullptr;
  // Prices of the next level, written from the table.
  TextLabel* coinsToBuyBoostText = nullptr;
  TextLabel* coinsToBuyCoinsBombText = nullptr;
  TextLabel* coinsToBuyMagnetText = nullptr;
  TextLabel* coinsToBuySpawnPercentText = nullptr;
  // The page's counts, "x" and the count.
  TextLabel* shieldsAmountText = nullptr;
  TextLabel* lifesAmountText = nullptr;
  TextLabel* headStartsAmountText = nullptr;
  Bars boostLvl{}, coinsBombLvl{}, magnetLvl{}, spawnPercentLvl{};
  Color fillLvlColor = Color::Rgb(0x5ee6b0);
  Color emptyLvlColor = Color::Rgb(0xd9d4e6);
  // Covers over the levelled rows, taken off when the page starts.
  SceneObject* boostHidden = nullptr;
  SceneObject* coinsBombHidden = nullptr;
  SceneObject* magnetHidden = nullptr;
  SceneObject* spawnPercentHidden = nullptr;
  SceneObject* boostBuyBtn = nullptr;
  SceneObject* coinBombBuyBtn = nullptr;
  SceneObject* magnetBuyBtn = nullptr;
  SceneObject* spawnPercentBuyBtn = nullptr;
  // Where each burst starts.
  SceneObject* lifesImgPosition = nullptr;
  SceneObject* shieldImgPosition = nullptr;
  SceneObject* headStartsImgPosition = nullptr;
  SceneObject* boostImgPosition = nullptr;
  SceneObject* coinBombImgPosition = nullptr;
  SceneObject* magnetImgPosition = nullptr;
  SceneObject* spawnPercentImgPosition = nullptr;
  SceneObject* shieldImgPosition2 = nullptr;  // the shield icon on the out-of-shields menu

  TextLabel* shieldsAmountOutOfShieldText = nullptr;  // on the out-of-shields menu; "x0" when it opens
  TextLabel* outOfShieldsTitle = nullptr;             // says whether a shield is still wanted
  static constexpr std::string_view kNoShieldsTitle = "No shields";
  static constexpr std::string_view kShieldBoughtTitle = "Shield bought!";
  TextLabel* outOfShieldsTotalCoins = nullptr;        // banked and run coins together
  TextLabel* outOfCoinsTotalCoins = nullptr;          // banked and run coins together
  TextLabel* headstartTotalCoins = nullptr;           // the banked coins, on the head-start offer

  // Bursts so far of the chains running: the consumables share the first.
  int count1 = 0, count2 = 0, count3 = 0, count4 = 0, count5 = 0;
  Color yellow, orange, blue, red, purple, gray, brown, green;

  // The shared particle pool: every burst of the game's shops takes from it.
  Template spawnPercentFallings;
  SceneObject* theParent = nullptr;
  ObjectPool particlePool;
  int howManySpawns = 20;
  FallFromBuyUpgradeEffect* instance = nullptr;  // the particle taken last, by any user

  void Awake() override;
  void Start() override;

  void BuyShield();
  void BuyLifes();
  void BuyHeadStart();
  void BuyBoost();
  void BuyCoinsBomb();
  void BuyMagnet();
  void BuySpawnPercent();
  static int KnowHowMuchCoinsToBuyBtn(int level);
  void CloseShop();
  void BringCoinsDeals();

  // A shield bought during a run with the banked and the run coins together; the out-of-coins
  // menu opens when both are not enough.
  void BuyShieldFromOutOfShieldsMenu();
  void UpdateOutOfShieldsTotalCoinsAndResetTheShieldsText();
  // The out-of-shields menu's total alone, after coins were bought on the out-of-coins menu.
  void UpdateOutOfShieldsTotalCoins();
  void UpdateOutOfCoinsTotalCoins();
  void UpdateHeadStartTotalCoins();

  void GrowParticlePool();
  void AddToParticlePool(FallFromBuyUpgradeEffect& particle);
  // One particle out of the pool (grown first when empty) into `instance`, still inactive.
  FallFromBuyUpgradeEffect& TakeParticle();
  // One burst of the pool's particles from `from`, three quarters of them in the first colour.
  void ThrowParticles(Vec3 from, Color first, Color second);

  Sequence ShootShields();
  Sequence ShootLifes();
  Sequence ShootHeadStarts();
  Sequence ShootBoosts();
  Sequence ShootCoinBombs();
  Sequence ShootMagnets();
  Sequence ShootSpawnPercents();
  Sequence ShootShieldsFtomOutOfShields();
  void StartShootShieldsFtomOutOfShields();

 private:
  enum class BurstKind : std::uint8_t { Shields, Lifes, HeadStarts, Boosts, CoinBombs, Magnets, SpawnPercents, OutOfShields };
  struct Consumable;
  struct Levelled;
  struct BurstLook;

  Consumable ConsumableOf(BurstKind kind);
  Levelled LevelledOf(BurstKind kind);
  BurstLook LookOf(BurstKind kind);
  bool PageTakesPresses() const;
  bool SpendOnPage(int price, BurstKind kind);
  void BuyConsumable(BurstKind kind);
  void BuyLevel(BurstKind kind);
  void ShowLevel(const Levelled& row);
  void ApplySpawnPercent();
  void StartBurst(BurstKind kind);
  Sequence Shoot(BurstKind kind);
  void ThrowParticles(const BurstLook& look);
  int CoinsInRun() const;
  void GrantShield();

  std::uint64_t lastPurchaseFrame = UINT64_MAX;  // one purchase a frame, however many presses
};

}  // namespace updraft
