/*
 * Closes the coins page once per opening: cantPress makes repeated presses do nothing, so the
 * slide and the controller's close sequence are started a single time.
 */
#include "shops/coins_shop_manager.hpp"

#include "game_flow/game_manager.hpp"
#include "platform/anim/animator.hpp"

namespace updraft {

void CoinsShopManager::Awake() {
  gm = Find<GameManager>();
  anim2 = Object().Get<Animator>();
}

void CoinsShopManager::CloseShop() {
  if (cantPress || !gm) return;
  if (anim2) anim2->Play("closeShopAnim");
  StartSequence("CloseCoinsShop", gm->CloseCoinsShop());
  cantPress = true;
}

}  // namespace updraft
