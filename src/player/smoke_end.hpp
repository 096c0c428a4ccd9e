#pragma once

#include "player/smoke.hpp"

namespace updraft {

// The puff of a breaking saw, from the smoke-end pool.
class SmokeEnd : public Smoke {
 protected:
  const char* AnimationName() const override { return "smokeEnd"; }
};

}  // namespace updraft
