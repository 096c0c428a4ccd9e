// Store purchases killed part way: whatever moment the game dies at, the next launch grants every
// purchase the store took exactly once, and none is granted twice.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "faults/game_process.hpp"
#include "faults/kill_moments.hpp"
#include "faults/scratch_folder.hpp"
#include "faults/session_script.hpp"
#include "monetisation/purchaser.hpp"

namespace updraft {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kSeed = 20261225;
constexpr int kPurchases = 200;
constexpr int kParallel = 6;
constexpr int kKillsEach = 5;
constexpr double kStartUpTimeout = 30;
constexpr const char* kBook = "scripted_store.txt";

// A run that opens the out-of-coins menu and buys its pack, one purchase every two frames: the
// frame the store answers in, and the one after, when the game confirms what it saved.
std::string PurchaseScript() {
  std::ostringstream s;
  s << "profile set FirstTimeLaunch 2\nstart\nwait 1\npress GameManager.StartGame\nwait 2.6\nkey Space\nframes 2\n";
  s << "press UpgradesShopManager.BuyShieldFromOutOfShieldsMenu\nframes 1\nexpect state.menus has OutOfCoinsMenu\n";
  s << "dump prefs\n";
  for (int i = 0; i < kPurchases; ++i) s << "press Purchaser.Buy7500CoinsFromOurOfCoins\nframes 2\ndump prefs\n";
  return s.str();
}

// The relaunch: the store comes up, delivers what it still holds, the game grants and confirms.
constexpr const char* kRelaunchScript = "start\nwait 0.5\ndump prefs\ndump state\n";

// The store's book: how many purchases it ever took, and how many it still holds.
struct Book {
  std::int64_t taken = 0;
  int held = 0;
};

Book ReadBook(const fs::path& profile) {
  Book book;
  std::ifstream in(profile / kBook);
  std::string line;
  while (std::getline(in, line)) {
    if (line.starts_with("next ")) book.taken = std::stoll(line.substr(5)) - 1;
    if (line.starts_with("delivered ") || line.starts_with("pending ")) ++book.held;
  }
  return book;
}

struct Figures {
  std::vector<std::string> problems;
  std::int64_t purchases = 0;  // taken by the store in the killed sessions
  int kills = 0;
  int midPurchases = 0;  // kills that left some purchases made and some not
  std::int64_t lost = 0;
  std::int64_t doubled = 0;
  std::int64_t redelivered = 0;  // held by the store at the kill, granted at the relaunch

