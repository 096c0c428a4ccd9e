// The device clock moved back and forward across the saved advert wait. A stamp in the future
// means the clock went back: it is rewritten with now and a full wait starts. An old stamp
// means the wait is over.
#include "platform/services/clock.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "faults/game_process.hpp"
#include "faults/scratch_folder.hpp"
#include "game_flow/game_manager.hpp"
#include "monetisation/ad_timer_manager.hpp"
#include "platform/core/scene.hpp"
#include "platform/services/fake_clock.hpp"
#include "platform/services/pref_store.hpp"
#include "scene/scene_values.hpp"
#include "world.hpp"

namespace updraft {
namespace {

constexpr std::int64_t kNow = FakeClock::kDefaultStart;
constexpr int kWait = values::adMinutesToWait * 60;
// The countdown moves in whole seconds of its own: readiness is checked this far either side.
// The clock cases allow a little more, so the short minutes of the countdown (its own test
// below) do not hide what a clock change did.
constexpr int kSlack = 2;
constexpr int kClockCaseSlack = 5;
constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 86400;

std::int64_t Ticks(std::int64_t seconds) {
  return seconds * Clock::kTicksPerSecond;
}

FakeClock& ClockOf(World& world) {
  return static_cast<FakeClock&>(world.Host().GetClock());
}
AdTimerManager& Timer(World& world) {
  return *world.GetScene().Find<AdTimerManager>();
}
std::string Stamp(World& world) {
  return world.Prefs().GetString("LastAdTime");
}

bool Ready(World& world) {
  return Timer(world).adReady && world.Gm().adTimerReady;
}

// The device is put away, its clock changed, and the game brought back.
void MoveClockWhileAway(World& world, double seconds) {
  world.Host().SetFocus(false);
  ClockOf(world).Advance(seconds);
  world.Host().SetFocus(true);
}

// Not ready until `seconds` from now, ready soon after.
void ExpectReadyAfter(World& world, int seconds, int slack = kClockCaseSlack) {
  world.Step(static_cast<float>(seconds - slack));
  EXPECT_FALSE(Ready(world)) << "ready " << slack << " s before the wait is over";
  world.Step(static_cast<float>(2 * slack));
  EXPECT_TRUE(Ready(world)) << "not ready " << slack << " s after the wait is over";
}

struct FutureStamp {
  const char* name;
  std::int64_t aheadSeconds;
};

void PrintTo(const FutureStamp& s, std::ostream* out) {
  *out << s.name << " (" << s.aheadSeconds << " s ahead)";
}

class ClockMovedBackBeforeLaunch : public testing::TestWithParam<FutureStamp> {};

TEST_P(ClockMovedBackBeforeLaunch, RewritesTheStampWithNowAndWaitsInFull) {
  World world;
  world.Prefs().SetString("LastAdTime", Clock::FormatTicks(kNow + Ticks(GetParam().aheadSeconds)));
  world.Begin();
  EXPECT_EQ(Stamp(world), Clock::FormatTicks(kNow)) << "the stamp is rewritten with now";
  EXPECT_FALSE(Ready(world));
  ExpectReadyAfter(world, kWait);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClockMovedBackBeforeLaunch,
                         testing::Values(FutureStamp{"one_second", 1}, FutureStamp{"ten_minutes", 10 * kMinute},
                                         FutureStamp{"fifty_eight_minutes", 58 * kMinute},
                                         FutureStamp{"one_hour", kHour}, FutureStamp{"ninety_minutes", 90 * kMinute},
                                         FutureStamp{"two_hours", 2 * kHour}, FutureStamp{"a_day", kDay},
                                         FutureStamp{"a_year", 365 * kDay}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PastStamp {
  const char* name;
  std::int64_t agoSeconds;
};

void PrintTo(const PastStamp& s, std::ostream* out) {
  *out << s.name << " (" << s.agoSeconds << " s ago)";
}

class ClockMovedOnBeforeLaunch : public testing::TestWithParam<PastStamp> {};

TEST_P(ClockMovedOnBeforeLaunch, AnOldStampIsReadyAtOnceAndKept) {
  World world;
  const std::string stamp = Clock::FormatTicks(kNow - Ticks(GetParam().agoSeconds));
  world.Prefs().SetString("LastAdTime", stamp);
  world.Begin();
  world.Frames(1);
  EXPECT_TRUE(Ready(world));
  EXPECT_EQ(Stamp(world), stamp) << "an old stamp is left as it is";
}

INSTANTIATE_TEST_SUITE_P(Cases, ClockMovedOnBeforeLaunch,
                         testing::Values(PastStamp{"just_over_the_wait", kWait + 1}, PastStamp{"an_hour", kHour},
                                         PastStamp{"an_hour_and_a_minute", kHour + kMinute},
                                         PastStamp{"an_hour_and_the_wait", kHour + kWait}, PastStamp{"a_day", kDay},
                                         PastStamp{"ten_years", 3652 * kDay},
                                         PastStamp{"since_year_one", kNow / Clock::kTicksPerSecond}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClockFaults, AWaitStartedNowLastsItsWholeLength) {
  World world;
  world.Prefs().SetString("LastAdTime", Clock::FormatTicks(kNow));
  world.Begin();
  EXPECT_FALSE(Ready(world));
  ExpectReadyAfter(world, kWait, kSlack);
}

TEST(ClockFaults, AStampInsideTheWaitCountsDownTheRest) {
  World world;
  world.Prefs().SetString("LastAdTime", Clock::FormatTicks(kNow - Ticks(60)));
  world.Begin();
  EXPECT_FALSE(Ready(world));
  ExpectReadyAfter(world, kWait - 60);
}

TEST(ClockFaults, MovedBackDuringTheWaitRestartsItInFull) {
  World world;
  world.Prefs().SetString("LastAdTime", Clock::FormatTicks(kNow - Ticks(60)));
  world.Begin();
  MoveClockWhileAway(world, -30.0 * kMinute);
  EXPECT_EQ(Stamp(world), Clock::FormatTicks(ClockOf(world).LocalTicks())) << "the stamp is rewritten with now";
  EXPECT_FALSE(Ready(world));
  ExpectReadyAfter(world, kWait);
}

TEST(ClockFaults, MovedBackAfterTheWaitStartsAFullWait) {
  World world;
  world.Prefs().SetString("LastAdTime", Clock::FormatTicks(kNow - Ticks(kDay)));
  world.Begin();
  world.Frames(1);
  ASSERT_TRUE(Ready(world));
  MoveClockWhileAway(world, -1.0 * (kDay + 30 * kMinute));
  EXPECT_EQ(Stamp(world), Clock::FormatTicks(ClockOf(world).LocalTicks())) << "the stamp is rewritten with now";
  EXPECT_FALSE(Ready(world)) << "a stamp in the future starts a full wait, even when the last one was over";
  ExpectReadyAfter(world, kWait);
}

// After the rewrite the new stamp is the start of the wait: coming back later must not find the
// old future stamp again and restart the wait a second time.
TEST(ClockFaults, TheRewrittenStampIsTheOneThatCountsAfterwards) {
  World world;
  world.Prefs().SetString("LastAdTime", Clock::FormatTicks(kNow + Ticks(30 * kMinute)));
  world.Begin();
  ASSERT_EQ(Stamp(world), Clock::FormatTicks(kNow));
  world.Step(60.0f);
  MoveClockWhileAway(world, 0);
  EXPECT_EQ(Stamp(world), Clock::FormatTicks(kNow)) << "an unchanged clock leaves the stamp alone";
  EXPECT_EQ(Timer(world).lastChestOpen, kNow);
  ExpectReadyAfter(world, kWait - 60);
}

TEST(ClockFaults, MovedOnPastTheWaitIsReadyOnReturn) {
  World world;
  world.Prefs().SetString("LastAdTime", Clock::FormatTicks(kNow - Ticks(60)));
  world.Begin();
  ASSERT_FALSE(Ready(world));
  MoveClockWhileAway(world, 2.0 * kHour);
  world.Step(1.1f);
  EXPECT_TRUE(Ready(world));
}

// Through the game binary: `clock set` and `profile sets` put the same case to a scripted run,
// and the stamp written back must be the exact tick count of now.
TEST(ClockFaults, TheScriptedClockKeepsEveryTickOfTheStamp) {
  std::string looked;
  const std::string found = GameProcess::FindBinary(looked);
  if (found.empty()) GTEST_SKIP() << "the updraft binary was not found (looked in " << looked << ")";
  ScratchFolder scratch("clock-faults");
  const std::string binary = GameProcess::PrivateCopy(found, scratch.Path());
  const std::int64_t now = kNow + 1234567;  // not a round number of ticks
  const std::string script = (scratch.Path() / "clock.txt").string();
  std::ofstream(script) << "profile sets LastAdTime " << Clock::FormatTicks(now + Ticks(10 * kMinute)) << "\n"
                        << "clock set " << now << "\nstart\ndump prefs\n";
  GameProcess game(binary, {"--headless", "--profile", scratch.Fresh("profile").string(), "--script", script},
                   scratch.Path() / "out", scratch.Path() / "err");
  const GameProcess::Ending ending = game.Wait();
  ASSERT_TRUE(ending.exited && ending.exitCode == 0) << GameProcess::ReadFile(scratch.Path() / "err");
  const std::string dump = GameProcess::ReadFile(scratch.Path() / "out");
  EXPECT_NE(dump.find("\"LastAdTime\":\"" + Clock::FormatTicks(now) + "\""), std::string::npos)
      << "wanted the stamp " << now << ", the game printed " << dump;
}

}  // namespace
}  // namespace updraft
