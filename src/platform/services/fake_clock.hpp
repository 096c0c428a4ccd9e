#pragma once

#include "platform/services/clock.hpp"

namespace updraft {

// A clock the tests and scripted runs move by hand.
class FakeClock : public Clock {
 public:
  static constexpr std::int64_t kDefaultStart = TicksFromDate(2026, 1, 1, 12, 0, 0);

  std::int64_t LocalTicks() const override { return ticks; }
  void Set(std::int64_t newTicks) { ticks = newTicks; }
  // Negative seconds move the clock back, as a player changing the device time would.
  void Advance(double seconds);

 private:
  std::int64_t ticks = kDefaultStart;
};

}  // namespace updraft
