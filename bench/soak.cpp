// A long bot soak of the real game, headless, on one scene and one profile on disk: many runs
// back to back, checking that nothing crashes, no pooled object is lost to its pool (so the pools
// grow only at a new peak of objects in play), the frames stop making things on the heap, and the
// profile agrees with what the bot saw happen.
//
//   bench_soak [--runs N] [--seed S]
//
// Prints a summary; exits 1 on any violation. To see what a reported frame made on the heap, run
// it under a debugger: `break operator new(unsigned long) if *(long*)&soakFrame == FRAME`.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/autoplay_bot.hpp"
#include "app/autoplay_report.hpp"
#include "app/game_host.hpp"
#include "course/spawn_system.hpp"
#include "game_flow/effect_pools.hpp"
#include "game_flow/game_manager.hpp"
#include "platform/services/log.hpp"
#include "platform/services/sqlite_pref_store.hpp"
#include "player/player_controller.hpp"
#include "support/alloc_counter.hpp"

// The frame being run, for a debugger: `break operator new if soakFrame == N` shows what a
// reported frame made.
long soakFrame = 0;

namespace {

using namespace updraft;

constexpr float kFrame = 1.0f / 60.0f;
// During the first tenth of the runs (at least three) frames may allocate and pools may grow:
// first uses of names, animation states and lists settle there.
constexpr int kMinWarmUpRuns = 3;
constexpr double kWarmUpShare = 0.1;
constexpr double kStuckSeconds = 60;
// Longer than any pooled object stays out during play: a course object crosses the view in about
// five seconds at the slowest speed, a coin flies to the counter in well under one, an effect
// plays for less than one. One out longer is lost to its pool.
constexpr double kLongestOutSeconds = 30;
constexpr int kSamplesKept = 8;
// Runs are ended by the bot after 8, 16, 24 or 32 s in turn, so that a thousand fit in minutes.
constexpr float kGiveUpStep = 8.0f;
constexpr int kGiveUpKinds = 4;

struct Args {
  int runs = 1000;
  std::uint64_t seed = 1;
};

bool ParseArgs(int argc, char** argv, Args& args) {
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--runs") == 0 && hasValue) {
      args.runs = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--seed") == 0 && hasValue) {
      args.seed = std::strtoull(argv[++i], nullptr, 10);
    } else {
      std::fprintf(stderr, "usage: bench_soak [--runs N] [--seed S]\n");
      return false;
    }
  }
  return args.runs > 0;
}

// Every pool the scene lends from: the spawner's and the controller's effect pools.
struct Pools {
  static constexpr int kCount = 9;
  static constexpr std::array<const char*, kCount> kNames{
      "coins", "saws", "fires", "lasers", "movingSaws", "movingSawSides", "smoke", "smokeEnd", "coinBombCoins"};
  std::array<std::size_t, kCount> made{};

  static Pools Read(const GameManager& gm) {
    const SpawnSystem& s = *gm.spawnSystem;
    Pools p;
    p.made = {s.coinsPool.Made(),        s.sawsPool.Made(),           s.firesPool.Made(),
              s.laserRotatedPool.Made(), s.movingSawsPool.Made(),     s.movingSawSidesPool.Made(),
              gm.effectPools->objectsSmoke.Made(),    gm.effectPools->objectsSmokeEnd.Made(),   gm.effectPools->objectsCoinsBomsCoins.Made()};
    return p;
  }
  bool operator==(const Pools&) const = default;

  // Every object each pool has made. The effect pools keep their objects under their holders;
  // the course pools list theirs (a collected coin rides under the camera for a while).
  static std::array<std::vector<const SceneObject*>, kCount> Objects(const GameManager& gm) {
    const SpawnSystem& s = *gm.spawnSystem;
    std::array<std::vector<const SceneObject*>, kCount> all;
    const std::array<const CoursePool*, 6> course{&s.coinsPool,        &s.sawsPool,       &s.firesPool,
                                                  &s.laserRotatedPool, &s.movingSawsPool, &s.movingSawSidesPool};
    for (std::size_t i = 0; i < course.size(); ++i) all[i].assign(course[i]->All().begin(), course[i]->All().end());
    const std::array<const SceneObject*, 3> holders{gm.effectPools->poolingSmoke, gm.effectPools->poolingSmokeEnd, gm.effectPools->poolingCoinsBomsCoin};
    for (std::size_t i = 0; i < holders.size(); ++i)
      if (holders[i]) all[course.size() + i].assign(holders[i]->Children().begin(), holders[i]->Children().end());
    return all;
  }
};

