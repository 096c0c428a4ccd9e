// Coins on a fast run. The run speeds up with every point without a cap (and a boost adds its
// own speed on top), so a long run climbs many times faster than it starts. A coin the magnet
// pulls must still reach the character, and a touched coin must still reach the counter: one
// that never arrives is never counted and never goes back to its pool, which then grows for
// the rest of the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <unordered_map>

#include "course/spawn_system.hpp"
#include "game_flow/game_manager.hpp"
#include "pickups/coin.hpp"
#include "player/player_controller.hpp"
#include "world.hpp"

namespace updraft {
namespace {

struct Speed {
  const char* name;
  float unitsPerSecond;
};

std::string CaseName(const testing::TestParamInfo<Speed>& info) { return info.param.name; }
void PrintTo(const Speed& s, std::ostream* os) { *os << s.name << " (" << s.unitsPerSecond << " units/s)"; }

// Longest time any coin spent pulled by the magnet without being touched, and flying to the
// counter without arriving, over a run held at one speed with the magnet kept on.
struct CoinWaits {
  int longestPullFrames = 0;
  int longestFlightFrames = 0;
  int pulled = 0;
};

class FastRunCoins : public testing::TestWithParam<Speed> {
 protected:
  CoinWaits RunWithTheMagnet(float speed, int frames) {
    world.StartRun({.settle = 2.0f});  // the fly-in is over and the course is laid ahead
    GameManager& gm = world.Gm();
    SpawnSystem& spawn = *gm.spawnSystem;
    CoinWaits waits;
    std::unordered_map<const Coin*, int> pulling, flying;
    for (int frame = 0; frame < frames; ++frame) {
      GameManager::PlayerProtected = true;  // nothing ends the run
      gm.currentSpeed = speed;
      if (!world.Player().MagnetShowing()) world.Player().StartMagnet();
      world.Frames(1);
      for (SceneObject* object : spawn.coinsPool.All()) {
        const Coin* coin = object->Get<Coin>();
        const bool active = object->ActiveInHierarchy();
        Count(pulling, coin, active && coin->coinMagnet && !coin->collected, waits.longestPullFrames);
        Count(flying, coin, active && coin->collected, waits.longestFlightFrames);
      }
    }
    waits.pulled = static_cast<int>(pulling.size());
    return waits;
  }

  static void Count(std::unordered_map<const Coin*, int>& frames, const Coin* coin, bool waiting, int& longest) {
    if (!waiting) {
      if (auto it = frames.find(coin); it != frames.end()) it->second = 0;
      return;
    }
    longest = std::max(longest, ++frames[coin]);
  }

  World world;
};

TEST_P(FastRunCoins, PulledAndTouchedCoinsArriveAtAnySpeed) {
  const CoinWaits waits = RunWithTheMagnet(GetParam().unitsPerSecond, 60 * 12);
  ASSERT_GT(waits.pulled, 5) << "the magnet caught no coins: the check says nothing";
  // At the start speed a pull takes a few tenths of a second and a flight a quarter.
  EXPECT_LT(waits.longestPullFrames, 90) << "a pulled coin trailed the character for "
                                         << waits.longestPullFrames / 60.0f << " s without reaching it";
  EXPECT_LT(waits.longestFlightFrames, 90) << "a touched coin flew for " << waits.longestFlightFrames / 60.0f
                                           << " s without reaching the counter";
}

// The run's speed at the start, after about 150, 300, 470 and 800 points; 17 is also the speed
// of a boost taken early in a run.
INSTANTIATE_TEST_SUITE_P(Speeds, FastRunCoins,
                         testing::Values(Speed{"Speed3", 3.2f}, Speed{"Speed8", 7.7f}, Speed{"Speed12", 12.2f},
                                         Speed{"Speed17", 17.2f}, Speed{"Speed27", 27.2f}),
                         CaseName);

}  // namespace
}  // namespace updraft
