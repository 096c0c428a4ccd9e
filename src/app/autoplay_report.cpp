/*
 * Boils a list of finished runs down to totals, a best score and medians, and prints a line for
 * each run followed by one summary line worked out from the same list.
 */
#include "app/autoplay_report.hpp"

#include <algorithm>

namespace updraft {
namespace {

// Works on its own copy, so sorting leaves the caller's order alone. An even count averages the
// middle two: 10, 20, 40, 50 gives mid 2 and (20 + 40) / 2 = 30.
template <class T>
double Median(std::vector<T> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  if (values.size() % 2 == 1) return static_cast<double>(values[mid]);
  // Widening each value before the addition keeps two large ints from overflowing.
  return (static_cast<double>(values[mid - 1]) + static_cast<double>(values[mid])) / 2;
}

}  // namespace

AutoplaySummary SummariseRuns(const std::vector<AutoplayRun>& runs) {
  AutoplaySummary s;
  s.runs = static_cast<int>(runs.size());
  std::vector<int> scores;
  std::vector<double> seconds;
  for (const AutoplayRun& r : runs) {
    scores.push_back(r.score);
    seconds.push_back(r.seconds);
    s.bestScore = std::max(s.bestScore, r.score);
    s.coins += r.coins;
  }
  s.medianScore = Median(scores);
  s.medianSeconds = Median(seconds);
  return s;
}

void PrintRuns(const std::vector<AutoplayRun>& runs, std::FILE* out) {
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const AutoplayRun& r = runs[i];
    std::fprintf(out, "run %zu: score %d, coins %d, %.1f s", i + 1, r.score, r.coins, r.seconds);
    if (r.revives > 0) std::fprintf(out, ", revived %d", r.revives);
    std::fputc('\n', out);
  }
  const AutoplaySummary s = SummariseRuns(runs);
  std::fprintf(out, "autoplay: %d runs, median score %g, best %d, median length %.1f s, coins %ld\n", s.runs,
               s.medianScore, s.bestScore, s.medianSeconds, s.coins);
}

}  // namespace updraft
