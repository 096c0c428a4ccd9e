#pragma once

#include "hazards/moving_saw2.hpp"
#include "hazards/sweeping_saw.hpp"

namespace updraft {

// The saw that sweeps up and down (tag "movingSawSide" on the group). Its group is turned a
// quarter so that the group's x axis, along which the sweep turns, runs upwards.
class MovingSawSide : public SweepingSaw {
 public:
  float y = 0;  // y placed this frame

 protected:
  void PlaceAtStart() override;
  void Sweep(float step) override;
};

}  // namespace updraft
