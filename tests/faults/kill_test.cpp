// The game killed at random moments while it plays: every relaunch must find a whole profile
// holding everything the game had already reported as saved.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "faults/game_process.hpp"
#include "faults/profile_checker.hpp"
#include "faults/scratch_folder.hpp"
#include "faults/session_script.hpp"

namespace updraft {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kSeed = 20260101;
// Five profiles played side by side, each killed ten times: fifty kills in all.
constexpr int kChains = 5;
constexpr int kKillsPerChain = 10;
constexpr int kRunsPerProcess = 3;
// Every so often a kill aims at the start-up instead: the open and the first commits.
constexpr int kStartUpKillEvery = 5;
constexpr double kStartUpTimeout = 30;

// What one chain found, for the main thread to report.
struct ChainResult {
  std::vector<std::string> problems;
  int killsBeforeFirstLine = 0;
  int killsMidRun = 0;
  int endedBeforeKill = 0;
  int oneCommitPastTheLastLine = 0;  // killed between a commit and its printed line
};

class KillChain {
 public:
  KillChain(std::string binary, fs::path root, int index)
      : binary(std::move(binary)),
        root(std::move(root)),
        index(index),
        rng(kSeed + static_cast<std::uint32_t>(index)) {}

  ChainResult Run() {
    const fs::path profile = root / "profile";
    fs::create_directories(profile);
    std::string start = ProfileChecker::EmptyJson();
    for (int step = 0; step < kKillsPerChain && result.problems.empty(); ++step) start = Step(step, profile, start);
    return result;
  }

 private:
  // Plays one session on a copy to learn every state it commits, then the same session on the
  // profile itself, killed part way. Returns the profile's state after the kill.
  std::string Step(int step, const fs::path& profile, const std::string& start) {
    const std::string label = "chain " + std::to_string(index) + " kill " + std::to_string(step);
    const fs::path script = root / ("script-" + std::to_string(step) + ".txt");
    std::ofstream(script) << SessionScript::Make(rng, kRunsPerProcess);

    const fs::path reference = root / "reference";
    fs::remove_all(reference);
    fs::copy(profile, reference, fs::copy_options::recursive);
    Timing timing;
    std::vector<std::string> states = ReferenceStates(label, reference, script, start, timing);
    if (states.empty()) return start;
    CheckJournal(label, states);

    // The moment is drawn from the seed; it counts from the first printed line when aiming at
    // play, since start-up takes most of a short session's time.
    const bool aimAtStartUp = step % kStartUpKillEvery == 0;
    std::uniform_real_distribution<double> moment(0.0, aimAtStartUp ? timing.firstLine : timing.play);
    const double delay = moment(rng);
    const fs::path out = root / "killed.out";
    GameProcess game(binary, Arguments(profile, script), out, root / "killed.err");
    if (!game.Started()) {
      Problem(label + ": " + game.StartError());
      return start;
    }
    if (!aimAtStartUp) game.WaitForOutput(out, kStartUpTimeout);
    std::this_thread::sleep_for(std::chrono::duration<double>(delay));
    game.Kill();
    const GameProcess::Ending ending = game.Wait();
    const std::vector<std::string> printed = SessionScript::PrintedLines(GameProcess::ReadFile(out));
    const std::string at = label + " (" + std::to_string(delay) + " s after " +
                           (aimAtStartUp ? "the start" : "the first line") + ", " + std::to_string(printed.size()) +
                           " of " + std::to_string(states.size() - 2) + " lines printed)";
    if (ending.exited) {
      ++result.endedBeforeKill;
      if (ending.exitCode != 0) Problem(at + ": ended by itself with exit code " + std::to_string(ending.exitCode));
    } else {
      ++(printed.empty() ? result.killsBeforeFirstLine : result.killsMidRun);
    }
    return CheckAfterKill(at, profile, start, states, printed, ending.exited);
  }

  std::vector<std::string> Arguments(const fs::path& profile, const fs::path& script) const {
    return {"--headless", "--dev-keys", "--profile", profile.string(), "--script", script.string()};
  }

  struct Timing {
    double firstLine = 0;  // from the start to the first printed line
    double play = 0;       // from there to the end
  };

  // The start, every printed state, and what the profile holds after a clean exit.
  std::vector<std::string> ReferenceStates(const std::string& label, const fs::path& reference, const fs::path& script,
                                           const std::string& start, Timing& timing) {
    using Seconds = std::chrono::duration<double>;
    const auto began = std::chrono::steady_clock::now();
    const fs::path out = root / "reference.out";
    GameProcess game(binary, Arguments(reference, script), out, root / "reference.err");
    if (!game.Started()) {
      Problem(label + ": " + game.StartError());
      return {};
    }
    game.WaitForOutput(out, kStartUpTimeout);
    const auto firstLine = std::chrono::steady_clock::now();
    const GameProcess::Ending ending = game.Wait();
    timing.firstLine = Seconds(firstLine - began).count();
    timing.play = Seconds(std::chrono::steady_clock::now() - firstLine).count();
    const std::string err = GameProcess::ReadFile(root / "reference.err");
    if (!ending.exited || ending.exitCode != 0 || !err.empty()) {
      Problem(label + ": the uninterrupted session failed (exit " + std::to_string(ending.exitCode) + ", signal " +
              std::to_string(ending.signal) + "): " + err);
      return {};
    }
    std::vector<std::string> states{start};
    for (std::string& line : SessionScript::PrintedLines(GameProcess::ReadFile(out))) states.push_back(line);
    const ProfileChecker::Look closed = ProfileChecker::Reopen(reference);
    if (!closed.opened) {
      Problem(label + ": the cleanly closed profile does not open" + Joined(closed.logLines));
      return {};
    }
    states.push_back(closed.json);
    return states;
  }

