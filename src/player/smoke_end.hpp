#pragma once

#include "player/smoke.hpp"

namespace updraft {

// The puff of a breaking saw, returned to the controller's smoke-end pool.
class SmokeEnd : public Smoke {
 protected:
  const char* AnimationName() const override { return "smokeEnd"; }
  void ReturnToPool() override;
};

}  // namespace updraft
