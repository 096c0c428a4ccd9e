#pragma once

#include "player/fall_from_die_effect.hpp"

namespace updraft {

class UpgradesShopManager;

// One coloured piece of a purchase burst: thrown like the death debris, then handed back to
// the shop's shared particle pool after its three seconds. Whoever takes it colours and places
// it before activating it.
class FallFromBuyUpgradeEffect : public FallFromDieEffect {
 public:
  UpgradesShopManager* upgradesShopManager = nullptr;  // the pool's owner

  void Start() override;
  void OnTakenFromPool() override { taken = true; }
  // Thrown only when a user took it: the pool making it at scene start draws no random numbers.
  void OnActivated() override;

 protected:
  void PutAway() override;

 private:
  bool taken = false;
};

}  // namespace updraft
