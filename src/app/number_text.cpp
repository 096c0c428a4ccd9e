/*
 * Converts numbers to and from text by the same rules in every locale. Both readers share one
 * whole-text parse, and both writers one template.
 */
#include "app/number_text.hpp"

#include <charconv>
#include <cmath>

namespace updraft {
namespace {

// Every whole number below this has an exact double (and float) and an exact 64-bit integer.
constexpr double kExactWholeLimit = 9007199254740992.0;  // 2^53

template <class T>
bool ReadAll(std::string_view text, T& out) {
  // For "12x" from_chars stores 12 and stops at the x, so `out` can change although the result is
  // false. ReadNumber parses into a local for that reason.
  const char* end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, out);
  return r.ec == std::errc() && r.ptr == end && !text.empty();
}

template <class T>
std::string Format(T value) {
  const double wide = static_cast<double>(value);
  // The bound is tested before the cast, which is undefined for a double beyond 64 bits.
  if (std::isfinite(wide) && std::trunc(wide) == wide && std::fabs(wide) < kExactWholeLimit)
    return std::to_string(static_cast<std::int64_t>(wide));
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

}  // namespace

bool ReadNumber(std::string_view text, double& out) {
  double value = 0;
  if (!ReadAll(text, value) || !std::isfinite(value)) return false;
  out = value;
  return true;
}

bool ReadWhole(std::string_view text, std::int64_t& out) { return ReadAll(text, out); }

std::string FormatNumber(double value) { return Format(value); }

std::string FormatNumber(float value) { return Format(value); }

}  // namespace updraft
