#pragma once

#include "platform/services/clock.hpp"

namespace updraft {

// The device's real local time, following the time zone and daylight saving as they change.
class SystemClock : public Clock {
 public:
  std::int64_t LocalTicks() const override;
};

}  // namespace updraft
