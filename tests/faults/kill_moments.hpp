#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <random>
#include <string>
#include <vector>

#include "faults/scratch_folder.hpp"

namespace updraft {

// The command line of a headless session on its own profile.
inline std::vector<std::string> HeadlessArguments(const std::filesystem::path& profile,
                                                  const std::filesystem::path& script) {
  return {"--headless", "--profile", profile.string(), "--script", script.string()};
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
