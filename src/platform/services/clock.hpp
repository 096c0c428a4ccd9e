#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace updraft {

// Local date and time as ticks: 100-nanosecond intervals since 0001-01-01 00:00:00 on the
// proleptic Gregorian calendar, with the device's time zone applied. Daily rewards and
// timers are stored in the profile in this form.
class Clock {
 public:
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

  virtual ~Clock() = default;
  virtual std::int64_t LocalTicks() const = 0;

  // Fields are not range-checked: month 13 or day 0 roll over as plain arithmetic does.
  static constexpr std::int64_t TicksFromDate(int year, int month, int day, int hour, int minute,
                                              int second) {
    std::int64_t seconds = DaysFromEpoch(year, month, day) * 86'400 + std::int64_t{hour} * 3'600 +
                           std::int64_t{minute} * 60 + second;
    return seconds * kTicksPerSecond;
  }

  static std::string FormatTicks(std::int64_t ticks);
  // Strict: decimal digits with an optional leading '-', nothing else, and no overflow.
  static bool ParseTicks(std::string_view text, std::int64_t& out);

 private:
  // Days since 0001-01-01, by counting whole 400-year eras from March so leap days fall last.
  static constexpr std::int64_t DaysFromEpoch(int year, int month, int day) {
    std::int64_t y = std::int64_t{year} - (month <= 2 ? 1 : 0);
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    std::int64_t yearOfEra = y - era * 400;
    std::int64_t monthFromMarch = month > 2 ? month - 3 : month + 9;
    std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 0000-03-01 is day 0 of era 0; 0001-01-01 is 306 days after it.
    return era * 146'097 + dayOfEra - 306;
  }
};

}  // namespace updraft
