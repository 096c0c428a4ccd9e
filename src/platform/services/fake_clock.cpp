/*
 * Moves the hand-set clock, rounding to the nearest whole tick.
 */
#include "platform/services/fake_clock.hpp"

#include <cmath>

namespace updraft {

void FakeClock::Advance(double seconds) {
  ticks += std::llround(seconds * static_cast<double>(kTicksPerSecond));
}

}  // namespace updraft
