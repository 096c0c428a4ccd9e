// Purchases on the characters page and the star burst that rewards them.
#include "audio_ui/sound_effects.hpp"
#include "game_flow/game_manager.hpp"
#include "game_flow/gameplay_menu_manager.hpp"
#include "game_flow/label_number.hpp"
#include "game_flow/profile_keys.hpp"
#include "platform/render/sprite.hpp"
#include "platform/services/random.hpp"
#include "player/camera_shake.hpp"
#include "player/player_controller.hpp"
#include "shops/big_player.hpp"
#include "shops/fall_from_buy_upgrade_effect.hpp"
#include "shops/shop_menu_manager2.hpp"
#include "shops/upgrades_shop_manager.hpp"

namespace updraft {
namespace {

constexpr int kStarsPerBurst = 3;
constexpr float kFirstColourShare = 0.75f;
constexpr float kShakeAmount = 0.03f;
constexpr float kShakeSeconds = 0.15f;

}  // namespace

// One press buys once: a closing page, a hidden buy button or an item already owned refuse it.
void ShopMenuManager2::BuyCharacter() {
  if (!gm || !gameplayMenuManager || cantPress) return;
  if (currentMenu == shopGlasses) return BuyGlasses();
  if (currentMenu == shopHat) return BuyHat();
  if (!characterBtn || !characterBtn->ActiveSelf() || Owns(playerNum2)) return;
  const int n = playerNum2;
  const int price = ParseLabelNumber(characterMoney);
  if (!gameplayMenuManager->wallet.Spend(price, Wallet::From::Banked, [this, n] { GrantCharacter(n); }))
    BringCoinsDeals();
}

void ShopMenuManager2::GrantCharacter(int n) {
  SoundEffects::Play("cash");
  gameplayMenuManager->ShowBalance();
  SavePref(keys::OwnCharacter[n], 1);
  ParkSelectedRunCharacter();
  gm->selectedPlayer = n;
  SavePref(keys::SelectedPlayer, n);
  characterBtn->SetActive(false);
  ShowSelectedRunCharacter();
  RefreshLocks();
  StartShootStars();
}

void ShopMenuManager2::BuyGlasses() { BuyItem(Glasses()); }
void ShopMenuManager2::BuyHat() { BuyItem(Hats()); }

void ShopMenuManager2::BuyItem(const Kind& kind) {
  if (!gemsBtn || !gemsBtn->ActiveSelf()) return;
  const int index = kind.lastBeforeBuy;
  if (index < 0 || static_cast<std::size_t>(index) >= kind.states.size()) return;
  if (kind.states[static_cast<std::size_t>(index)] > 0) return;
  const int price = ParseLabelNumber(gemAmount);
  const bool bought = gameplayMenuManager->wallet.SpendGems(price, [this, &kind, index] {
    SoundEffects::Play("cash");
    Wear(kind, index);
    StartShootStars();
  });
  if (!bought) BringCoinsDeals();
}

void ShopMenuManager2::BringCoinsDeals() {
  if (gm) gm->FromSomeMenuToCoinsMenu();
}

// --- the star burst ------------------------------------------------------------------------------

void ShopMenuManager2::StartShootStars() { StartSequence("ShootStars", ShootStars()); }

// Five bursts of three stars from the preview figure, each with a small shake and a coin sound.
Sequence ShopMenuManager2::ShootStars() {
  co_await Wait(kBurstGap);
  ++count1;
  if (gm && gm->shake) gm->shake->Shake(kShakeAmount, kShakeSeconds);
  const Vec3 at = Previewed().Object().Position();
  for (int i = 0; i < kStarsPerBurst; ++i) ThrowStar(at);
  SoundEffects::Play("coin");
  if (count1 >= kBursts) {
    count1 = 0;
    co_return;
  }
  StartShootStars();
}

// The particles are the upgrades page's: one pool serves every shop burst.
void ShopMenuManager2::ThrowStar(Vec3 at) {
  if (!upgradesShopManager || !gm) return;
  FallFromBuyUpgradeEffect& particle = upgradesShopManager->TakeParticle();
  const PlayerController& player = gm->Player();
  const bool first = GetServices().random->Value() < kFirstColourShare;
  if (Sprite* sprite = particle.Object().Get<Sprite>()) sprite->color = first ? player.color1 : player.color2;
  particle.Object().SetActive(true);
  particle.Object().SetPosition({at.x, at.y, 0});
}

}  // namespace updraft
