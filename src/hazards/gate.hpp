#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

class GameManager;

// A teleport gate: the character entering it during a run is carried to just above its partner
// gate. A protected character (boost, grace or shield) passes through. A gate without a partner
// is only a way out.
class Gate : public Behaviour {
 public:
  SceneObject* portal2 = nullptr;  // the partner gate
  GameManager* gm = nullptr;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace updraft