struct Report;

// How long each pooled object has been out during play. An object out for longer than any
// object stays in play is lost to its pool: the leak that makes a pool grow without end.
class OutWatch {
 public:
  void Refresh(const GameManager& gm) {
    const auto all = Pools::Objects(gm);
    for (std::size_t k = 0; k < all.size(); ++k) {
      std::vector<Watched>& watched = pools[k];
      for (const SceneObject* o : all[k]) {
        const bool known = std::any_of(watched.begin(), watched.end(), [o](const Watched& w) { return w.object == o; });
        if (!known) watched.push_back({o});
      }
    }
  }
  // One frame of play has passed.
  void Frame(int run, float playerY, Report& report);
  // Whether an object of the pool has been lost since the last call.
  bool TakeLost(std::size_t pool) {
    const bool lost = lostSince[pool];
    lostSince[pool] = false;
    return lost;
  }

 private:
  struct Watched {
    const SceneObject* object = nullptr;
    long outSince = -1;
    bool reported = false;
  };
  std::array<std::vector<Watched>, Pools::kCount> pools;
  std::array<bool, Pools::kCount> lostSince{};
  long playFrames = 0;
};

// Course objects neither in play nor back in their pool: lost to the pool for good.
int LostObjects(const CoursePool& pool) {
  int lost = 0;
  for (const SceneObject* o : pool.All())
    if (!o->ActiveSelf() && !pool.Contains(*o)) ++lost;
  return lost;
}

int LostObjects(const SpawnSystem& s) {
  return LostObjects(s.coinsPool) + LostObjects(s.sawsPool) + LostObjects(s.firesPool) +
         LostObjects(s.laserRotatedPool) + LostObjects(s.movingSawsPool) + LostObjects(s.movingSawSidesPool);
}

// Where a pool's objects are when it has to grow: how many are out, and how far they spread
// below and above the character.
std::string Spread(const CoursePool& pool, float playerY) {
  int out = 0;
  float low = 1e9f;
  float high = -1e9f;
  for (const SceneObject* o : pool.All()) {
    if (!o->ActiveSelf()) continue;
    ++out;
    low = std::min(low, o->Position().y - playerY);
    high = std::max(high, o->Position().y - playerY);
  }
  char text[96];
  std::snprintf(text, sizeof text, "%d out, from %.1f to %.1f units off the character", out, low, high);
  return text;
}

// A frame that made things on the heap outside a death or a restart.
struct AllocationSample {
  long frame = 0;
  long allocations = 0;
  int run = 0;
  bool playing = false;
  bool boost = false;
  bool shield = false;
  bool magnet = false;
  bool coinBomb = false;
};

struct Report {
  long frames = 0;
  long allocatingFrames = 0;       // after warm-up, outside deaths and restarts
  long excusedFrames = 0;          // deaths, restarts and menus that allocate
  long excusedAllocations = 0;
  long poolGrowthFrames = 0;
  long peakGrowths = 0;  // pools grown after the warm-up at a new peak, nothing lost
  std::vector<AllocationSample> samples;
  std::vector<std::string> violations;
};

void OutWatch::Frame(int run, float playerY, Report& report) {
  ++playFrames;
  const long limit = static_cast<long>(kLongestOutSeconds / kFrame);
  for (std::size_t k = 0; k < pools.size(); ++k) {
    for (Watched& w : pools[k]) {
      if (!w.object->ActiveSelf()) {
        w.outSince = -1;
        w.reported = false;
        continue;
      }
      if (w.outSince < 0) w.outSince = playFrames;
      if (w.reported || playFrames - w.outSince <= limit) continue;
      w.reported = true;
      lostSince[k] = true;
      char text[160];
      std::snprintf(text, sizeof text,
                    "a %s object stayed out of its pool for %.0f s of play in run %d, at %.1f units off the character",
                    Pools::kNames[k], kLongestOutSeconds, run, w.object->Position().y - playerY);
      report.violations.push_back(text);
    }
  }
}

std::string MakeProfileFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "updraft-soak-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

