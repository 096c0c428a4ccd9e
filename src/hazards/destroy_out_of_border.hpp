#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

// On the border: every course object that falls out of it below the view goes back to its pool
// (hazards and coins) or is hidden (the power-up pickups), by its tag.
class DestroyOutOfBorder : public Behaviour {
 public:
  void OnTriggerLeave(Collider& other) override;

  // Sends one object back the way its tag says; false for a tag the border ignores.
  static bool PutAway(SceneObject& object);
};

}  // namespace updraft
