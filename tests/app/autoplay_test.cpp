#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "app/autoplay_bot.hpp"
#include "game_flow/game_manager.hpp"
#include "platform/services/pref_store.hpp"
#include "player/player_controller.hpp"
#include "scoring/score_system.hpp"
#include "world.hpp"

namespace updraft {
namespace {

// A seed whose first run the bot plays far: it measured well over a thousand points there.
constexpr std::uint64_t kLongRunSeed = 2;
constexpr int kPointsToSurvive = 200;

// The bot and the real scene, a frame at a time, as the app runs them.
class BotWorld {
 public:
  explicit BotWorld(std::uint64_t seed, AutoplayOptions options = {}) : world(Options(seed)) {
    bot.emplace(world.Host(), options);
  }

  // Frames until `done` holds or `seconds` of game time have gone; false when time ran out.
  bool PlayUntil(const std::function<bool()>& done, float seconds, const std::function<void()>& eachFrame = {}) {
    world.Begin();
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      bot->BeforeFrame();
      world.Frames(1);
      if (eachFrame) eachFrame();
    }
    return done();
  }

  World world;
  std::optional<AutoplayBot> bot;

 private:
  static World::Options Options(std::uint64_t seed) {
    World::Options o;
    o.seed = seed;
    return o;
  }
};

int Score(World& world) { return world.Gm().scoreSystem->scoreWithMultiplier; }

TEST(AutoplayBot, SurvivesAFixedSeedRunForManyPoints) {
  BotWorld b(kLongRunSeed);
  const bool reached = b.PlayUntil([&] { return b.bot->RunsEnded() > 0 || Score(b.world) >= kPointsToSurvive; }, 300);
  ASSERT_TRUE(reached) << "the run neither ended nor got far in five minutes";
  EXPECT_EQ(b.bot->RunsEnded(), 0) << "the run ended at " << b.bot->Runs().front().score << " points";
  EXPECT_GE(Score(b.world), kPointsToSurvive);
  EXPECT_EQ(b.world.Prefs().GetInt("Died"), 0);
}

// Every column change during play comes from one swipe of the bot, one column at a time.
TEST(AutoplayBot, NeverMovesMoreThanOneColumnPerSwipe) {
  BotWorld b(kLongRunSeed);
  std::map<int, int> movesPerSwipe;
  int lastSwipe = 0;
  int framesSinceSwipe = 1000;
  int unexplained = 0;
  int wideMoves = 0;
  float lastPlacex = 0;
  bool wasPlaying = false;
  bool wasBoosting = false;
  b.PlayUntil([] { return false; }, 60, [&] {
    const PlayerController& player = b.world.Player();
    const AutoplayGestures& hand = b.bot->Gestures();
    if (hand.Current() == AutoplayGestures::Kind::Swipe) {
      lastSwipe = hand.Id();
      framesSinceSwipe = 0;
    } else {
      ++framesSinceSwipe;
    }
    const bool boosting = player.boost || player.endBoost;
    const bool steady = wasPlaying && GameManager::playing && !boosting && !wasBoosting;
    if (steady && player.placex != lastPlacex) {
      if (framesSinceSwipe > 2) ++unexplained;
      if (std::fabs(player.placex - lastPlacex) > PlayerController::kColumn + 1e-3f) ++wideMoves;
      ++movesPerSwipe[lastSwipe];
    }
    lastPlacex = player.placex;
    wasPlaying = GameManager::playing;
    wasBoosting = boosting;
  });
  ASSERT_GT(b.bot->Swipes(), 10) << "the bot hardly played";
  EXPECT_EQ(unexplained, 0);
  EXPECT_EQ(wideMoves, 0);
  for (const auto& [swipe, moves] : movesPerSwipe) EXPECT_LE(moves, 1) << "swipe " << swipe;
}

// Short runs (the bot lets each go after a few seconds) so that several fit in a test.
AutoplayOptions ShortRuns() {
  AutoplayOptions o;
  o.giveUpAfterSeconds = 6;
  return o;
}

TEST(AutoplayBot, TheSameSeedPlaysTheSameRuns) {
  std::vector<AutoplayRun> first;
  for (int attempt = 0; attempt < 2; ++attempt) {
    BotWorld b(7, ShortRuns());
    ASSERT_TRUE(b.PlayUntil([&] { return b.bot->RunsEnded() >= 3; }, 180));
    if (attempt == 0) {
      first = b.bot->Runs();
      continue;
    }
    ASSERT_EQ(b.bot->Runs().size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
      EXPECT_EQ(b.bot->Runs()[i].score, first[i].score) << "run " << i + 1;
      EXPECT_EQ(b.bot->Runs()[i].coins, first[i].coins) << "run " << i + 1;
      EXPECT_DOUBLE_EQ(b.bot->Runs()[i].seconds, first[i].seconds) << "run " << i + 1;
    }
  }
}

// What the bot saw die is what the profile counts; every run it ended went on to the next.
TEST(AutoplayBot, ItsDeathsAreTheProfilesDeaths) {
  BotWorld b(3, ShortRuns());
  ASSERT_TRUE(b.PlayUntil([&] { return b.bot->RunsEnded() >= 3; }, 180));
  EXPECT_EQ(b.world.Prefs().GetInt("Died"), b.bot->Ledger().deaths);
  EXPECT_GE(b.bot->Ledger().deaths, 3);
}

// With coins enough for a revive the bot revives once, paying from the bank first.
TEST(AutoplayBot, RevivesWithCoinsWhenOffered) {
  BotWorld b(5, ShortRuns());
  b.world.Prefs().SetInt("Coins", 300);
  ASSERT_TRUE(b.PlayUntil([&] { return b.bot->RunsEnded() >= 1; }, 120));
  EXPECT_EQ(b.bot->Ledger().revivesWithCoins, 1);
  EXPECT_EQ(b.bot->Runs().front().revives, 1);
  EXPECT_EQ(b.bot->Ledger().deaths, 2);
}

// A stored head start is used when the offer shows, and the stock goes down.
TEST(AutoplayBot, UsesAStoredHeadStart) {
  BotWorld b(5);
  b.world.Prefs().SetInt("HeadStarts", 1);
  ASSERT_TRUE(b.PlayUntil([&] { return b.bot->Ledger().headStartsUsed > 0; }, 10));
  b.PlayUntil([] { return false; }, 1);
  EXPECT_EQ(b.world.Gm().headStarts, 0);
  EXPECT_EQ(b.world.Prefs().GetInt("HeadStarts"), 0);
}

}  // namespace
}  // namespace updraft
