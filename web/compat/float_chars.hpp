#pragma once

// Floating-point from_chars and to_chars in the standard's shape, over the C library, for a C++
// library that lacks them (the browser build's): general format only, no leading space or '+', no
// hexadecimal; ToChars writes the shortest text that reads back to the same value. The desktop
// tests hold them to the standard library's own answers.

#include <cctype>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

namespace web_compat {

template <class T>
T ReadC(const char* text, char** end) {
  if constexpr (std::is_same_v<T, float>) return std::strtof(text, end);
  else return std::strtod(text, end);
}

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
  // The C reader would take "0x10" as sixteen; the standard's general format reads its "0" alone.
  std::string text(first, last);
  text.resize(std::min(text.size(), text.find_first_of("xX")));
  if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0])))
    return {first, std::errc::invalid_argument};
  char* end = nullptr;
  errno = 0;
  const T read = ReadC<T>(text.c_str(), &end);
  const auto used = static_cast<std::size_t>(end - text.c_str());
  if (used == 0) return {first, std::errc::invalid_argument};
  // The C reader says ERANGE for a subnormal too; only overflow and underflow to zero are out of range.
  if (errno == ERANGE && (read == 0 || std::isinf(read))) return {first + used, std::errc::result_out_of_range};
  value = read;
  return {first + used, std::errc()};
}

template <class T>
std::to_chars_result ToChars(char* first, char* last, T value) {
  constexpr int kMostDigits = std::is_same_v<T, float> ? 9 : 17;
  char text[32];
  int length = 0;
  for (int digits = 1; digits <= kMostDigits; ++digits) {
    length = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (ReadC<T>(text, nullptr) == value || value != value) break;
  }
  if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, text, static_cast<std::size_t>(length));
  return {first + length, std::errc()};
}

}  // namespace web_compat
