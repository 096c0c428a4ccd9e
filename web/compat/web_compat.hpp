#pragma once

// What the browser toolchain's C++ library (libc++ 13) does not have yet, in the shape the game's
// sources use. Included ahead of every source of the browser build; the desktop build never sees it.

#include <charconv>
#include <cstring>
#include <experimental/coroutine>
#include <type_traits>

#include "float_chars.hpp"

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

// The library declares no floating-point from_chars or to_chars; these stand in (float_chars.hpp).
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  return ::web_compat::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
  return ::web_compat::FromChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) { return ::web_compat::ToChars(first, last, value); }
inline to_chars_result to_chars(char* first, char* last, float value) { return ::web_compat::ToChars(first, last, value); }

}  // namespace std
