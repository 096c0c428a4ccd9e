/*
 * Feeds argument lists to ParseCommandLine and checks both sides of its numeric rules. A table of
 * bad flags must be refused with a message that gives the range, and one long list of values, most
 * of them at their upper limit, must come back unchanged in the options.
 */
#include "app/command_line.hpp"

#include <gtest/gtest.h>

namespace updraft {
namespace {

struct BadFlag {
  std::vector<std::string> args;
  const char* wrong;  // a fragment of the message
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in BadFlag's
// namespace; a failing case then shows its arguments instead of raw bytes.
void PrintTo(const BadFlag& b, std::ostream* os) {
  for (const std::string& a : b.args) *os << a << " ";
}

class CommandLineBad : public testing::TestWithParam<BadFlag> {};

// No number from the command line reaches a cast or a loop bound unless it is in its range.
TEST_P(CommandLineBad, IsRefusedWithItsRange) {
  const ParseResult r = ParseCommandLine(GetParam().args);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find(GetParam().wrong), std::string::npos) << r.error;
}

// Some values sit just past a limit, others are text a loose number parser could let through: nan
// compares false with both bounds, and 1e400 overflows a double. The 481 case lies within 0 to
// 2048 and fails on the second rule, half the height: 960 / 2 = 480.
INSTANTIATE_TEST_SUITE_P(
    Flags, CommandLineBad,
    testing::Values(BadFlag{{"--seconds", "nan"}, "--seconds needs a number of seconds from 0 to 1000000, not 'nan'"},
                    BadFlag{{"--seconds", "inf"}, "from 0 to 1000000, not 'inf'"},
                    BadFlag{{"--seconds", "1e400"}, "from 0 to 1000000"},
                    BadFlag{{"--seconds", "-1"}, "from 0 to 1000000"},
                    BadFlag{{"--seconds", "1e7"}, "from 0 to 1000000"},
                    BadFlag{{"--frames", "1e9"}, "--frames needs a whole number of frames from 0 to 100000000"},
                    BadFlag{{"--frames", "100000001"}, "from 0 to 100000000"},
                    BadFlag{{"--frames", "1.5"}, "from 0 to 100000000"},
                    BadFlag{{"--seed", "-1"}, "--seed needs a whole number from 0 to 18446744073709551615, not '-1'"},
                    BadFlag{{"--seed", "nan"}, "--seed needs a whole number"},
                    BadFlag{{"--seed", "99999999999999999999999"}, "--seed needs a whole number"},
                    BadFlag{{"--size", "0x0"}, "--size needs WIDTHxHEIGHT, each from 64 to 4096 pixels"},
                    BadFlag{{"--size", "100000x100000"}, "each from 64 to 4096 pixels"},
                    BadFlag{{"--size", "540x"}, "each from 64 to 4096 pixels"},
                    BadFlag{{"--safe-top", "-1"}, "--safe-top needs pixels from 0 to 2048, not '-1'"},
                    BadFlag{{"--safe-top", "99999999999"}, "from 0 to 2048"},
                    BadFlag{{"--size", "540x960", "--safe-top", "481"},
                            "--safe-top 481 hides more than half of the 960-pixel game area; give at most 480"},
                    BadFlag{{"--autoplay", "--runs", "0"}, "--runs needs a whole number of runs from 1 to 100000"},
                    BadFlag{{"--autoplay", "--runs", "1e12"}, "from 1 to 100000"}));

TEST(CommandLine, NumbersInTheirRangesAreKept) {
  // Limits are inclusive. A safe top of 2048 meets both of its rules at once, being the flag's
  // maximum and exactly half of 4096.
  const ParseResult r = ParseCommandLine({"--headless", "--seconds", "1.5", "--frames", "100000000", "--seed",
                                          "18446744073709551615", "--size", "64x4096", "--safe-top", "2048",
                                          "--autoplay", "--runs", "100000"});
  // Stops on a refusal, because the optionals dereferenced below could then be empty.
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(*r.options.seconds, 1.5);
  EXPECT_EQ(*r.options.frames, 100000000);
  EXPECT_EQ(r.options.seed, 18446744073709551615u);
  EXPECT_EQ(r.options.width, 64);
  EXPECT_EQ(r.options.height, 4096);
  EXPECT_EQ(r.options.safeAreaTop, 2048);
  EXPECT_EQ(*r.options.runs, 100000);
}

}  // namespace
}  // namespace updraft
