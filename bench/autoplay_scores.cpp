// How well the bot plays: one run each on seeds 1 to 100, every run on a fresh in-memory
// profile, headless. Prints a line per seed, then the median and best score and the median run
// length. A release build takes about a minute.
//
//   bench_autoplay_scores [--seeds N]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/autoplay_bot.hpp"
#include "app/autoplay_report.hpp"
#include "app/game_host.hpp"
#include "support/bot_run.hpp"

namespace {

using namespace updraft;

// A run the bot has not lost after this long is stopped and counted as it stands.
constexpr long kMaxFramesPerRun = 60L * 60 * 20;

// Plays one run on a fresh profile; `capped` tells whether it had to be stopped.
AutoplayRun PlayOneRun(std::uint64_t seed, bool& capped) {
  HostOptions o = bench::BotHostOptions(seed);
  o.memoryProfile = true;
  GameHost host(o);
  host.Begin();
  AutoplayBot bot(host);
  const long frames = bench::PlayFirstRun(host, bot, kMaxFramesPerRun);
  capped = bot.RunsEnded() == 0;
  if (capped) return AutoplayRun{0, 0, static_cast<double>(frames) * bench::kBotFrame, 0};
  return bot.Runs().front();
}

}  // namespace

int main(int argc, char** argv) {
  int seeds = 100;
  if (argc == 3 && std::strcmp(argv[1], "--seeds") == 0) seeds = std::atoi(argv[2]);
  if (seeds < 1) {
    std::fprintf(stderr, "usage: bench_autoplay_scores [--seeds N]\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  std::vector<AutoplayRun> runs;
  int cappedRuns = 0;
  for (int seed = 1; seed <= seeds; ++seed) {
    bool capped = false;
    const AutoplayRun run = PlayOneRun(static_cast<std::uint64_t>(seed), capped);
    std::printf("seed %d: score %d, coins %d, %.1f s%s\n", seed, run.score, run.coins, run.seconds,
                capped ? " (stopped: still alive)" : run.revives > 0 ? " (revived)" : "");
    std::fflush(stdout);
    if (capped) ++cappedRuns;
    runs.push_back(run);
  }
  const AutoplaySummary s = SummariseRuns(runs);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("autoplay over %d seeds: median score %g, best %d, median run %.1f s; %d still alive at the cap; "
              "%.0f s of real time\n",
              s.runs, s.medianScore, s.bestScore, s.medianSeconds, cappedRuns, seconds);
  return 0;
}
