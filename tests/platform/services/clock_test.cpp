/*
 * Tests the conversion of calendar dates to ticks, the text form of ticks, and the fake and system
 * clocks. Ticks count from the start of year 1, with ten million to a second. The fake clock is
 * moved by hand and compared exactly, whereas the system clock is held between two readings of UTC
 * taken around it, under several values of TZ.
 */
#include "platform/services/clock.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "platform/services/fake_clock.hpp"
#include "platform/services/system_clock.hpp"

namespace updraft {
namespace {

TEST(ClockTest, TicksFromDateMatchesCalendar) {
  struct Case {
    int year, month, day, hour, minute, second;
    std::int64_t ticks;
  };
  // Values from an independent date library.
  const Case cases[] = {
      {1, 1, 1, 0, 0, 0, 0},
      {1, 1, 1, 0, 0, 1, Clock::kTicksPerSecond},
      {1970, 1, 1, 0, 0, 0, 621355968000000000},
      {1900, 3, 1, 0, 0, 0, 599317056000000000},  // 1900 has no 29 February
      {2000, 2, 29, 23, 59, 59, 630874655990000000},
      {2026, 1, 1, 12, 0, 0, 639028656000000000},
      {9999, 12, 31, 23, 59, 59, 3155378975990000000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Clock::TicksFromDate(c.year, c.month, c.day, c.hour, c.minute, c.second), c.ticks)
        << c.year << "-" << c.month << "-" << c.day;
  }
  // The same number as the 2026 noon case above, which ties the fake clock's start to a checked
  // date.
  static_assert(FakeClock::kDefaultStart == 639028656000000000);
}

TEST(ClockTest, FormatAndParseRoundTrip) {
  const std::int64_t values[] = {0, -1, 42, FakeClock::kDefaultStart, std::numeric_limits<std::int64_t>::max(),
                                 std::numeric_limits<std::int64_t>::min()};
  for (std::int64_t value : values) {
    std::string text = Clock::FormatTicks(value);
    // The start value 7 is none of the tested ones, so a parse that reports success without
    // writing is caught.
    std::int64_t parsed = 7;
    ASSERT_TRUE(Clock::ParseTicks(text, parsed)) << text;
    EXPECT_EQ(parsed, value);
  }
  EXPECT_EQ(Clock::FormatTicks(639028656000000000), "639028656000000000");
}

TEST(ClockTest, ParseRejectsAnythingButPlainDigits) {
  // The long numbers are out of range: the first is one above the largest 64-bit value, the second
  // one below the smallest.
  const char* rejected[] = {"",   "12a", "a12", "+12", " 12", "12 ", "-", "--1", "1.5", "1e3", "0x10",
                            "9223372036854775808", "-9223372036854775809", "99999999999999999999"};
  for (const char* text : rejected) {
    std::int64_t out = 123;
    EXPECT_FALSE(Clock::ParseTicks(text, out)) << '"' << text << '"';
    EXPECT_EQ(out, 123) << "left untouched on failure: " << text;
  }
}

TEST(ClockTest, FakeClockStartsAtDefaultAndMoves) {
  FakeClock clock;
  EXPECT_EQ(clock.LocalTicks(), Clock::TicksFromDate(2026, 1, 1, 12, 0, 0));
  clock.Advance(1.5);
  EXPECT_EQ(clock.LocalTicks(), FakeClock::kDefaultStart + 15'000'000);
  // Time may run backwards: 86,400 seconds is exactly one day.
  clock.Advance(-86'400.0);
  EXPECT_EQ(clock.LocalTicks(), FakeClock::kDefaultStart + 15'000'000 - Clock::kTicksPerDay);
  clock.Set(Clock::TicksFromDate(2026, 12, 24, 0, 0, 0));
  // The product of such a small fraction and the tick rate may land just under 1, so cutting it
  // off instead of rounding could lose the tick.
  clock.Advance(0.0000001);  // one tick
  EXPECT_EQ(clock.LocalTicks(), Clock::TicksFromDate(2026, 12, 24, 0, 0, 0) + 1);
}

// Puts TZ back however the test ends, so later tests in the same process see the real zone.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    // Copied into a string, since the pointer from getenv may no longer hold the old value once
    // setenv has run.
    if (const char* old = std::getenv("TZ")) previous = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (previous) {
      setenv("TZ", previous->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> previous;
};

std::int64_t UtcTicksNow() {
  // The constant is the number of seconds from year 1 to 1970, the table's 621355968000000000
  // ticks divided by ten million.
  return (static_cast<std::int64_t>(std::time(nullptr)) + 62135596800LL) * Clock::kTicksPerSecond;
}

TEST(ClockTest, SystemClockAppliesTheLocalZone) {
  struct Case {
    const char* zone;
    std::int64_t offsetSeconds;
  };
  // POSIX zone strings count west as positive, so "-05:30" is five and a half hours east.
  const Case cases[] = {{"UTC0", 0}, {"UPD-05:30", 5 * 3600 + 1800}, {"UPD+08", -8 * 3600}};
  // One clock serves all three zones, so it must not hold on to the offset found at construction.
  SystemClock clock;
  for (const Case& c : cases) {
    ScopedTimeZone zone(c.zone);
    std::int64_t before = UtcTicksNow();
    std::int64_t local = clock.LocalTicks();
    // time() drops the fraction of a second, so the clock may be almost a second ahead of it; the
    // extra second allows for that.
    std::int64_t after = UtcTicksNow() + Clock::kTicksPerSecond;
    std::int64_t offset = c.offsetSeconds * Clock::kTicksPerSecond;
    EXPECT_GE(local, before + offset) << c.zone;
    EXPECT_LE(local, after + offset) << c.zone;
  }
}

}  // namespace
}  // namespace updraft
