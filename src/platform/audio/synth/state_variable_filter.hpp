#pragma once

#include <algorithm>
#include <cmath>

#include "platform/audio/synth/synth_basics.hpp"

namespace updraft::synth {

enum class Filter { kLowPass, kBandPass, kHighPass };

// A state-variable filter in its trapezoidal form: stays stable while the cutoff sweeps.
// Run is called once a sample, so it stays here where the caller can inline it.
class StateVariableFilter {
 public:
  void Tune(float hz, float q) {
    const float g = std::tan(kPi * std::clamp(hz, 20.0f, 0.45f * kRate) / kRate);
    k = 1.0f / q;
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }

  float Run(float in, Filter filter) {
    const float v3 = in - ic2;
    const float v1 = a1 * ic1 + a2 * v3;
    const float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0f * v1 - ic1;
    ic2 = 2.0f * v2 - ic2;
    switch (filter) {
      case Filter::kLowPass:
        return v2;
      case Filter::kBandPass:
        return v1;
      case Filter::kHighPass:
        return in - k * v1 - v2;
    }
    return v2;
  }

 private:
  float k = 1.0f, a1 = 0.0f, a2 = 0.0f, a3 = 0.0f;
  float ic1 = 0.0f, ic2 = 0.0f;
};

}  // namespace updraft::synth
