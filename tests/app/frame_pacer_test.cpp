#include "app/frame_pacer.hpp"

#include <gtest/gtest.h>

#include <string>

namespace updraft {
namespace {

// The fake counter ticks in microseconds.
constexpr std::uint64_t kTicks = 1'000'000;
constexpr std::uint64_t kMs = kTicks / 1000;

struct CapCase {
  const char* name;
  bool vsync;           // the renderer says its presents wait for vsync
  int hertz;            // what the display reports
  std::uint64_t took;   // microseconds from the frame's start to its present
  std::uint64_t wait;   // microseconds to sleep after it
  bool presented = true;  // false: the frame showed nothing new and was not presented
  bool idle = false;      // an untouched menu
};

class Cap : public testing::TestWithParam<CapCase> {};

TEST_P(Cap, SleepsOutTheRestOfTheRefreshPeriod) {
  const CapCase& c = GetParam();
  FramePacer pacer(kTicks);
  pacer.SetRefreshRate(c.hertz);
  pacer.SetVsync(c.vsync);
  pacer.Restart(0);
  pacer.SetIdle(c.idle);
  pacer.BeginFrame(1000 * kMs);
  EXPECT_EQ(pacer.TicksToWait(1000 * kMs + c.took, c.presented), c.wait);
}

INSTANTIATE_TEST_SUITE_P(Cases, Cap,
                         testing::Values(CapCase{"short_frame_at_60", false, 60, 5000, 11666},
                                         CapCase{"frame_of_a_whole_period", false, 60, 16666, 0},
                                         CapCase{"long_frame", false, 60, 20000, 0},
                                         CapCase{"fast_display", false, 144, 2000, 4944},
                                         CapCase{"unknown_rate_counts_as_60", false, 0, 5000, 11666},
                                         CapCase{"negative_rate_counts_as_60", false, -30, 5000, 11666},
                                         CapCase{"implausible_rate_counts_as_60", false, 10000, 5000, 11666},
                                         CapCase{"vsync_paces_instead", true, 60, 5000, 0},
                                         CapCase{"vsync_but_nothing_presented", true, 60, 5000, 11666, false},
                                         CapCase{"idle_at_eight_a_second", false, 60, 5000, 120000, true, true},
                                         CapCase{"idle_whatever_vsync_says", true, 144, 5000, 120000, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The sleep wakes a little late; the next frame's sleep is that much shorter, so that the frames
// keep to 60 a second, not 59.
TEST(Schedule, ALateWakeIsMadeUpByTheNextSleep) {
  FramePacer pacer(kTicks);
  pacer.Restart(0);
  pacer.BeginFrame(16'666 + 200);
  EXPECT_EQ(pacer.TicksToWait(16'866 + 5000), 11'666 - 200);
}

TEST(Schedule, AFrameLateByAWholePeriodStartsItAgain) {
  FramePacer pacer(kTicks);
  pacer.Restart(0);
  pacer.BeginFrame(40 * kMs);
  EXPECT_EQ(pacer.TicksToWait(45 * kMs), 11'666) << "a full period from the late frame's start";
}

// Frames `interval` apart, `count` of them, from `start`; returns the last frame's start.
std::uint64_t Frames(FramePacer& pacer, std::uint64_t start, std::uint64_t interval, int count) {
  std::uint64_t t = start;
  for (int i = 0; i < count; ++i) pacer.BeginFrame(t += interval);
  return t;
}

TEST(Vsync, HonouredKeepsTheCapOff) {
  FramePacer pacer(kTicks);
  pacer.SetVsync(true);
  pacer.Restart(0);
  Frames(pacer, 0, 16'667, 200);
  EXPECT_FALSE(pacer.Capped());
}

TEST(Vsync, IgnoredByTheDriverTurnsTheCapOn) {
  FramePacer pacer(kTicks);
  pacer.SetVsync(true);
  pacer.Restart(0);
  const std::uint64_t last = Frames(pacer, 0, 3 * kMs, 30);
  EXPECT_TRUE(pacer.Capped()) << "30 frames at 330 a second cannot be waiting for a 60 Hz display";
  EXPECT_EQ(pacer.TicksToWait(last + 3 * kMs), 16'666 - 3 * kMs);
}

TEST(Vsync, AFewQuickFramesAmongPacedOnesAreNoProof) {
  FramePacer pacer(kTicks);
  pacer.SetVsync(true);
  pacer.Restart(0);
  std::uint64_t t = 0;
  for (int round = 0; round < 10; ++round) {
    t = Frames(pacer, t, 3 * kMs, 29);
    t = Frames(pacer, t, 17 * kMs, 1);
  }
  EXPECT_FALSE(pacer.Capped());
}

TEST(FrameTime, IsTheRealTimeSinceTheLastFrame) {
  FramePacer pacer(kTicks);
  pacer.Restart(100 * kMs);
  EXPECT_FLOAT_EQ(pacer.BeginFrame(116 * kMs), 0.016f);
  EXPECT_FLOAT_EQ(pacer.BeginFrame(150 * kMs), 0.034f);
}

struct AwayCase {
  const char* name;
  bool pauseTwice;  // hidden, then minimised too
  bool resume;      // shown 4 ms before the frame; without, the frame itself shows the window
  float seconds;    // the frame after
};

class Away : public testing::TestWithParam<AwayCase> {};

// The last frame began 4 ms before hiding; the ten seconds hidden are no frame's time.
TEST_P(Away, TimeHiddenIsNoFramesTime) {
  const AwayCase& c = GetParam();
  FramePacer pacer(kTicks);
  pacer.Restart(0);
  pacer.BeginFrame(16 * kMs);
  pacer.Pause(20 * kMs);
  if (c.pauseTwice) pacer.Pause(5000 * kMs);
  if (c.resume) pacer.Resume(10'020 * kMs);
  EXPECT_FLOAT_EQ(pacer.BeginFrame(10'024 * kMs), c.seconds);
  EXPECT_FLOAT_EQ(pacer.BeginFrame(10'040 * kMs), 0.016f) << "the next frame is a frame like any other";
}

INSTANTIATE_TEST_SUITE_P(Cases, Away,
                         testing::Values(AwayCase{"hidden_then_shown", false, true, 0.008f},
                                         AwayCase{"hidden_twice_then_shown", true, true, 0.008f},
                                         AwayCase{"hidden_then_drawn", false, false, 0.004f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace updraft