// A pool that grows after the warm-up has either met a new peak of objects in play (a magnet
// pulling a dense stretch of coins, a clearing ring breaking a row of saws at once: rare, and
// bounded) or lost objects that never come back. Losses are caught one by one by the watch; a
// growth with none is a peak, allowed up to twice the size the pool had after the warm-up, past
// which even a peak says the pool is leaking more slowly than the watch can see.
void CheckPools(const Pools& before, const Pools& now, const Pools& warmedUp, int run, OutWatch& watch,
                Report& report) {
  for (int i = 0; i < Pools::kCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const bool lost = watch.TakeLost(k);
    if (now.made[k] == before.made[k]) continue;
    const std::string growth = "pool " + std::string(Pools::kNames[k]) + " grew from " +
                               std::to_string(before.made[k]) + " to " + std::to_string(now.made[k]) + " during run " +
                               std::to_string(run);
    if (lost) {
      report.violations.push_back(growth + ", with objects lost to it");
    } else if (now.made[k] > 2 * warmedUp.made[k]) {
      report.violations.push_back(growth + ", past twice its " + std::to_string(warmedUp.made[k]) +
                                  " after the warm-up");
    } else {
      ++report.peakGrowths;
      std::printf("%s: a new peak of objects in play, none lost\n", growth.c_str());
    }
  }
}

void Sample(Report& report, long frame, long allocations, int run, const GameManager& gm) {
  ++report.allocatingFrames;
  if (static_cast<int>(report.samples.size()) >= kSamplesKept) return;
  const PlayerController& p = gm.Player();
  report.samples.push_back({frame, allocations, run, GameManager::playing, p.boost, p.isShield,
                            p.MagnetShowing(), p.coinBomb});
}

// Runs the soak; returns the bot's ledger and runs through the out parameters.
void Soak(const Args& args, const std::string& folder, Report& report, AutoplayLedger& ledger,
          std::vector<AutoplayRun>& runs) {
  HostOptions o;
  o.profileDir = folder;
  o.repeatable = true;
  o.silent = true;
  o.seed = args.seed;
  GameHost host(o);
  host.Begin();
  AutoplayOptions choices;
  choices.buyHeadStart = true;
  choices.menuEvery = 10;
  choices.giveUpAfterSeconds = kGiveUpStep;
  AutoplayBot bot(host, choices);
  GameManager& gm = *host.Game().gm;
  const int warmUp = std::max(kMinWarmUpRuns, static_cast<int>(args.runs * kWarmUpShare));
  Pools pools = Pools::Read(gm);
  Pools settled = pools;
  Pools warmedUp = pools;
  OutWatch watch;
  watch.Refresh(gm);
  int lastRuns = 0;
  while (bot.RunsEnded() < args.runs) {
    soakFrame = report.frames + 1;
    // A death shows only after its frame; the frames the bot still calls a run are checked.
    const bool wasDying = gm.Player().AnimBool("die1");
    const bool transition = bot.InTransition();
    const long before = bench::Allocations();
    bot.BeforeFrame();
    host.Frame(kFrame);
    host.GetScene().input.BeginFrame();
    const long made = bench::Allocations() - before;
    ++report.frames;
    const Pools now = Pools::Read(gm);
    const bool grew = !(now == pools);
    pools = now;
    if (grew) {
      ++report.poolGrowthFrames;
      watch.Refresh(gm);
    }
    if (GameManager::playing) watch.Frame(bot.RunsEnded() + 1, gm.Player().Object().Position().y, report);
    if (grew && bot.RunsEnded() >= warmUp) {
      const float y = gm.Player().Object().Position().y;
      const SpawnSystem& sp = *gm.spawnSystem;
      std::printf("frame %ld (run %d): a pool grew; coins %s; saws %s\n", report.frames, bot.RunsEnded() + 1,
                  Spread(sp.coinsPool, y).c_str(), Spread(sp.sawsPool, y).c_str());
    }
    const bool died = !wasDying && gm.Player().AnimBool("die1");
    if (made > 0 && bot.RunsEnded() >= warmUp) {
      if (transition || died) {
        ++report.excusedFrames;
        report.excusedAllocations += made;
      } else if (!grew) {
        Sample(report, report.frames, made, bot.RunsEnded() + 1, gm);
      }
    }
    if (bot.RunsEnded() != lastRuns) {
      lastRuns = bot.RunsEnded();
      if (const int lost = LostObjects(*gm.spawnSystem); lost > 0)
        std::printf("run %d ended with %d course objects neither in play nor in a pool\n", lastRuns, lost);
      if (lastRuns == warmUp) settled = warmedUp = pools;
      if (lastRuns > warmUp) {
        CheckPools(settled, pools, warmedUp, lastRuns, watch, report);
        settled = pools;
      }
      bot.Options().giveUpAfterSeconds = kGiveUpStep * static_cast<float>(1 + lastRuns % kGiveUpKinds);
    }
    if (bot.SecondsStuck() > kStuckSeconds) {
      report.violations.push_back("the bot made no progress for " + std::to_string(kStuckSeconds) + " s after " +
                                  std::to_string(bot.RunsEnded()) + " runs");
      break;
    }
  }
  ledger = bot.Ledger();
  runs = bot.Runs();
  std::printf("pools after %d runs:", bot.RunsEnded());
  for (int i = 0; i < Pools::kCount; ++i)
    std::printf(" %s %zu", Pools::kNames[static_cast<std::size_t>(i)], pools.made[static_cast<std::size_t>(i)]);
  std::printf("\n");
}

