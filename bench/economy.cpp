// What the shop's prices cost in play: the bot plays run after run on one profile and, between
// runs, spends as a player would (the cheapest useful purchase first; see EconomySpender), so
// that later runs play with what it bought. Each run starts the game afresh on the saved
// profile, so every purchase reaches the game the way a restart would read it. Prints a line
// per run and per purchase, coins per minute of play overall and by the upgrade levels held,
// the shop table in markdown for the README, and a comparison of the same seeds played with no
// levels and with every level at 7. Deterministic for a seed; a release build takes a few
// minutes.
//
//   bench_economy [--seed S] [--hours H] [--compare-runs N] [--give-up SECONDS]
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/autoplay_bot.hpp"
#include "app/economy_spender.hpp"
#include "app/game_host.hpp"
#include "course/spawn_system.hpp"
#include "game_flow/game_manager.hpp"
#include "scene/scene_values.hpp"
#include "support/bot_run.hpp"

namespace {

using namespace updraft;

// A run the bot has not lost after this long is stopped and counted as it stands.
constexpr long kMaxFramesPerRun = 60L * 60 * 20;
constexpr int kGemPacks[2] = {25, 300};  // gems in the store's two gem packs
constexpr int kGemsPerAdvert = 2;        // the free gems of one watched gem advert
constexpr int kLevelBands = 5;           // coins per minute by the sum of the four levels, 0..28,
constexpr int kLevelsPerBand = 7;        // in bands of seven

struct Args {
  std::uint64_t seed = 1;
  double hours = 40;
  int compareRuns = 20;
  float giveUpAfter = 0;  // a weaker player: the bot lets each run end after this many seconds
};

bool ParseArgs(int argc, char** argv, Args& args) {
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--seed") == 0 && hasValue) {
      args.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--hours") == 0 && hasValue) {
      args.hours = std::atof(argv[++i]);
    } else if (std::strcmp(argv[i], "--compare-runs") == 0 && hasValue) {
      args.compareRuns = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--give-up") == 0 && hasValue) {
      args.giveUpAfter = static_cast<float>(std::atof(argv[++i]));
    } else {
      return false;
    }
  }
  return args.hours > 0 && args.hours <= 1000 && args.compareRuns >= 0 && args.compareRuns <= 1000 &&
         args.giveUpAfter >= 0 && args.giveUpAfter <= 3600;
}

struct RunResult {
  int coinsEarned = 0;  // banked at the end, less what the bot spent on revives
  double seconds = 0;   // game time from the main menu to the end of the run
  int score = 0;
};

// One run of the bot from a fresh start of the game on the profile in `folder`, with `holdings`
// written first; `holdings` comes back as the run left the profile.
RunResult PlayRun(const std::string& folder, std::uint64_t seed, float giveUpAfter, EconomyHoldings& holdings) {
  HostOptions o = bench::BotHostOptions(seed);
  o.profileDir = folder;
  GameHost host(o);
  holdings.Write(host.Prefs());
  host.Begin();  // the upgrades shop's scene start reads the spawn-percent level into the spawner
  AutoplayOptions choices;
  choices.giveUpAfterSeconds = giveUpAfter;
  // A run given up is not bought back: a revive would only pay for the next crash.
  choices.reviveWithCoins = choices.reviveWithLife = giveUpAfter <= 0;
  AutoplayBot bot(host, choices);
  const int coinsBefore = holdings.coins;
  const long frames = bench::PlayFirstRun(host, bot, kMaxFramesPerRun);
  holdings = EconomyHoldings::Read(host.Prefs());
  RunResult r;
  r.coinsEarned = holdings.coins - coinsBefore;
  r.seconds = static_cast<double>(frames) * bench::kBotFrame;
  r.score = bot.RunsEnded() > 0 ? bot.Runs().front().score : 0;
  return r;
}

std::string MakeProfileFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "updraft-economy-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

int LevelSum(const EconomyHoldings& h) {
  int sum = 0;
  for (int l : h.levels) sum += l;
  return sum;
}

struct Timed {
  EconomyPurchase purchase;
  double minutes = 0;
  int run = 0;
};

struct Band {
  double seconds = 0;
  long coins = 0;
};

double PerMinute(long coins, double seconds) { return seconds > 0 ? coins / (seconds / 60) : 0; }

void PrintPurchase(const Timed& t) {
  const EconomyPurchase& p = t.purchase;
  std::printf("  bought %s (%s %d) for %d at %.1f min, after run %d\n", std::string(EconomySpender::Name(p.item)).c_str(),
              p.item >= EconomyItem::Unicorn ? "character" : p.item >= EconomyItem::Boost ? "level" : "count", p.after,
              p.price, t.minutes, t.run);
}