  void Add(const Figures& other) {
    problems.insert(problems.end(), other.problems.begin(), other.problems.end());
    purchases += other.purchases;
    kills += other.kills;
    midPurchases += other.midPurchases;
    lost += other.lost;
    doubled += other.doubled;
    redelivered += other.redelivered;
  }
};

// Runs a session to its end; its stdout, or empty with a problem noted.
std::string RunToEnd(const std::string& binary, const fs::path& root, const fs::path& profile, const fs::path& script,
                     const std::string& name, Figures& figures) {
  GameProcess game(binary, HeadlessArguments(profile, script), root / (name + ".out"), root / (name + ".err"));
  if (!game.Started()) {
    figures.problems.push_back(game.StartError());
    return {};
  }
  const GameProcess::Ending ending = game.Wait();
  const std::string out = GameProcess::ReadFile(root / (name + ".out"));
  if (!ending.exited || ending.exitCode != 0)
    figures.problems.push_back("the " + name + " session failed: " + GameProcess::ReadFile(root / (name + ".err")) +
                               out.substr(0, 2000));
  return out;
}

// Every purchase the store took is in the ledger and granted once, and the store holds none.
void CheckRelaunch(const std::string& at, const std::string& out, const fs::path& profile, Figures& figures) {
  const std::vector<std::string> lines = SessionScript::PrintedLines(out);
  if (lines.size() < 2) {
    figures.problems.push_back(at + ": the relaunch printed no profile");
    return;
  }
  const Book book = ReadBook(profile);
  const std::int64_t granted = SessionScript::IntField(lines[0], "SSS");
  const std::int64_t coins = SessionScript::IntField(lines[0], "Coins");
  const std::int64_t ledger = SessionScript::IntField(lines[1], "ledger");
  figures.purchases += book.taken;
  if (granted < book.taken) figures.lost += book.taken - granted;
  if (granted > book.taken) figures.doubled += granted - book.taken;
  const bool whole = granted == book.taken && ledger == book.taken && coins == Purchaser::kOutOfCoinsPack * granted;
  if (!whole)
    figures.problems.push_back(at + ": the store took " + std::to_string(book.taken) + " purchases; the profile holds " +
                               lines[0] + " and " + lines[1]);
  if (book.held != 0) figures.problems.push_back(at + ": the store still holds " + std::to_string(book.held));
}

double PlayTime(const std::string& binary, const fs::path& root, const fs::path& script, Figures& figures) {
  const ReferenceSession session = PlayReference(binary, root, script, kStartUpTimeout, figures.problems);
  if (session.play <= 0) return 0;
  if (session.lines.empty() || SessionScript::IntField(session.lines.back(), "SSS") != kPurchases) {
    figures.problems.push_back("the uninterrupted session did not make every purchase: " +
                               GameProcess::ReadFile(root / "reference.err"));
    return 0;
  }
  return session.play;
}

void KillOnce(const std::string& binary, const fs::path& root, const fs::path& script, const fs::path& relaunch,
              double delay, Figures& figures) {
  const fs::path profile = root / "profile";
  fs::remove_all(profile);
  fs::create_directories(profile);
  const fs::path out = root / "killed.out";
  std::string why;
  if (!GameProcess::RunAndKill(binary, HeadlessArguments(profile, script), out, root / "killed.err", delay, kStartUpTimeout,
                               why)) {
    figures.problems.push_back(why);
    return;
  }
  ++figures.kills;
  const Book atKill = ReadBook(profile);
  if (atKill.taken > 0 && atKill.taken < kPurchases) ++figures.midPurchases;
  figures.redelivered += atKill.held;
  const std::string at = "killed " + std::to_string(delay) + " s after the first line";
  CheckRelaunch(at, RunToEnd(binary, root, profile, relaunch, "relaunch", figures), profile, figures);
}

TEST(StorePurchaseKill, EveryPurchaseTheStoreTookIsGrantedOnceAfterAKill) {
  std::string looked;
  const std::string found = GameProcess::FindBinary(looked);
  if (found.empty()) GTEST_SKIP() << "the updraft binary was not found (looked in " << looked << "); build it first";
  ScratchFolder scratch("store-purchase-kill");
  const std::string binary = GameProcess::PrivateCopy(found, scratch.Path());
  const fs::path script = scratch.Path() / "purchases.txt";
  const fs::path relaunch = scratch.Path() / "relaunch.txt";
  std::ofstream(script) << PurchaseScript();
  std::ofstream(relaunch) << kRelaunchScript;

  Figures reference;
  const double play = PlayTime(binary, scratch.Fresh("reference"), script, reference);
  for (const std::string& problem : reference.problems) ADD_FAILURE() << problem;
  ASSERT_GT(play, 0);

  const auto killOnce = [binary, script, relaunch](const fs::path& root, double moment, Figures& figures) {
    KillOnce(binary, root, script, relaunch, moment, figures);
  };
  Figures all;
  for (const Figures& figures : KillAtRandomMoments<Figures>(scratch, kSeed, kParallel, kKillsEach, play, killOnce))
    all.Add(figures);
  for (const std::string& problem : all.problems) ADD_FAILURE() << problem;
  std::printf("store purchase kills: %d kills (%d among the purchases), %lld purchases taken, %lld redelivered at the "
              "relaunch, %lld grants lost, %lld grants doubled\n",
              all.kills, all.midPurchases, static_cast<long long>(all.purchases),
              static_cast<long long>(all.redelivered), static_cast<long long>(all.lost),
              static_cast<long long>(all.doubled));
  EXPECT_EQ(all.lost, 0);
  EXPECT_EQ(all.doubled, 0);
  EXPECT_GE(all.midPurchases, all.kills / 2) << "most kills should land among the purchases";
}

}  // namespace
}  // namespace updraft
