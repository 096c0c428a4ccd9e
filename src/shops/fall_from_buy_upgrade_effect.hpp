#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

class RigidBody;
class Sprite;
class UpgradesShopManager;

// One coloured piece of a purchase burst: thrown and faded like the death debris (on the joint
// world's bodies, with the reward showers), then handed back to the shop's shared particle pool
// after its three seconds. Whoever takes it colours and places it before activating it.
class FallFromBuyUpgradeEffect : public Behaviour {
 public:
  float x = 0;  // the push
  float y = 0;
  float r = 0;  // spin, degrees per 1/60 s
  RigidBody* myRigid = nullptr;
  float timeToHide = 3;
  UpgradesShopManager* upgradesShopManager = nullptr;  // the pool's owner
  Sprite* theSprite = nullptr;
  float a = 1;     // opacity
  float size = 1;  // scale

  void Awake() override;
  void Start() override;
  void OnTakenFromPool() override { taken = true; }
  // Thrown only when a user took it: the pool making it at scene start draws no random numbers.
  void OnActivated() override;

 private:
  bool taken = false;

  Sequence Hide();
};

}  // namespace updraft
