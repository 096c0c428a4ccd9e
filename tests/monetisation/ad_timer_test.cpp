/*
 * Checks the wait before a rewarded offer, which the profile keeps as the time it started rather
 * than as the time left. Tests that need a running wait save that stamp before the scene begins,
 * because the timer works out the remainder at its start. They then step the scene, move the fake
 * clock, reset the timer or press keys, and read the timer's ready flag and its minutes and
 * seconds.
 */
#include <gtest/gtest.h>

#include <string>

#include "monetisation/ad_timer_manager.hpp"
#include "platform/services/clock.hpp"
#include "platform/services/log.hpp"
#include "scene/scene_values.hpp"
#include "scoring/death_menu_world.hpp"

namespace updraft {
namespace {

// The fake clock starts here, so a stamp of kNow less n seconds is n seconds old when the scene
// begins.
constexpr std::int64_t kNow = FakeClock::kDefaultStart;

AdTimerManager& Timer(World& world) {
  return *world.GetScene().Find<AdTimerManager>();
}

void SaveStart(World& world, std::int64_t ticks) {
  world.Prefs().SetString("LastAdTime", Clock::FormatTicks(ticks));
}

std::int64_t SecondsAgo(int seconds) {
  return kNow - seconds * Clock::kTicksPerSecond;
}

TEST(AdTimer, WithNoSavedStartTheWaitIsOver) {
  World world;
  world.Begin();
  EXPECT_TRUE(Timer(world).adReady);
  // The game manager holds its own copy of the flag, which has to agree with the timer's.
  EXPECT_TRUE(world.Gm().adTimerReady);
}

struct SavedCase {
  const char* name;
  int startedSecondsAgo;
  bool ready;
};

class AdTimerFromProfile : public testing::TestWithParam<SavedCase> {};

TEST_P(AdTimerFromProfile, ComputesTheRemainingWait) {
  World world;
  SaveStart(world, SecondsAgo(GetParam().startedSecondsAgo));
  world.Begin();
  EXPECT_EQ(Timer(world).adReady, GetParam().ready);
  EXPECT_EQ(world.Gm().adTimerReady, GetParam().ready);
}

// The middle case is one second past the wait: for a wait of 10 minutes the stamp would be 601
// seconds old.
INSTANTIATE_TEST_SUITE_P(Cases, AdTimerFromProfile,
                         testing::Values(SavedCase{"one_minute_ago", 60, false},
                                         SavedCase{"just_over_the_wait_ago", values::adMinutesToWait * 60 + 1, true},
                                         SavedCase{"a_week_ago", 7 * 86400, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdTimer, CountsDownInRealTimeWhateverTheGameSpeed) {
  World world;
  // Leaves ten seconds of the wait to run.
  SaveStart(world, SecondsAgo(values::adMinutesToWait * 60 - 10));
  world.Begin();
  ASSERT_FALSE(Timer(world).adReady);
  EXPECT_EQ(Timer(world).timeMins, 0);
  // At a tenth of the speed, the 11 seconds stepped below are only 1.1 seconds of game time. A
  // countdown in game time would still be far from its end.
  world.GetScene().time.timeScale = 0.1f;
  world.Step(8.0f);
  EXPECT_FALSE(Timer(world).adReady);
  world.Step(3.0f);
  EXPECT_TRUE(Timer(world).adReady);
  EXPECT_TRUE(world.Gm().adTimerReady);
}

TEST(AdTimer, EachResetWaitsOneMinuteLonger) {
  World world;
  world.Begin();
  world.Step(1.0f);
  AdTimerManager& timer = Timer(world);
  timer.ResetTimer();
  EXPECT_EQ(timer.minutesToWait, values::adMinutesToWait + 1);
  EXPECT_FALSE(timer.adReady);
  EXPECT_EQ(world.Prefs().GetString("LastAdTime"), Clock::FormatTicks(Clock(world).LocalTicks()));
  EXPECT_EQ(timer.lastChestOpen, Clock(world).LocalTicks());
  EXPECT_EQ(timer.timeMins, values::adMinutesToWait + 1) << "a whole new wait, one minute longer";
  EXPECT_EQ(timer.timeSecs, 0);
  // Reset again with no time in between: the extra minute comes from the reset itself, not from a
  // wait that ran out.
  timer.ResetTimer();
  EXPECT_EQ(timer.minutesToWait, values::adMinutesToWait + 2);
}

TEST(AdTimer, AClockMovedBackStartsAFullWaitFromNow) {
  World world;
  // A stamp half an hour ahead has a negative age; taken as it is, it would make the wait 30
  // minutes too long.
  SaveStart(world, kNow + 30 * 60 * Clock::kTicksPerSecond);
  world.Begin();
  AdTimerManager& timer = Timer(world);
  EXPECT_FALSE(timer.adReady);
  EXPECT_EQ(world.Prefs().GetString("LastAdTime"), Clock::FormatTicks(kNow)) << "the stamp is rewritten with now";
  // Compared in seconds, so the split between minutes and seconds does not matter.
  EXPECT_EQ(timer.timeMins * 60 + timer.timeSecs, values::adMinutesToWait * 60) << "a full wait";
}

TEST(AdTimer, RegainingFocusCatchesUpWithTheClock) {
  World world;
  SaveStart(world, SecondsAgo(30));
  world.Begin();
  ASSERT_FALSE(Timer(world).adReady);
  // The clock jumps without any frame running, so the countdown cannot have followed it and must
  // work from the stamp again. With the 30 seconds already gone, the wait is then 30 seconds past
  // its end.
  Clock(world).Advance(values::adMinutesToWait * 60.0);
  world.Host().SetFocus(true);
  world.Step(1.1f);
  EXPECT_TRUE(Timer(world).adReady);
}

TEST(AdTimer, AnUnreadableStampCountsAsNoWait) {
  World world;
  world.Prefs().SetString("LastAdTime", "yesterday");
  world.Begin();
  EXPECT_TRUE(Timer(world).adReady);
  // The log names the key, so a stamp that was dropped can be traced.
  EXPECT_TRUE(world.GetLog().Contains("LastAdTime"));
}

TEST(AdTimer, KeysNeedTheDevelopmentSwitch) {
  World world;
  SaveStart(world, SecondsAgo(30));
  world.Begin();
  AdTimerManager& timer = Timer(world);
  // The development switch is still off, so the key must leave the wait alone.
  world.Key(Key::P);
  EXPECT_GT(timer.timeMins, 0);
  // From here on the keys act: P cuts the wait to five seconds at most, and O starts a new one
  // that is a minute longer, as a reset does.
  DevelopmentKeysOn keys;
  world.Key(Key::P);
  EXPECT_EQ(timer.timeMins, 0);
  EXPECT_LE(timer.timeSecs, 5);
  world.Step(6.0f);
  EXPECT_TRUE(timer.adReady);
  world.Key(Key::O);
  EXPECT_FALSE(timer.adReady);
  EXPECT_EQ(timer.minutesToWait, values::adMinutesToWait + 1);
}

}  // namespace
}  // namespace updraft
