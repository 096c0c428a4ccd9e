#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <random>
#include <string>
#include <vector>

#include "faults/game_process.hpp"
#include "faults/scratch_folder.hpp"
#include "faults/session_script.hpp"

namespace updraft {

// The command line of a headless session on its own profile.
inline std::vector<std::string> HeadlessArguments(const std::filesystem::path& profile,
                                                  const std::filesystem::path& script) {
  return {"--headless", "--profile", profile.string(), "--script", script.string()};
}

// The uninterrupted session that the kills are measured against, played on a profile of its own
// under `root`: how long it plays after its first line (0, with the problem noted, when it did
// not play to a clean end), and the lines it printed.
struct ReferenceSession {
  double play = 0;
  std::vector<std::string> lines;
};

inline ReferenceSession PlayReference(const std::string& binary, const std::filesystem::path& root,
                                      const std::filesystem::path& script, double startUpTimeout,
                                      std::vector<std::string>& problems) {
  const std::filesystem::path profile = root / "reference";
  std::filesystem::create_directories(profile);
  GameProcess::Ending ending;
  std::string why;
  ReferenceSession session;
  const double play = GameProcess::PlayToEnd(binary, HeadlessArguments(profile, script), root / "reference.out",
                                             root / "reference.err", startUpTimeout, ending, why);
  if (play < 0) {
    problems.push_back(why);
    return session;
  }
  const std::string out = GameProcess::ReadFile(root / "reference.out");
  if (!ending.exited || ending.exitCode != 0) {
    problems.push_back("the uninterrupted session failed: " + GameProcess::ReadFile(root / "reference.err") +
                       out.substr(0, 2000));
    return session;
  }
  session.play = play;
  session.lines = SessionScript::PrintedLines(out);
  return session;
}

// Kills sessions at moments drawn evenly over `play` seconds: `parallel` killers, each in a
// folder of its own, each killing `killsEach` times (fewer once its outcome holds a problem).
// `killOnce(root, moment, outcome)` runs one killed session and looks at what it left.
template <class Outcome, class KillOnce>
std::vector<Outcome> KillAtRandomMoments(const ScratchFolder& scratch, std::uint32_t seed, int parallel, int killsEach,
                                         double play, KillOnce killOnce) {
  std::vector<std::future<Outcome>> runs;
  for (int i = 0; i < parallel; ++i) {
    const std::filesystem::path root = scratch.Fresh("killer-" + std::to_string(i));
    runs.push_back(std::async(std::launch::async, [root, play, seed, killsEach, killOnce, i] {
      std::mt19937 rng(seed + static_cast<std::uint32_t>(i));
      std::uniform_real_distribution<double> moment(0.0, play);
      Outcome outcome;
      for (int k = 0; k < killsEach && outcome.problems.empty(); ++k) killOnce(root, moment(rng), outcome);
      return outcome;
    }));
  }
  std::vector<Outcome> outcomes;
  for (auto& run : runs) outcomes.push_back(run.get());
  return outcomes;
}

}  // namespace updraft
