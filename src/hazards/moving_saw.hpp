#pragma once

#include "hazards/moving_saw2.hpp"
#include "hazards/sweeping_saw.hpp"

namespace updraft {

// The saw that sweeps sideways across its group (tag "movingSaw" on the group).
class MovingSaw : public SweepingSaw {
 public:
  float x = 0;  // x placed this frame

 protected:
  void PlaceAtStart() override;
  void Sweep(float step) override;
};

}  // namespace updraft