  // The journal itself: deaths only count up, coins never go below zero, and coins change only in
  // the frame that also counts a death (a death banks the run).
  void CheckJournal(const std::string& label, const std::vector<std::string>& states) {
    for (std::size_t i = 1; i < states.size(); ++i) {
      const std::int64_t died = SessionScript::IntField(states[i], "Died"),
                         diedBefore = SessionScript::IntField(states[i - 1], "Died");
      const std::int64_t coins = SessionScript::IntField(states[i], "Coins"),
                         coinsBefore = SessionScript::IntField(states[i - 1], "Coins");
      const std::string where = label + ", state " + std::to_string(i) + ": ";
      if (died < diedBefore) Problem(where + "Died went down: " + states[i - 1] + " -> " + states[i]);
      if (coins < 0) Problem(where + "Coins below zero: " + states[i]);
      if (coins != coinsBefore && died == diedBefore)
        Problem(where + "Coins changed without a death: " + states[i - 1] + " -> " + states[i]);
    }
  }

  std::string CheckAfterKill(const std::string& at, const fs::path& profile, const std::string& start,
                             const std::vector<std::string>& states, const std::vector<std::string>& printed,
                             bool endedByItself) {
    // A repeatable run prints the same lines whether or not it is killed later.
    for (std::size_t i = 0; i < printed.size(); ++i) {
      if (i + 1 >= states.size() - 1 || printed[i] != states[i + 1]) {
        Problem(at + ": line " + std::to_string(i + 1) + " differs from the uninterrupted session: " + printed[i]);
        break;
      }
    }
    const ProfileChecker::Look look = ProfileChecker::Reopen(profile);
    if (!look.opened || look.setAside) {
      Problem(at + ": the profile did not reopen whole (set aside: " + (look.setAside ? "yes" : "no") + ")" +
              Joined(look.logLines));
      return start;
    }
    if (!look.logLines.empty()) Problem(at + ": reopening logged" + Joined(look.logLines));
    if (!look.problems.empty()) Problem(at + ": torn or mistyped values" + Joined(look.problems));
    if (SessionScript::IntField(look.json, "Died") < SessionScript::IntField(start, "Died"))
      Problem(at + ": Died went down across the kill: " + start + " -> " + look.json);

    // The last printed state is committed; the kill may also have let the next commit through.
    const std::size_t last = endedByItself ? states.size() - 1 : printed.size();
    const bool asPrinted = look.json == states[last];
    const bool oneFrameOn = last + 1 < states.size() && look.json == states[last + 1];
    if (!asPrinted && oneFrameOn) ++result.oneCommitPastTheLastLine;
    if (!asPrinted && !oneFrameOn) {
      Problem(at + ": the profile holds neither the last printed state nor the next one\n  printed: " + states[last] +
              "\n  next:    " + (last + 1 < states.size() ? states[last + 1] : "(none)") + "\n  found:   " + look.json);
    }
    return look.json;
  }

  static std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
  }

  void Problem(const std::string& what) { result.problems.push_back(what); }

  std::string binary;
  fs::path root;
  int index;
  std::mt19937 rng;
  ChainResult result;
};

TEST(KillFaults, EveryKillLeavesAWholeProfileWithEverythingReportedSaved) {
  std::string looked;
  const std::string found = GameProcess::FindBinary(looked);
  if (found.empty()) GTEST_SKIP() << "the updraft binary was not found (looked in " << looked << "); build it first";
  ScratchFolder scratch("kill-faults");
  const std::string binary = GameProcess::PrivateCopy(found, scratch.Path());

  std::vector<std::future<ChainResult>> chains;
  for (int i = 0; i < kChains; ++i) {
    const fs::path root = scratch.Fresh("chain-" + std::to_string(i));
    chains.push_back(std::async(std::launch::async, [binary, root, i] { return KillChain(binary, root, i).Run(); }));
  }
  int beforeFirstLine = 0, midRun = 0, endedFirst = 0, aheadOfPrint = 0;
  for (auto& chain : chains) {
    const ChainResult r = chain.get();
    for (const std::string& problem : r.problems) ADD_FAILURE() << problem;
    beforeFirstLine += r.killsBeforeFirstLine;
    midRun += r.killsMidRun;
    endedFirst += r.endedBeforeKill;
    aheadOfPrint += r.oneCommitPastTheLastLine;
  }
  std::printf(
      "kills: %d before the first printed line, %d mid-run (%d one commit past the last line), "
      "%d sessions ended before their kill\n",
      beforeFirstLine, midRun, aheadOfPrint, endedFirst);
  EXPECT_GE(midRun, kChains * kKillsPerChain / 2) << "most kills should land while the game plays";
  EXPECT_GE(beforeFirstLine + midRun + endedFirst, kChains * kKillsPerChain) << "a chain stopped early";
}

}  // namespace
}  // namespace updraft
