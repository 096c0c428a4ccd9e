// stand-in: replaced by the chars branch at merge
#include "shops/shop_menu_manager2.hpp"

#include "game_flow/game_manager.hpp"
#include "platform/anim/animator.hpp"

namespace updraft {

void ShopMenuManager2::Awake() {
  gm = Find<GameManager>();
  anim2 = Object().Get<Animator>();
}

void ShopMenuManager2::CloseShop() {
  if (cantPress || !gm) return;
  if (anim2) anim2->Play("closeShopAnim");
  StartSequence("CloseShop", gm->CloseShop());
  cantPress = true;
}

}  // namespace updraft
