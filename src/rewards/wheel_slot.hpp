#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

class Wheel;

// One prize sector: a trigger on the wheel's rim that stops the crawling wheel when it reaches
// the arrow (the trigger tagged "wheelArrow").
class WheelSlot : public Behaviour {
 public:
  int prize = 0;  // coins, a scene value
  Wheel* wheel = nullptr;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace updraft
