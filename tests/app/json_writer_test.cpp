/*
 * Checks the text the game writes for saved preferences and numbers, and the readers that take
 * numbers back in. The dump tests fill a store in memory, dump it and pass the result through
 * JsonCheck, so validity is judged by a separate reader before any value is compared. The number
 * tests then go to the formatting and reading functions directly, with values at the edges of
 * their types.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstdlib>
#include <map>
#include <string>

#include "app/json_check.hpp"
#include "app/number_text.hpp"
#include "app/state_dump.hpp"
#include "platform/services/memory_pref_store.hpp"

namespace updraft {
namespace {

using namespace std::string_literals;

// A profile can hold any bytes in its keys and strings: a tampered file, or a write cut short.
TEST(DumpPrefs, WritesJsonWhateverBytesTheKeysAndStringsHold) {
  MemoryPrefStore prefs;
  // The s suffix matters: without it the string holding \0 would end at that byte.
  const std::string nasty[] = {""s,
                               "quote\" back\\slash /"s,
                               "controls \x01\x1f\n\t\x7f"s,
                               "nul \0 inside"s,
                               "stray \xff\xfe \x80"s,
                               "cut \xe2\x82"s,
                               "overlong \xc0\xaf \xe0\x80\xaf"s,
                               "surrogate \xed\xa0\x80"s,
                               "past the last \xf4\x90\x80\x80"s,
                               "fine: \xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"s};
  for (const std::string& s : nasty) {
    // The prefixes keep the string and the integer for the same bytes under different keys, so odd
    // bytes are tried in keys as well as in values.
    prefs.SetString("s:" + s, s);
    prefs.SetInt("i:" + s, 1);
  }
  const std::string json = DumpPrefs(prefs).ToJson();
  JsonCheck check;
  ASSERT_TRUE(check.Read(json)) << check.error << "\n" << json;
  // Well-formed text comes back as it was; a byte that is not UTF-8 comes back as U+FFFD.
  auto has = [&](const std::string& s) {
    for (const std::string& seen : check.strings)
      if (seen == s) return true;
    return false;
  };
  EXPECT_TRUE(has("")) << "an empty key is still a key";
  EXPECT_TRUE(has("quote\" back\\slash /"));
  EXPECT_TRUE(has("controls \x01\x1f\n\t\x7f"s));
  EXPECT_TRUE(has("nul \0 inside"s));
  // One U+FFFD (EF BF BD) is expected for each bad byte, not one for each run: FF FE gives two.
  EXPECT_TRUE(has("stray \xef\xbf\xbd\xef\xbf\xbd \xef\xbf\xbd"));
  EXPECT_TRUE(has("cut \xef\xbf\xbd\xef\xbf\xbd"));
  EXPECT_TRUE(has("fine: \xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"));
}

// A balance of 1,234,567 must not read 1.23457e+06, and a float must read back as itself.
TEST(DumpPrefs, NumbersReadBackAsTheSameValue) {
  MemoryPrefStore prefs;
  prefs.SetInt("Coins", 1234567);
  prefs.SetInt("Most", INT_MAX);
  prefs.SetInt("Least", INT_MIN);
  prefs.SetFloat("Tenth", 0.1f);
  prefs.SetFloat("Big", 16777216.0f);
  prefs.SetFloat("Largest", FLT_MAX);
  prefs.SetFloat("Smallest", FLT_TRUE_MIN);
  const std::string json = DumpPrefs(prefs).ToJson();
  JsonCheck check;
  ASSERT_TRUE(check.Read(json)) << check.error << "\n" << json;
  // Only numbers were stored, so every string met should be a key. Equal counts are what let the
  // loop below pair the two lists by index.
  ASSERT_EQ(check.numbers.size(), check.strings.size()) << json;
  std::map<std::string, std::string> written;
  for (std::size_t i = 0; i < check.strings.size(); ++i) written[check.strings[i]] = check.numbers[i];
  EXPECT_EQ(written["Coins"], "1234567");
  EXPECT_EQ(written["Most"], "2147483647");
  EXPECT_EQ(written["Least"], "-2147483648");
  // 0.1f widened to double is about 0.100000001490116, so this holds only if floats are written
  // with the digits a float needs.
  EXPECT_EQ(written["Tenth"], "0.1");
  EXPECT_EQ(written["Big"], "16777216");
  // Only the value is compared here, which leaves the writer free in how it spells the extremes.
  EXPECT_EQ(std::strtof(written["Largest"].c_str(), nullptr), FLT_MAX) << written["Largest"];
  EXPECT_EQ(std::strtof(written["Smallest"].c_str(), nullptr), FLT_TRUE_MIN) << written["Smallest"];
}

TEST(FormatNumber, EveryDoubleReadsBackAsItself) {
  // 4.9e-324 is the smallest double above zero, and 9007199254740993 is 2^53 + 1, which the
  // compiler already rounds to a double.
  for (double d : {0.1, 1.0 / 3, -2.5e-300, 1e300, 4.9e-324, 9007199254740993.0, 123456789.125, -0.0, 1e16}) {
    const std::string text = FormatNumber(d);
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), d) << text;
  }
  EXPECT_EQ(FormatNumber(2000000000.0), "2000000000") << "a whole number in all its digits";
  EXPECT_EQ(FormatNumber(-42.0), "-42");
}

TEST(ReadNumber, RefusesWhatIsNotAFiniteNumber) {
  double d = 7;
  // strtod alone would take several of these, such as nan, 0x10 and the leading space; 1e400 is
  // well formed but too large for a double.
  for (const char* bad : {"", "nan", "NaN", "inf", "-inf", "infinity", "1e400", "1x", "0x10", " 1", "1 "})
    EXPECT_FALSE(ReadNumber(bad, d)) << bad;
  EXPECT_EQ(d, 7) << "a refused text leaves the value alone";
  ASSERT_TRUE(ReadNumber("-1.5e3", d));
  EXPECT_EQ(d, -1500);
  std::int64_t n = 0;
  // 1e3 is refused although its value is whole: no exponent is accepted. The row of nines does not
  // fit in 64 bits.
  for (const char* bad : {"", "1.5", "1e3", "99999999999999999999", "-"}) EXPECT_FALSE(ReadWhole(bad, n)) << bad;
}

}  // namespace
}  // namespace updraft
