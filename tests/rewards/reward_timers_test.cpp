/*
 * Checks the waiting time of three rewards that share `HoursTimer`, running the same cases on each
 * through a small table of functions. A timer keeps the start of its cycle in the profile as text
 * and works out the remaining wait from the clock when the scene begins. From then on it counts
 * down in steps of one second, and it reads the clock again when the app regains focus. A start
 * must therefore be saved before `Begin`, and many expected values are one second short of the
 * plain difference because the countdown has already taken its first step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/services/clock.hpp"
#include "platform/services/log.hpp"
#include "rewards/gem_timer_manager.hpp"
#include "rewards/toy_timer_manager.hpp"
#include "rewards/wheel_timer_manager.hpp"
#include "scene/scene_values.hpp"
#include "scoring/death_menu_world.hpp"

namespace updraft {
namespace {

// The moment at which the fake clock starts. The clock moves on only when a case advances it, so a
// start saved during a case can be compared with this value exactly.
constexpr std::int64_t kNow = FakeClock::kDefaultStart;
constexpr std::int64_t kSecond = Clock::kTicksPerSecond;

// The wheel's free spin, the free gems and the toy machine's free play share one timer; each
// case runs on all three.
struct Timer {
  const char* name;
  const char* key;
  int hours;
  // The countdown is reached through the shared base, but each manager has its own ready flag and
  // its own method for taking the reward, hence the two further functions.
  std::function<HoursTimer&(World&)> find;
  std::function<bool(World&)> ready;
  std::function<void(World&)> grab;
};

// The written return type matters: without it the lambda would return a copy of the manager and
// not the one in the scene.
const Timer kWheel{"wheel", "LastWheel", values::wheelHoursToWait,
                   [](World& w) -> HoursTimer& { return *w.GetScene().Find<WheelTimerManager>(); },
                   [](World& w) { return w.GetScene().Find<WheelTimerManager>()->wheelReady; },
                   [](World& w) { w.GetScene().Find<WheelTimerManager>()->GrabPrize(); }};
const Timer kToy{"toy", "LastToyPlay", values::toyHoursToWait,
                 [](World& w) -> HoursTimer& { return *w.GetScene().Find<ToyTimerManager>(); },
                 [](World& w) { return w.GetScene().Find<ToyTimerManager>()->toyReady; },
                 [](World& w) { w.GetScene().Find<ToyTimerManager>()->GrabPlay(); }};
const Timer kGems{"gems", "LastAdGem", values::gemHoursToWait,
                  [](World& w) -> HoursTimer& { return *w.GetScene().Find<GemTimerManager>(); },
                  [](World& w) { return w.GetScene().Find<GemTimerManager>()->gemReady; },
                  [](World& w) { w.GetScene().Find<GemTimerManager>()->GrabGem(); }};

struct SavedCase {
  const char* name;
  std::int64_t startTicks;  // 0: nothing saved
  bool ready;
  int secondsLeft;  // when not ready
};

// GoogleTest finds these by argument type and prints the name in a failure; without them it would
// fall back to the raw bytes of the struct.
void PrintTo(const Timer& timer, std::ostream* out) { *out << timer.name; }
void PrintTo(const SavedCase& c, std::ostream* out) { *out << c.name; }

class RewardTimerFromProfile : public testing::TestWithParam<std::tuple<Timer, SavedCase>> {};

TEST_P(RewardTimerFromProfile, ComputesTheRemainingWait) {
  const auto& [timer, saved] = GetParam();
  World world;
  // With no start to save the key is left out altogether, which is what a fresh profile looks
  // like.
  if (saved.startTicks != 0) world.Prefs().SetString(timer.key, Clock::FormatTicks(saved.startTicks));
  world.Begin();
  EXPECT_EQ(timer.ready(world), saved.ready);
  if (!saved.ready) {
    EXPECT_EQ(timer.find(world).SecondsLeft(), saved.secondsLeft);
  }
}

const SavedCase kSavedCases[] = {
    {"nothing_saved", 0, true, 0},
    // The countdown takes its first step as it starts.
    {"one_minute_ago", kNow - 60 * kSecond, false, -61},  // plus the timer's whole wait
    {"a_week_ago", kNow - 7 * 86400 * kSecond, true, 0},
};

std::vector<std::tuple<Timer, SavedCase>> SavedCasesForEach() {
  std::vector<std::tuple<Timer, SavedCase>> cases;
  for (const Timer& timer : {kWheel, kGems, kToy}) {
    // Taken by value, since the wait is added to the copy. Through a reference the table itself
    // would change and the next timer would start from the sum.
    for (SavedCase c : kSavedCases) {
      // For a wait of 3 hours this gives 10800 - 61 = 10739 seconds: sixty already gone and one
      // for the first step.
      if (!c.ready) c.secondsLeft += timer.hours * 3600;
      cases.emplace_back(timer, c);
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, RewardTimerFromProfile, testing::ValuesIn(SavedCasesForEach()),
                         [](const auto& info) {
                           // Gives names such as wheel_one_minute_ago. GoogleTest accepts only
                           // letters, digits and underscores here, and each name must be unique.
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

class RewardTimer : public testing::TestWithParam<Timer> {};

// The day the clock went back, the saved start is a day ahead: the cycle restarts at the full wait
// from now, in memory and on disk, and a later look at the clock agrees with the countdown.
TEST_P(RewardTimer, AClockSetBackRestartsTheCycleFromNow) {
  const Timer& timer = GetParam();
  World world;
  world.Prefs().SetString(timer.key, Clock::FormatTicks(kNow + 86400 * kSecond));
  world.Begin();
  HoursTimer& t = timer.find(world);
  EXPECT_FALSE(timer.ready(world));
  EXPECT_EQ(t.SecondsLeft(), timer.hours * 3600 - 1) << "a full wait, and the countdown's first step";
  EXPECT_EQ(world.Prefs().GetString(timer.key), Clock::FormatTicks(kNow));
  EXPECT_EQ(t.lastChestOpen, kNow);
  Clock(world).Advance(60.0);
  // Works the wait out afresh from the saved start, with no countdown step added, so exactly 60 s
  // are gone and not 61.
  t.GetTimeFromMemory();
  EXPECT_EQ(t.SecondsLeft(), timer.hours * 3600 - 60);
}

// Every minute of the label lasts sixty steps of one real second, whatever the game's speed: a
// cycle of H hours ends after H × 3600 steps, on the step that finds 00:00:01.
TEST_P(RewardTimer, TakingTheRewardStartsAFullCountdownInRealTime) {
  const Timer& timer = GetParam();
  World world;
  world.Begin();
  ASSERT_TRUE(timer.ready(world));
  timer.grab(world);
  HoursTimer& t = timer.find(world);
  EXPECT_FALSE(timer.ready(world));
  EXPECT_EQ(world.Prefs().GetString(timer.key), Clock::FormatTicks(kNow));
  EXPECT_EQ(t.timeHours, timer.hours - 1) << "the first step shows the hour just begun";
  EXPECT_EQ(t.timeMins, 59);
  EXPECT_EQ(t.timeSecs, 59);
  world.GetScene().time.timeScale = 0.25f;
  // At a quarter of the speed 61 real seconds are about 15 of game time. The label must still take
  // 61 steps, which with the first one makes 62.
  world.Step(61.0f);
  EXPECT_EQ(t.SecondsLeft(), timer.hours * 3600 - 62);
  // Leaves five seconds on the label, so the reward is not yet due at 3.9 s and is due at 5.1 s.
  t.MakeItZero();
  world.Step(3.9f);
  EXPECT_FALSE(timer.ready(world));
  world.Step(1.2f);
  EXPECT_TRUE(timer.ready(world)) << "five steps after 00:00:05";
}

TEST_P(RewardTimer, RegainingFocusCatchesUpWithTheClock) {
  const Timer& timer = GetParam();
  World world;
  world.Prefs().SetString(timer.key, Clock::FormatTicks(kNow - 30 * kSecond));
  world.Begin();
  ASSERT_FALSE(timer.ready(world));
  // Advances the clock alone, as if the app had been asleep: the countdown has taken no steps for
  // that time, and only the return of focus makes it look at the clock again.
  Clock(world).Advance(timer.hours * 3600.0);
  world.Host().SetFocus(true);
  world.Step(0.1f);
  EXPECT_TRUE(timer.ready(world));
}

TEST_P(RewardTimer, AnUnreadableStartMeansTheRewardIsDue) {
  const Timer& timer = GetParam();
  World world;
  // A start that cannot be used counts as no start at all, so the player gets the reward and does
  // not wait on a broken value. The log names the key.
  world.Prefs().SetString(timer.key, "-12");
  world.Begin();
  EXPECT_TRUE(timer.ready(world));
  EXPECT_TRUE(world.GetLog().Contains(timer.key));
}

INSTANTIATE_TEST_SUITE_P(Each, RewardTimer, testing::Values(kWheel, kGems, kToy),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WheelTimer, BecomingReadyOffersOneAdvertSpinAgain) {
  World world;
  world.Prefs().SetInt("WatchedAdAfterWheel", 1);
  world.Begin();
  EXPECT_TRUE(world.Gm().wheelReady);
  EXPECT_EQ(world.Prefs().GetInt("WatchedAdAfterWheel"), 0);
}

// There are two ready flags. Taking the spin clears the timer's own one, while the game manager's
// copy has to stay set as long as the wheel screen is open.
TEST(WheelTimer, AFreeSpinLeavesTheControllersFlagForTheWheelScreen) {
  World world;
  world.Begin();
  world.GetScene().Find<WheelTimerManager>()->GrabPrize();
  EXPECT_FALSE(world.GetScene().Find<WheelTimerManager>()->wheelReady);
  EXPECT_TRUE(world.Gm().wheelReady) << "cleared when the wheel screen is left";
}

}  // namespace
}  // namespace updraft
