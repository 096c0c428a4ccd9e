#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

class ToyMachine;

// The claw's trigger: grips the first prize it touches, and no other.
class Claw : public Behaviour {
 public:
  ToyMachine* toyMachine = nullptr;
  bool once = false;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace updraft
