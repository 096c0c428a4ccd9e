/*
 * Adds the zone offset in force at each reading to UTC, giving local 100-nanosecond ticks counted
 * from year 1.
 */
#include "platform/services/system_clock.hpp"

#include <time.h>

namespace updraft {

namespace {

// Seconds from 0001-01-01 to the Unix epoch.
constexpr std::int64_t kUnixEpochSeconds = Clock::TicksFromDate(1970, 1, 1, 0, 0, 0) / Clock::kTicksPerSecond;

}  // namespace

std::int64_t SystemClock::LocalTicks() const {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  // tm_gmtoff is seconds east of UTC, so UTC+2 adds 7200.
  std::int64_t seconds = std::int64_t{now.tv_sec} + local.tm_gmtoff + kUnixEpochSeconds;
  return seconds * kTicksPerSecond + now.tv_nsec / 100;
}

}  // namespace updraft
