#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

// Sits on a moving saw's group (which carries the tag and the collider that the border and the
// clearing objects see) and names the saw child. A saw that hid after breaking shows again
// whenever its group is taken from the pool, so every group is laid whole.
class MovingSaw2 : public Behaviour {
 public:
  SceneObject* theSaw = nullptr;

  void OnTakenFromPool() override { ShowSaw(); }
  void ShowSaw() {
    if (theSaw) theSaw->SetActive(true);
  }
};

}  // namespace updraft
