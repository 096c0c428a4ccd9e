// stand-in: replaced by the chars branch at merge
#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

class Animator;
class GameManager;

// The characters page's controller, as far as the shop moves need it.
class ShopMenuManager2 : public Behaviour {
 public:
  bool cantPress = false;
  GameManager* gm = nullptr;
  Animator* anim2 = nullptr;

  void Awake() override;
  void Reset() {}
  void CloseShop();
};

}  // namespace updraft
