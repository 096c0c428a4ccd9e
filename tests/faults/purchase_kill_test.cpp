// A purchase killed part way: the coins it took and the shield it gave are saved together, so
// whatever moment the process dies at, a relaunch finds both or neither.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "faults/game_process.hpp"
#include "faults/kill_moments.hpp"
#include "faults/profile_checker.hpp"
#include "faults/scratch_folder.hpp"
#include "faults/session_script.hpp"
#include "scene/scene_values.hpp"

namespace updraft {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kSeed = 20260117;
constexpr int kStartCoins = 1000000;
constexpr int kPurchases = 400;  // one a frame, so nearly every kill lands between two of them
constexpr int kParallel = 6;
constexpr int kKillsEach = 5;
constexpr double kStartUpTimeout = 30;

// A run that opens the out-of-shields menu and buys a shield there every frame, journalling the
// profile after each frame.
std::string PurchaseScript() {
  std::ostringstream s;
  s << "profile set Coins " << kStartCoins << "\nprofile set FirstTimeLaunch 2\nstart\nwait 1\n";
  // The banked coins bring up the head-start offer; it declines by itself, then the run climbs
  // a little, far below the first hazards.
  s << "press GameManager.StartGame\nwait 2.6\nkey Space\nframes 2\nexpect state.menus has OutOfShieldsMenu\n";
  s << "dump prefs\n";
  for (int i = 0; i < kPurchases; ++i) s << "press UpgradesShopManager.BuyShieldFromOutOfShieldsMenu\nframes 1\ndump prefs\n";
  return s.str();
}

struct Outcome {
  std::vector<std::string> problems;
  int midPurchases = 0;  // the profile held some of the purchases, not all
};

// Every state the profile may show: the coins down by one price for every shield up.
std::string Broken(const std::string& json) {
  const std::int64_t coins = SessionScript::IntField(json, "Coins");
  const std::int64_t shields = SessionScript::IntField(json, "Shields");
  if (shields < 0 || shields > kPurchases) return "shields out of range: " + json;
  if (coins + shields * values::shieldPrice != kStartCoins) return "the coins and the shields disagree: " + json;
  return {};
}

// The uninterrupted session: every state it journals keeps the rule, and how long it plays
// after its first line (the purchases fill almost all of that).
double PlayTime(const std::string& binary, const fs::path& root, const fs::path& script, Outcome& outcome) {
  const ReferenceSession session = PlayReference(binary, root, script, kStartUpTimeout, outcome.problems);
  if (session.play <= 0) return 0;
  for (const std::string& line : session.lines)
    if (std::string why = Broken(line); !why.empty()) outcome.problems.push_back("journalled " + why);
  if (session.lines.empty() || SessionScript::IntField(session.lines.back(), "Shields") != kPurchases)
    outcome.problems.push_back("the uninterrupted session did not make every purchase");
  return session.play;
}

// One profile killed at `delay` seconds after the session's first line, then reopened.
void KillOnce(const std::string& binary, const fs::path& root, const fs::path& script, double delay,
              Outcome& outcome) {
  const fs::path profile = root / "profile";
  fs::remove_all(profile);
  fs::create_directories(profile);
  const fs::path out = root / "killed.out";
  std::string why;
  if (!GameProcess::RunAndKill(binary, HeadlessArguments(profile, script), out, root / "killed.err", delay, kStartUpTimeout,
                               why)) {
    outcome.problems.push_back(why);
    return;
  }
  const std::string at = "killed " + std::to_string(delay) + " s after the first line";
  const ProfileChecker::Look look = ProfileChecker::Reopen(profile);
  if (!look.opened || look.setAside || !look.problems.empty()) {
    outcome.problems.push_back(at + ": the profile did not reopen whole");
    return;
  }
  if (std::string why = Broken(look.json); !why.empty()) outcome.problems.push_back(at + ": " + why);
  const std::int64_t shields = SessionScript::IntField(look.json, "Shields");
  if (shields > 0 && shields < kPurchases) ++outcome.midPurchases;
}

TEST(PurchaseKill, ACoinPurchaseKilledAtAnyMomentSavesBothHalvesOrNeither) {
  std::string looked;
  const std::string found = GameProcess::FindBinary(looked);
  if (found.empty()) GTEST_SKIP() << "the updraft binary was not found (looked in " << looked << "); build it first";
  ScratchFolder scratch("purchase-kill");
  const std::string binary = GameProcess::PrivateCopy(found, scratch.Path());
  const fs::path script = scratch.Path() / "purchases.txt";
  std::ofstream(script) << PurchaseScript();

  Outcome reference;
  const double play = PlayTime(binary, scratch.Fresh("reference"), script, reference);
  for (const std::string& problem : reference.problems) ADD_FAILURE() << problem;
  ASSERT_GT(play, 0);

  const auto killOnce = [binary, script](const fs::path& root, double moment, Outcome& outcome) {
    KillOnce(binary, root, script, moment, outcome);
  };
  int midPurchases = 0;
  for (const Outcome& outcome : KillAtRandomMoments<Outcome>(scratch, kSeed, kParallel, kKillsEach, play, killOnce)) {
    for (const std::string& problem : outcome.problems) ADD_FAILURE() << problem;
    midPurchases += outcome.midPurchases;
  }
  std::printf("purchase kills: %d of %d between two purchases\n", midPurchases, kParallel * kKillsEach);
  EXPECT_GE(midPurchases, kParallel * kKillsEach / 2) << "most kills should land among the purchases";
}

}  // namespace
}  // namespace updraft
