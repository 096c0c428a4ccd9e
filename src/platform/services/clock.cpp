#include "platform/services/clock.hpp"

#include <charconv>
#include <system_error>

namespace updraft {

std::string Clock::FormatTicks(std::int64_t ticks) {
  char text[24];
  auto result = std::to_chars(text, text + sizeof text, ticks);
  return std::string(text, result.ptr);
}

bool Clock::ParseTicks(std::string_view text, std::int64_t& out) {
  // from_chars already refuses '+', spaces and overflow; insisting it consumes every
  // character refuses trailing junk such as "12a".
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto result = std::from_chars(text.data(), end, value);
  if (result.ec != std::errc{} || result.ptr != end) return false;
  out = value;
  return true;
}

}  // namespace updraft
