#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

// On the border: every pooled object that falls out of it below the view goes back to its pool,
// whatever its kind, and the power-up pickups (one object each, tagged "powerups") are hidden.
class DestroyOutOfBorder : public Behaviour {
 public:
  void OnTriggerLeave(Collider& other) override;

  // Puts one object away; false for one the border leaves alone (neither pooled nor a pickup).
  static bool PutAway(SceneObject& object);
};

}  // namespace updraft
