#pragma once

// What the browser toolchain's C++ library (libc++ 13) does not have yet, in the shape the game's
// sources use. Included ahead of every source of the browser build; the desktop build never sees it.

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <experimental/coroutine>
#include <string>
#include <type_traits>

namespace std {

// The compiler finds these by their standard names; the library still keeps them experimental.
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;

#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
To bit_cast(const From& from) noexcept {
  To to;
  std::memcpy(&to, &from, sizeof(To));
  return to;
}
#endif

// Floating-point from_chars and to_chars in the standard's shape, over the C library: general
// format only, no leading space or '+', no hexadecimal; to_chars writes the shortest text that
// reads back to the same value.
namespace web_compat {

template <class T>
T ReadC(const char* text, char** end) {
  if constexpr (is_same_v<T, float>) return std::strtof(text, end);
  else return std::strtod(text, end);
}

template <class T>
from_chars_result FromChars(const char* first, const char* last, T& value) {
  const std::string text(first, last);
  if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0])) ||
      text.find_first_of("xX") != std::string::npos)
    return {first, errc::invalid_argument};
  char* end = nullptr;
  errno = 0;
  const T read = ReadC<T>(text.c_str(), &end);
  const auto used = static_cast<std::size_t>(end - text.c_str());
  if (used == 0) return {first, errc::invalid_argument};
  if (errno == ERANGE) return {first + used, errc::result_out_of_range};
  value = read;
  return {first + used, errc()};
}

template <class T>
to_chars_result ToChars(char* first, char* last, T value) {
  constexpr int kMostDigits = is_same_v<T, float> ? 9 : 17;
  char text[32];
  int length = 0;
  for (int digits = 1; digits <= kMostDigits; ++digits) {
    length = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (ReadC<T>(text, nullptr) == value || value != value) break;
  }
  if (length < 0 || length > last - first) return {last, errc::value_too_large};
  std::memcpy(first, text, static_cast<std::size_t>(length));
  return {first + length, errc()};
}

}  // namespace web_compat

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  return web_compat::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
  return web_compat::FromChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) { return web_compat::ToChars(first, last, value); }
inline to_chars_result to_chars(char* first, char* last, float value) { return web_compat::ToChars(first, last, value); }

}  // namespace std
