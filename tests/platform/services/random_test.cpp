/*
 * Checks the seeded generator with exact sequences for fixed seeds and with statistical limits on
 * larger samples. All seeds are constants, so even the statistical tests see the same draws on
 * each run and do not fail by chance. Bounds may come in either order, and an int range includes
 * both of its ends.
 */
#include "platform/services/random.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <climits>
#include <vector>

namespace updraft {
namespace {

// The full int range passes raw generator output through (offset by INT_MIN), which pins the
// core to the published PCG32 vector for seed 42, stream 54.
TEST(RandomTest, FullIntRangeMatchesReferenceGenerator) {
  // Adding 2^31 to the first value, 559678135, gives back the raw output 2707161783.
  Random random(42);
  const std::array<int, 6> expected = {559678135, -79170551, 974992176, 64156307, 1067743307, 1273847918};
  for (int value : expected) EXPECT_EQ(random.Range(INT_MIN, INT_MAX), value);
}

// Worked out by an independent implementation: a change here changes every seeded course.
TEST(RandomTest, SmallRangeSequenceIsPinned) {
  // Narrowing raw output to a small span is pinned here; the full range does not exercise that
  // step.
  Random random(2026);
  const std::array<int, 10> expected = {75, 37, 26, 50, 17, 68, 88, 90, 29, 13};
  for (int value : expected) EXPECT_EQ(random.Range(1, 100), value);
}

TEST(RandomTest, SameSeedRepeatsAndReseedRestarts) {
  Random first(7);
  Random second(7);
  std::vector<float> drawn;
  for (int i = 0; i < 300; ++i) {
    // Mixing three kinds of draw shows that both generators also stay in step from one kind to the
    // next.
    ASSERT_EQ(first.Range(-50, 50), second.Range(-50, 50));
    ASSERT_EQ(first.Range(-2.0f, 3.0f), second.Range(-2.0f, 3.0f));
    float value = first.Value();
    ASSERT_EQ(value, second.Value());
    drawn.push_back(value);
  }
  first.Seed(7);
  for (int i = 0; i < 300; ++i) {
    // The results are dropped, but the calls are needed: they advance the generator as they did in
    // the first pass.
    first.Range(-50, 50);
    first.Range(-2.0f, 3.0f);
    ASSERT_EQ(first.Value(), drawn[static_cast<std::size_t>(i)]);
  }
  Random other(8);
  Random again(7);
  int differences = 0;
  for (int i = 0; i < 20; ++i) differences += other.Range(0, 1'000'000) != again.Range(0, 1'000'000);
  EXPECT_GT(differences, 15);
}

TEST(RandomTest, IntRangeReachesBothEndsAndNothingOutside) {
  struct Case {
    int a;
    int b;
  };
  // Swapped bounds, negative ones and both edges of int, where signed arithmetic such as high + 1
  // would overflow.
  const Case cases[] = {{1, 6}, {6, 1}, {-3, -1}, {INT_MAX - 2, INT_MAX}, {INT_MIN, INT_MIN + 1}, {0, 1}};
  Random random(99);
  for (const Case& c : cases) {
    int low = std::min(c.a, c.b);
    int high = std::max(c.a, c.b);
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
      int value = random.Range(c.a, c.b);
      ASSERT_GE(value, low) << c.a << ".." << c.b;
      ASSERT_LE(value, high) << c.a << ".." << c.b;
      sawLow |= value == low;
      sawHigh |= value == high;
    }
    EXPECT_TRUE(sawLow && sawHigh) << c.a << ".." << c.b;
  }
  EXPECT_EQ(random.Range(5, 5), 5);
}

TEST(RandomTest, IntRangeIsEvenlySpread) {
  Random random(3);
  std::array<int, 10> counts{};
  constexpr int kDraws = 100'000;
  for (int i = 0; i < kDraws; ++i) ++counts[static_cast<std::size_t>(random.Range(0, 9))];
  // Each digit is expected 10'000 times, give or take 500, which is about five standard
  // deviations.
  for (int count : counts) EXPECT_NEAR(count, kDraws / 10, kDraws / 10 / 20);
}

// A span of 3 * 2^30: plain modulo would land in the lowest third half of the time.
TEST(RandomTest, LargeSpanHasNoModuloBias) {
  Random random(11);
  const int low = INT_MIN;
  const int high = 0x3FFFFFFF;
  // Modulo would fold the top 2^30 of the 2^32 raw values onto this third, giving it two quarters
  // of the draws. The tolerance of 0.02 easily tells that 0.5 from 0.333.
  const long long thirdEnd = static_cast<long long>(low) + (1LL << 30);
  constexpr int kDraws = 30'000;
  int inLowestThird = 0;
  for (int i = 0; i < kDraws; ++i) inLowestThird += random.Range(low, high) < thirdEnd;
  EXPECT_NEAR(static_cast<double>(inLowestThird) / kDraws, 1.0 / 3.0, 0.02);
}

TEST(RandomTest, FloatsStayInsideTheirRange) {
  struct Case {
    float a;
    float b;
  };
  // The width of -FLT_MAX to FLT_MAX overflows a float to infinity, and the last range is so
  // narrow that rounding could carry a result past its end.
  const Case cases[] = {{0.0f, 1.0f}, {3.0f, -2.0f}, {-FLT_MAX, FLT_MAX}, {1.0f, 1.0f}, {0.1f, 0.100001f}};
  Random random(5);
  for (const Case& c : cases) {
    float low = std::min(c.a, c.b);
    float high = std::max(c.a, c.b);
    for (int i = 0; i < 2000; ++i) {
      float value = random.Range(c.a, c.b);
      ASSERT_GE(value, low) << c.a << ".." << c.b;
      ASSERT_LE(value, high) << c.a << ".." << c.b;
    }
  }
  float smallest = 1.0f;
  float largest = 0.0f;
  double sum = 0;
  for (int i = 0; i < 20'000; ++i) {
    float value = random.Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    smallest = std::min(smallest, value);
    largest = std::max(largest, value);
    sum += value;
  }
  // Of 20'000 even draws, about 20 fall below 0.001 and about 20 above 0.999.
  EXPECT_LT(smallest, 0.001f);
  EXPECT_GT(largest, 0.999f);
  EXPECT_NEAR(sum / 20'000, 0.5, 0.01);
}

}  // namespace
}  // namespace updraft
