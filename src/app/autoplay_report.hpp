#pragma once

#include <cstdio>
#include <vector>

#include "app/autoplay_bot.hpp"

namespace updraft {

// The runs of a bot in a few numbers.
struct AutoplaySummary {
  int runs = 0;
  double medianScore = 0;
  int bestScore = 0;
  double medianSeconds = 0;
  long coins = 0;
};

AutoplaySummary SummariseRuns(const std::vector<AutoplayRun>& runs);

// One line per run ("run 3: score 41, coins 12, 38.2 s") and a summary line.
void PrintRuns(const std::vector<AutoplayRun>& runs, std::FILE* out);

}  // namespace updraft