// The README's table: every coin price and the minutes of play to its first purchase (each
// level for the levelled rows), then the gem prices by packs and adverts.
void PrintShopTable(const std::vector<Timed>& bought) {
  std::printf("\n| Item | Price | Minutes of play to the purchase |\n|---|---|---|\n");
  for (int i = 0; i < kEconomyItems; ++i) {
    const auto item = static_cast<EconomyItem>(i);
    std::string prices;
    std::string minutes;
    for (const Timed& t : bought) {
      if (t.purchase.item != item) continue;
      const bool levelled = item >= EconomyItem::Boost && item < EconomyItem::Unicorn;
      if (!levelled && !prices.empty()) break;  // a consumable: its first purchase
      char p[32];
      char m[32];
      std::snprintf(p, sizeof p, "%s%d", prices.empty() ? "" : " / ", t.purchase.price);
      std::snprintf(m, sizeof m, "%s%.0f", minutes.empty() ? "" : " / ", t.minutes);
      prices += p;
      minutes += m;
    }
    if (prices.empty()) {
      prices = std::to_string(EconomySpender::FirstPrice(item));
      minutes = "not reached";
    }
    std::printf("| %s | %s | %s |\n", std::string(EconomySpender::Name(item)).c_str(), prices.c_str(),
                minutes.c_str());
  }
  int allGems = 0;
  auto gemRow = [&allGems](const char* name, int index, int gems) {
    allGems += gems;
    std::printf("| %s %d | %d gems | %d gem adverts, or a %d-gem pack |\n", name, index + 1, gems,
                (gems + kGemsPerAdvert - 1) / kGemsPerAdvert, gems <= kGemPacks[0] ? kGemPacks[0] : kGemPacks[1]);
  };
  for (int i = 0; i < 4; ++i) gemRow("glasses", i, values::glassesGems[i]);
  for (int i = 0; i < 3; ++i) gemRow("hat", i, values::hatGems[i]);
  std::printf("| every hat and pair of glasses | %d gems | %d gem adverts, or a %d-gem pack |\n", allGems,
              (allGems + kGemsPerAdvert - 1) / kGemsPerAdvert, kGemPacks[1]);
}

// A profile to compare: its levels, and the consumables it holds at the start of every run.
struct Setup {
  const char* name;
  int level;
  std::array<int, 3> counts;
};

constexpr std::array<Setup, 5> kSetups{{{"nothing bought", 0, {0, 0, 0}},
                                        {"a shield each run", 0, {1, 0, 0}},
                                        {"a life each run", 0, {0, 1, 0}},
                                        {"a head start each run", 0, {0, 0, 1}},
                                        {"every level at 7", EconomySpender::kTopLevel, {0, 0, 0}}}};

// The same seeds, each run on a fresh profile, with each setup: the levels must show in what the
// bot earns, and what a consumable adds to a run is what it is worth in coins.
void Compare(const std::string& folder, const Args& args) {
  if (args.compareRuns == 0) return;
  std::printf("\n| Each of %d runs starts with | Coins a run | Coins a minute | Coins a run beside nothing bought |\n"
              "|---|---|---|---|\n",
              args.compareRuns);
  double baseline = 0;
  for (const Setup& setup : kSetups) {
    long coins = 0;
    double seconds = 0;
    for (int run = 0; run < args.compareRuns; ++run) {
      std::filesystem::remove_all(folder);
      std::filesystem::create_directories(folder);
      EconomyHoldings h;
      h.levels.fill(setup.level);
      h.counts = setup.counts;
      const RunResult r = PlayRun(folder, args.seed + 1000 + static_cast<std::uint64_t>(run), args.giveUpAfter, h);
      coins += r.coinsEarned;
      seconds += r.seconds;
    }
    const double perRun = static_cast<double>(coins) / args.compareRuns;
    if (&setup == &kSetups[0]) baseline = perRun;
    std::printf("| %s | %.0f | %.1f | %+.0f |\n", setup.name, perRun, PerMinute(coins, seconds), perRun - baseline);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Args args;
  if (!ParseArgs(argc, argv, args)) {
    std::fprintf(stderr,
                 "usage: bench_economy [--seed S] [--hours H] [--compare-runs N] [--give-up SECONDS]\n"
                 "  (H above 0, at most 1000; N 0..1000; SECONDS 0..3600, 0 plays each run out)\n");
    return 2;
  }
  const std::string folder = MakeProfileFolder();
  if (folder.empty()) {
    std::fprintf(stderr, "bench_economy: no temporary folder for the profile could be made; nothing measured\n");
    return 1;
  }
  EconomyHoldings holdings;
  std::vector<Timed> bought;
  std::array<Band, kLevelBands> bands{};
  double seconds = 0;
  long earned = 0;
  int run = 0;
  while (seconds < args.hours * 3600 && !EconomySpender::AllOwned(holdings)) {
    const int band = LevelSum(holdings) / kLevelsPerBand;
    const RunResult r = PlayRun(folder, args.seed + static_cast<std::uint64_t>(run), args.giveUpAfter, holdings);
    ++run;
    seconds += r.seconds;
    earned += r.coinsEarned;
    bands[static_cast<std::size_t>(band)].seconds += r.seconds;
    bands[static_cast<std::size_t>(band)].coins += r.coinsEarned;
    std::printf("run %d: score %d, %+d coins in %.1f s (%.0f a minute); %.1f min played, %d banked\n", run, r.score,
                r.coinsEarned, r.seconds, PerMinute(r.coinsEarned, r.seconds), seconds / 60, holdings.coins);
    const std::size_t first = bought.size();
    std::vector<EconomyPurchase> now;
    EconomySpender::Spend(holdings, now);
    for (const EconomyPurchase& p : now) bought.push_back({p, seconds / 60, run});
    for (std::size_t i = first; i < bought.size(); ++i) PrintPurchase(bought[i]);
    std::fflush(stdout);
  }
  std::printf("\n%d runs, %.1f min of play, %ld coins earned: %.1f coins a minute; %s\n", run, seconds / 60, earned,
              PerMinute(earned, seconds),
              EconomySpender::AllOwned(holdings) ? "everything owned" : "stopped before everything was owned");
  for (int b = 0; b < kLevelBands; ++b) {
    const Band& band = bands[static_cast<std::size_t>(b)];
    if (band.seconds <= 0) continue;
    const int low = b * kLevelsPerBand;
    const int high = b + 1 < kLevelBands ? low + kLevelsPerBand - 1 : low;
    std::printf("levels held %d to %d of 28: %.1f min, %.1f coins a minute\n", low, high, band.seconds / 60,
                PerMinute(band.coins, band.seconds));
  }
  PrintShopTable(bought);
  std::printf("\n");
  Compare(folder, args);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return 0;
}
