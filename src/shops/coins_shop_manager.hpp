#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

class Animator;
class GameManager;

// The coins page: packs of coins and gems from the store and a rewarded advert. The page's
// object carries it, with the page's slide animator.
class CoinsShopManager : public Behaviour {
 public:
  bool cantPress = false;  // set by a close, cleared by the next move onto the page
  GameManager* gm = nullptr;
  Animator* anim2 = nullptr;

  void Awake() override;
  // Slides the page out and runs the controller's close on this object.
  void CloseShop();
};

}  // namespace updraft
