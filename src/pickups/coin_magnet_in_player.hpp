#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

// On the character's magnet field: every coin that enters the field is pulled onto the
// character. The field's collider sets the magnet's reach.
class CoinMagnetInPlayer : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace updraft
