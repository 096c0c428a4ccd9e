#include "shops/upgrades_shop_manager.hpp"

#include <algorithm>
#include <cassert>

#include "audio_ui/audio_manager.hpp"
#include "audio_ui/number_text.hpp"
#include "audio_ui/sound_effects.hpp"
#include "course/spawn_system.hpp"
#include "game_flow/game_manager.hpp"
#include "game_flow/gameplay_menu_manager.hpp"
#include "game_flow/label_number.hpp"
#include "game_flow/profile_keys.hpp"
#include "game_flow/profile_ranges.hpp"
#include "platform/anim/animator.hpp"
#include "platform/render/sprite.hpp"
#include "platform/services/pref_store.hpp"
#include "platform/services/random.hpp"
#include "player/camera_shake.hpp"
#include "shops/fall_from_buy_upgrade_effect.hpp"

namespace updraft {

// A count sold by the piece: what it is on the controller, where it is saved and shown.
struct UpgradesShopManager::Consumable {
  int* count;
  std::string_view key;
  TextLabel* price;
  TextLabel* amount;
};

// A levelled upgrade's row.
struct UpgradesShopManager::Levelled {
  int* level;
  std::string_view key;
  TextLabel* price;
  Bars* bars;
  SceneObject* buyBtn;
  SceneObject* hidden;
};

// Where a burst comes from, while which menu shows, on which counter, in which colours.
struct UpgradesShopManager::BurstLook {
  SceneObject* watched;
  int* counter;
  SceneObject* icon;
  Color first;  // three times in four
  Color second;
};

namespace {

// A level from the profile as the page may show it: the ranges already hold it to 0..7 at
// load, this keeps any other value from reaching the bars.
int ShownLevel(int level) { return std::clamp(level, 0, UpgradesShopManager::kTopLevel); }

}  // namespace

void UpgradesShopManager::Awake() {
  assert(spawnPercentFallings && theParent && "the shop needs its particle template and holder");
  particlePool = ObjectPool(GetScene(), spawnPercentFallings, theParent);
}

void UpgradesShopManager::Start() {
  gm = Find<GameManager>();
  gameplayMenuManager = Find<GameplayMenuManager>();
  audioManager = Find<AudioManager>();
  SetPlainText(shieldsAmountOutOfShieldText, "x0");
  if (!gm) return;
  for (BurstKind kind : {BurstKind::Shields, BurstKind::Lifes, BurstKind::HeadStarts}) {
    const Consumable item = ConsumableOf(kind);
    SetNumberText(item.amount, "x", std::max(*item.count, 0));
  }
  for (BurstKind kind : {BurstKind::Boosts, BurstKind::CoinBombs, BurstKind::Magnets, BurstKind::SpawnPercents}) {
    const Levelled row = LevelledOf(kind);
    if (row.hidden) row.hidden->SetActive(false);
    ShowLevel(row);
  }
  if (gm->spawnPercent > 0) ApplySpawnPercent();
  for (int i = 0; i < howManySpawns; ++i) GrowParticlePool();
}

UpgradesShopManager::Consumable UpgradesShopManager::ConsumableOf(BurstKind kind) {
  switch (kind) {
    case BurstKind::Lifes: return {&gm->lifes, keys::Lifes, coinsToBuyLifesText, lifesAmountText};
    case BurstKind::HeadStarts:
      return {&gm->headStarts, keys::HeadStarts, coinsToBuyHeadStartsText, headStartsAmountText};
    default: return {&gm->shields, keys::Shields, coinsToBuyShieldText, shieldsAmountText};
  }
}

UpgradesShopManager::Levelled UpgradesShopManager::LevelledOf(BurstKind kind) {
  switch (kind) {
    case BurstKind::CoinBombs:
      return {&gm->coinsBomb, keys::CoinsBomb, coinsToBuyCoinsBombText, &coinsBombLvl, coinBombBuyBtn, coinsBombHidden};
    case BurstKind::Magnets:
      return {&gm->magnet, keys::Magnet, coinsToBuyMagnetText, &magnetLvl, magnetBuyBtn, magnetHidden};
    case BurstKind::SpawnPercents:
      return {&gm->spawnPercent,   keys::SpawnPercent, coinsToBuySpawnPercentText, &spawnPercentLvl,
              spawnPercentBuyBtn, spawnPercentHidden};
    default: return {&gm->boost, keys::Boost, coinsToBuyBoostText, &boostLvl, boostBuyBtn, boostHidden};
  }
}

UpgradesShopManager::BurstLook UpgradesShopManager::LookOf(BurstKind kind) {
  SceneObject* page = gm ? gm->upgradesShop : nullptr;
  switch (kind) {
    case BurstKind::Shields: return {page, &count1, shieldImgPosition, blue, purple};
    case BurstKind::Lifes: return {page, &count1, lifesImgPosition, orange, red};
    case BurstKind::HeadStarts: return {page, &count1, headStartsImgPosition, blue, yellow};
    case BurstKind::Boosts: return {page, &count2, boostImgPosition, green, red};
    case BurstKind::CoinBombs: return {page, &count3, coinBombImgPosition, brown, yellow};
    case BurstKind::Magnets: return {page, &count4, magnetImgPosition, red, gray};
    case BurstKind::SpawnPercents: return {page, &count5, spawnPercentImgPosition, blue, green};
    case BurstKind::OutOfShields:
      return {gm ? gm->OutOfShieldsMenu : nullptr, &count1, shieldImgPosition2, blue, purple};
  }
  return {};
}

// --- the page's purchases --------------------------------------------------------------------

int UpgradesShopManager::KnowHowMuchCoinsToBuyBtn(int level) {
  if (level < 0 || level >= kTopLevel) return kPriceOffTable;
  return kLevelPrices[static_cast<std::size_t>(level)];
}

void UpgradesShopManager::BuyShield() { BuyConsumable(BurstKind::Shields); }
void UpgradesShopManager::BuyLifes() { BuyConsumable(BurstKind::Lifes); }
void UpgradesShopManager::BuyHeadStart() { BuyConsumable(BurstKind::HeadStarts); }
void UpgradesShopManager::BuyBoost() { BuyLevel(BurstKind::Boosts); }
void UpgradesShopManager::BuyCoinsBomb() { BuyLevel(BurstKind::CoinBombs); }
void UpgradesShopManager::BuyMagnet() { BuyLevel(BurstKind::Magnets); }
void UpgradesShopManager::BuySpawnPercent() { BuyLevel(BurstKind::SpawnPercents); }

// A press counts only on the page standing still and open: not while the list is dragged, the
// page closes or slides, and not twice in one frame.
bool UpgradesShopManager::PageTakesPresses() const {
  if (cantPressUpgrades || cantPress || !gm || !gameplayMenuManager) return false;
  if (gm->cantSwitchFromUpgradeMenu) return false;
  if (!gm->upgradesShop || !gm->upgradesShop->ActiveInHierarchy()) return false;
  // Closing is `cantPress`; the close's slide may still be the animator's state when the page
  // opens again, so only the slide in is refused here.
  if (anim2 && anim2->IsInState("shopComeAnim")) return false;
  return lastPurchaseFrame != GetTime().frameCount;
}

// Takes the price from the banked coins and runs the grant in the same frame, so that the
// coins and the count are saved together; too few coins open the coins page instead.
bool UpgradesShopManager::SpendOnPage(int price, BurstKind kind) {
  if (price <= 0) return false;  // a price label that reads 0 was logged as broken; nothing is free
  lastPurchaseFrame = GetTime().frameCount;
  Wallet& wallet = gameplayMenuManager->wallet;
  const bool paid = wallet.Spend(price, Wallet::From::Banked, [this] {
    SoundEffects::Play("cash");
    gameplayMenuManager->ShowBalance();
  });
  if (!paid) {
    BringCoinsDeals();
    return false;
  }
  StartBurst(kind);
  return true;
}

void UpgradesShopManager::BuyConsumable(BurstKind kind) {
  if (!PageTakesPresses()) return;
  const Consumable item = ConsumableOf(kind);
  if (!SpendOnPage(ParseLabelNumber(item.price), kind)) return;
  *item.count = SaturatingAdd(std::max(*item.count, 0), 1);
  GetServices().prefs->SetInt(item.key, *item.count);
  SetNumberText(item.amount, "x", *item.count);
  if (kind == BurstKind::Lifes) SetNumberText(gameplayMenuManager->totalLifesToUse, *item.count);
}

void UpgradesShopManager::BuyLevel(BurstKind kind) {
  if (!PageTakesPresses()) return;
  const Levelled row = LevelledOf(kind);
  if (ShownLevel(*row.level) >= kTopLevel) return;  // the button is hidden; nothing is left to buy
  if (!SpendOnPage(ParseLabelNumber(row.price), kind)) return;
  *row.level = ShownLevel(*row.level) + 1;
  GetServices().prefs->SetInt(row.key, *row.level);
  if (kind == BurstKind::SpawnPercents) ApplySpawnPercent();
  ShowLevel(row);
}

// The bars up to the level filled, the next level's price and, at the top, no buy button.
void UpgradesShopManager::ShowLevel(const Levelled& row) {
  const int level = ShownLevel(*row.level);
  for (int i = 0; i < kBars; ++i) {
    Sprite* bar = (*row.bars)[static_cast<std::size_t>(i)];
    if (bar) bar->color = i <= level ? fillLvlColor : emptyLvlColor;
  }
  SetNumberText(row.price, KnowHowMuchCoinsToBuyBtn(level));
  if (row.buyBtn && level >= kTopLevel) row.buyBtn->SetActive(false);
}

// The spawner's threshold for an upgrade pattern rises by one for each level bought.
void UpgradesShopManager::ApplySpawnPercent() {
  SpawnSystem* spawner = gm->spawnSystem ? gm->spawnSystem : Find<SpawnSystem>();
  if (!spawner) return;
  spawner->upgradesPercent = ShownLevel(gm->spawnPercent) + spawner->saveUpgradesPercent;
}

void UpgradesShopManager::CloseShop() {
  if (cantPress || !gm) return;
  if (anim2) anim2->Play("closeShopAnim");
  StartSequence(gm->CloseUpgradesShop());
  cantPress = true;
}

void UpgradesShopManager::BringCoinsDeals() {
  if (gm) gm->FromSomeMenuToCoinsMenu();
}

// --- the out-of-shields menu and the in-run totals ---------------------------------------------

// What the in-run menus offer to spend: the banked coins and this run's coins together.
int UpgradesShopManager::CoinsInRun() const {
  if (!gameplayMenuManager) return 0;
  return gameplayMenuManager->wallet.BankedAndRun();
}

// The banked coins go first; only what they leave short comes out of the run's coins. The coins
// and the shield are saved together.
void UpgradesShopManager::BuyShieldFromOutOfShieldsMenu() {
  if (!gm || !gameplayMenuManager || lastPurchaseFrame == GetTime().frameCount) return;
  const int price = ParseLabelNumber(coinsToBuyShieldText);
  if (price <= 0) return;
  lastPurchaseFrame = GetTime().frameCount;
  if (!gameplayMenuManager->wallet.Spend(price, Wallet::From::BankedThenRun, [this] { GrantShield(); }))
    gm->OpenOutOfCoinsMenuFromOutOfShieldsMenu();
}

void UpgradesShopManager::GrantShield() {
  SoundEffects::Play("cash");
  UpdateOutOfShieldsTotalCoins();
  gm->shields = SaturatingAdd(std::max(gm->shields, 0), 1);
  GetServices().prefs->SetInt(keys::Shields, gm->shields);
  SetNumberText(shieldsAmountOutOfShieldText, "x", gm->shields);
  SetNumberText(shieldsAmountText, "x", gm->shields);
  SetPlainText(outOfShieldsTitle, kShieldBoughtTitle);
  StartShootShieldsFtomOutOfShields();
}

void UpgradesShopManager::UpdateOutOfShieldsTotalCoinsAndResetTheShieldsText() {
  UpdateOutOfShieldsTotalCoins();
  SetPlainText(shieldsAmountOutOfShieldText, "x0");
  SetPlainText(outOfShieldsTitle, kNoShieldsTitle);
}

void UpgradesShopManager::UpdateOutOfShieldsTotalCoins() {
  SetNumberText(outOfShieldsTotalCoins, CoinsInRun());
}

void UpgradesShopManager::UpdateOutOfCoinsTotalCoins() {
  SetNumberText(outOfCoinsTotalCoins, CoinsInRun());
}

// The offer shows the banked coins alone: a head start is bought with those only.
void UpgradesShopManager::UpdateHeadStartTotalCoins() {
  if (!gameplayMenuManager) return;
  SetNumberText(headstartTotalCoins, gameplayMenuManager->totalCoinsText);
}

// --- the particle pool and the bursts -----------------------------------------------------------

void UpgradesShopManager::GrowParticlePool() { particlePool.Grow(); }

void UpgradesShopManager::AddToParticlePool(FallFromBuyUpgradeEffect& particle) {
  particlePool.Add(particle.Object());
}

FallFromBuyUpgradeEffect& UpgradesShopManager::TakeParticle() {
  if (particlePool.Queued() == 0) GrowParticlePool();
  SceneObject& taken = particlePool.Take();
  instance = taken.Get<FallFromBuyUpgradeEffect>();
  assert(instance && "the particle template needs a FallFromBuyUpgradeEffect");
  instance->upgradesShopManager = this;
  return *instance;
}

Sequence UpgradesShopManager::ShootShields() { return Shoot(BurstKind::Shields); }
Sequence UpgradesShopManager::ShootLifes() { return Shoot(BurstKind::Lifes); }
Sequence UpgradesShopManager::ShootHeadStarts() { return Shoot(BurstKind::HeadStarts); }
Sequence UpgradesShopManager::ShootBoosts() { return Shoot(BurstKind::Boosts); }
Sequence UpgradesShopManager::ShootCoinBombs() { return Shoot(BurstKind::CoinBombs); }
Sequence UpgradesShopManager::ShootMagnets() { return Shoot(BurstKind::Magnets); }
Sequence UpgradesShopManager::ShootSpawnPercents() { return Shoot(BurstKind::SpawnPercents); }
Sequence UpgradesShopManager::ShootShieldsFtomOutOfShields() { return Shoot(BurstKind::OutOfShields); }

void UpgradesShopManager::StartShootShieldsFtomOutOfShields() { StartBurst(BurstKind::OutOfShields); }

void UpgradesShopManager::StartBurst(BurstKind kind) { StartSequence(Shoot(kind)); }

// One burst of the purchase, then the next, five in all; the chain stops once the menu it
// bursts from has closed. Chains on one counter share it: whichever brings it to five ends
// there, and the others go on from nothing.
Sequence UpgradesShopManager::Shoot(BurstKind kind) {
  co_await Wait(kBurstGap);
  const BurstLook look = LookOf(kind);
  if (!look.watched || !look.watched->ActiveInHierarchy()) {
    *look.counter = 0;
    co_return;
  }
  ++*look.counter;
  if (gm && gm->shake) gm->shake->Shake(0.03f, 0.15f);
  ThrowParticles(look);
  SoundEffects::Play("coin");
  if (*look.counter >= kBursts) {
    *look.counter = 0;
    co_return;
  }
  StartBurst(kind);
}

void UpgradesShopManager::ThrowParticles(const BurstLook& look) {
  if (look.icon) ThrowParticles(look.icon->Position(), look.first, look.second);
}

void UpgradesShopManager::ThrowParticles(Vec3 from, Color first, Color second) {
  Random& random = *GetServices().random;
  for (int i = 0; i < kParticlesPerBurst; ++i) {
    FallFromBuyUpgradeEffect& particle = TakeParticle();
    if (Sprite* sprite = particle.Object().Get<Sprite>())
      sprite->color = random.Value() < kFirstColourShare ? first : second;
    particle.Object().SetActive(true);
    particle.Object().SetPosition({from.x, from.y, 0});
  }
}

}  // namespace updraft