// The profile on disk, read afresh once the game has closed it.
void CheckProfile(const std::string& folder, const AutoplayLedger& ledger, Report& report) {
  Log log;
  auto prefs = SqlitePrefStore::Open((std::filesystem::path(folder) / "profile.db").string(), log);
  if (!prefs) {
    report.violations.push_back("the profile in " + folder + " could not be opened again");
    return;
  }
  const int coins = prefs->GetInt("Coins");
  const int died = prefs->GetInt("Died");
  std::printf("profile: Coins %d (the bot counted %ld), Died %d (the bot saw %ld deaths)\n", coins,
              ledger.expectedCoins, died, ledger.deaths);
  if (coins != ledger.expectedCoins)
    report.violations.push_back("\"Coins\" is " + std::to_string(coins) + ", the runs banked and spent " +
                                std::to_string(ledger.expectedCoins));
  if (died != ledger.deaths)
    report.violations.push_back("\"Died\" is " + std::to_string(died) + ", the bot saw " +
                                std::to_string(ledger.deaths) + " deaths");
}

void PrintReport(const Report& r, const AutoplayLedger& ledger, const std::vector<AutoplayRun>& runs,
                 double seconds) {
  const AutoplaySummary s = SummariseRuns(runs);
  std::printf("runs %d, frames %ld (%.0f s of game), %.1f s of real time\n", s.runs, r.frames,
              static_cast<double>(r.frames) * kFrame, seconds);
  std::printf("scores: median %g, best %d; median run %.1f s\n", s.medianScore, s.bestScore, s.medianSeconds);
  std::printf("bot: %ld deaths, %ld revives with coins, %ld with a life, %ld head starts bought, %ld runs left "
              "through the menu\n",
              ledger.deaths, ledger.revivesWithCoins, ledger.revivesWithLife, ledger.headStartsBought,
              ledger.runsThroughMenu);
  std::printf("coins that reached the counter after their run was banked: %ld (%ld once the death menu showed)\n",
              ledger.lateCoins, ledger.coinsAfterMenuOpened);
  std::printf("frames that grew a pool: %ld; pools grown after the warm-up at a new peak in play: %ld\n",
              r.poolGrowthFrames, r.peakGrowths);
  std::printf("deaths, restarts and menus: %ld frames made %ld heap blocks (allowed)\n", r.excusedFrames,
              r.excusedAllocations);
  std::printf("frames of play that made heap blocks: %ld\n", r.allocatingFrames);
  for (const AllocationSample& a : r.samples)
    std::printf("  frame %ld (run %d): %ld blocks; playing %d boost %d shield %d magnet %d coin bomb %d\n", a.frame,
                a.run, a.allocations, a.playing, a.boost, a.shield, a.magnet, a.coinBomb);
  for (const std::string& v : r.violations) std::printf("VIOLATION: %s\n", v.c_str());
  std::printf("%s\n", r.violations.empty() ? "soak: passed" : "soak: FAILED");
}

}  // namespace

int main(int argc, char** argv) {
  Args args;
  if (!ParseArgs(argc, argv, args)) return 2;
  const std::string folder = MakeProfileFolder();
  if (folder.empty()) {
    std::fprintf(stderr, "bench_soak: no temporary folder for the profile could be made\n");
    return 1;
  }
  const auto start = std::chrono::steady_clock::now();
  Report report;
  AutoplayLedger ledger;
  std::vector<AutoplayRun> runs;
  Soak(args, folder, report, ledger, runs);
  if (report.allocatingFrames > 0)
    report.violations.push_back(std::to_string(report.allocatingFrames) + " frames of play made heap blocks");
  CheckProfile(folder, ledger, report);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  PrintReport(report, ledger, runs, seconds);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return report.violations.empty() ? 0 : 1;
}
