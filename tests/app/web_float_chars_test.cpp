// The browser build's stand-ins for floating-point from_chars and to_chars, held to the desktop
// standard library's own answers: the profile and the scenarios read and write numbers through them.
#include "../../web/compat/float_chars.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace {

template <class T>
void ExpectReadsAsTheLibrary(std::string_view text) {
  // Both start at 7 so that a failed read shows: from_chars leaves its output alone on an error,
  // so "abc" and the overflowing "1e400" must leave 7 in ours as well.
  T ours = 7;
  T theirs = 7;
  const auto a = web_compat::FromChars(text.data(), text.data() + text.size(), ours);
  const auto b = std::from_chars(text.data(), text.data() + text.size(), theirs);
  EXPECT_EQ(a.ec, b.ec) << "'" << text << "'";
  // Where reading stops matters as much as the value: "12abc" ends at offset 2, and "0x10" reads
  // as 0 and ends at the x.
  EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << "'" << text << "'";
  // NaN is unequal even to itself, so it needs a test of its own.
  if (std::isnan(theirs)) EXPECT_TRUE(std::isnan(ours)) << "'" << text << "'";
  else EXPECT_EQ(ours, theirs) << "'" << text << "'";
}

TEST(WebFloatChars, ReadsAsTheStandardLibraryDoes) {
  // "+1" and " 1" are here because from_chars takes neither a plus sign nor leading blanks, unlike
  // strtod.
  for (const char* text : {"0", "1.5", "-2.25", ".5", "5.", "1e3", "1E-3", "3.4028235e38", "1e400", "-1e400",
                           "12abc", "1.5 ", "", "+1", " 1", "-", "e5", "abc", "0x10", "inf", "-nan", "007"}) {
    ExpectReadsAsTheLibrary<double>(text);
    ExpectReadsAsTheLibrary<float>(text);
  }
}

template <class T>
void ExpectWritesAsTheLibrary(T value) {
  char ours[64];
  char theirs[64];
  const auto a = web_compat::ToChars(ours, ours + sizeof ours, value);
  const auto b = std::to_chars(theirs, theirs + sizeof theirs, value);
  ASSERT_EQ(a.ec, std::errc());
  // The shortest text is one text, but it may be spelt "1e+20" or "1e20": both read back alike.
  T back = 0;
  web_compat::FromChars(ours, a.ptr, back);
  if (std::isnan(value)) EXPECT_TRUE(std::isnan(back));
  else EXPECT_EQ(back, value) << std::string(ours, a.ptr);
  // Two extra characters leave room for the spelling of the exponent, but not for needless digits:
  // 0.1 written as 0.10000000000000001 takes 19 characters against 3.
  EXPECT_LE(a.ptr - ours, b.ptr - theirs + 2) << std::string(ours, a.ptr) << " vs " << std::string(theirs, b.ptr);
}

TEST(WebFloatChars, WritesTheShortestTextThatReadsBack) {
  for (double v : {0.1, 1.0 / 3.0, 2.5, -1e-300, 1e300, 123456789.125, std::numeric_limits<double>::denorm_min()})
    ExpectWritesAsTheLibrary(v);
  // 1e-40f is subnormal, and 16777217 is 2^24 + 1, which a float cannot hold, so the literal is
  // already 16777216 when it is written.
  for (float v : {0.1f, 1.0f / 3.0f, 3.4028235e38f, -7.5f, 1e-40f, 16777217.0f}) ExpectWritesAsTheLibrary(v);
  char text[8];
  // The range ends after three of the eight chars. "0.3" would fit but would not read back as a
  // third, so the call has to fail rather than round.
  const auto r = web_compat::ToChars(text, text + 3, 1.0 / 3.0);
  EXPECT_EQ(r.ec, std::errc::value_too_large) << "a short buffer is refused, not overrun";
}

TEST(WebFloatChars, ShortestTextOfCommonValues) {
  char text[32];
  // The type decides the length: the same value widened to double would need 0.10000000149011612.
  const auto r = web_compat::ToChars(text, text + sizeof text, 0.1f);
  EXPECT_EQ(std::string(text, r.ptr), "0.1");
  const auto d = web_compat::ToChars(text, text + sizeof text, 2.88);
  EXPECT_EQ(std::string(text, d.ptr), "2.88");
}

}  // namespace
