#pragma once

#include "platform/core/scene.hpp"

namespace updraft {

// The saved timer of the prize wheel's free spin.
class WheelTimerManager : public Behaviour {
 public:
};

}  // namespace updraft
