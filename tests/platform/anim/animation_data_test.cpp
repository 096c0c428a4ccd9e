/*
 * Checks how a track of timed keys is read at a given time: blended between keys, or stepped,
 * where a key's value holds until the next one. A table of cases covers the plain lookup, and a
 * separate test compares it with the overload that keeps a span between calls.
 */
#include "platform/anim/animation_data.hpp"

#include <gtest/gtest.h>

namespace updraft {
namespace {

struct SampleCase {
  const char* what;
  std::vector<AnimKey> keys;
  bool stepped;
  float time;
  float expected;
};

class AnimTrackSample : public ::testing::TestWithParam<SampleCase> {};

TEST_P(AnimTrackSample, ReadsTheKeys) {
  const SampleCase& c = GetParam();
  AnimTrack track;
  track.keys = c.keys;
  track.stepped = c.stepped;
  EXPECT_FLOAT_EQ(track.Sample(c.time), c.expected) << c.what;
}

// The span kept between calls is only a short cut: whatever it holds, from whichever time asked
// before, each time reads what a fresh search reads.
TEST(AnimTrackSpan, KeptSpansReadAsAFreshSearch) {
  AnimTrack track;
  track.keys = {{0, 0}, {0.2f, 5}, {0.2f, 9}, {0.7f, -3}, {1, 2}, {1.6f, 2}};
  // The times go forwards, backwards and past both ends, so the span left by one read is often
  // wrong for the next.
  const float times[] = {0.1f, 0.15f, 0.2f, 0.5f, 0.7f, 0.9f, 1.3f, 0.05f, 1.5f, 0.3f, 2, -1, 0.6f, 0.61f};
  for (const bool stepped : {false, true}) {
    track.stepped = stepped;
    std::size_t span = 0;
    for (const float t : times) EXPECT_EQ(track.Sample(t, span), track.Sample(t)) << t << (stepped ? " stepped" : "");
    // 99 lies far beyond the six keys, so a kept span must be checked before it is used as an
    // index.
    for (std::size_t stale : {std::size_t{0}, std::size_t{3}, std::size_t{99}}) {
      span = stale;
      EXPECT_EQ(track.Sample(0.65f, span), track.Sample(0.65f)) << "stale span " << stale;
    }
  }
}

const std::vector<AnimKey> kRamp{{0.5f, 10}, {1.5f, 20}, {2.5f, 0}};

// On the ramp 0.75 is a quarter of the way from 0.5 to 1.5, so 10 + 0.25 * 10 = 12.5. With two
// keys at time 1 the later one is read, 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimTrackSample,
    ::testing::Values(SampleCase{"linear, a quarter into the first span", kRamp, false, 0.75f, 12.5f},
                      SampleCase{"linear, into the second span", kRamp, false, 2.0f, 10},
                      SampleCase{"linear, on a key", kRamp, false, 1.5f, 20},
                      SampleCase{"before the first key holds it", kRamp, false, 0, 10},
                      SampleCase{"after the last key holds it", kRamp, false, 9, 0},
                      SampleCase{"stepped holds the key before", kRamp, true, 1.49f, 10},
                      SampleCase{"stepped switches on the key", kRamp, true, 1.5f, 20},
                      SampleCase{"stepped before the first key", kRamp, true, 0.1f, 10},
                      SampleCase{"stepped after the last key", kRamp, true, 3, 0},
                      SampleCase{"one key is a constant", {{1, 7}}, false, 0.3f, 7},
                      SampleCase{"two keys at one time jump there", {{0, 1}, {1, 1}, {1, 5}, {2, 5}}, false, 1, 5},
                      SampleCase{"no keys reads zero", {}, false, 1, 0}));

}  // namespace
}  // namespace updraft
