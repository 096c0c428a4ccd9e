// Instructions per headless frame of a protected run, and the frame's median time. By default
// the run holds every pattern from the hardest band at speed 12; with --score N it first climbs
// to N points (the score system raising the speed and the spawner's shares as in a real run) and
// then holds what the score gave.
//
// Counted (the warm-up runs uninstrumented; only the measured frames are counted):
//   valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file=/tmp/step.out build/release/bench_step_count --warmup 1800 --frames 3600
//   valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file=/tmp/step.out build/release/bench_step_count --score 3000 --warmup 1800 --frames 3600
//   instructions per frame = the "totals:" figure in /tmp/step.out / 3600 (scripts/bench does it)
// Timed, without valgrind:
//   build/release/bench_step_count --warmup 1800 --frames 36000
//
// The run is repeatable (fixed seed, fake clock, 1/60 s frames), so the count is the same on
// every run of the same build.
// The header comes with Debian's valgrind package (scripts/bench installs it). Without it the
// program still builds and times frames; it just cannot be counted.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define RUNNING_ON_VALGRIND 0
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/game_host.hpp"
#include "support/bench_host.hpp"
#include "player/player_controller.hpp"
#include "support/alloc_counter.hpp"
#include "support/frame_times.hpp"
#include "support/full_difficulty_run.hpp"

namespace {

using namespace updraft;

struct Settings {
  long warmup = 1800;  // frames: the pools grow to the hard course's peak
  long frames = 3600;
  long score = -1;     // none: the hardest patterns at FullDifficultyRun::kSpeed
};

constexpr long kMaxFrames = 10'000'000;

bool ParseValue(const char* text, long low, long high, long& value) {
  char* end = nullptr;
  value = std::strtol(text, &end, 10);
  return end != text && *end == '\0' && value >= low && value <= high;
}

bool Parse(int argc, char** argv, Settings& s) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const char* option = argv[i];
    long* field = std::strcmp(option, "--warmup") == 0  ? &s.warmup
                  : std::strcmp(option, "--frames") == 0 ? &s.frames
                  : std::strcmp(option, "--score") == 0  ? &s.score
                                                         : nullptr;
    if (!field) return false;
    const long low = field == &s.score ? 0 : 1;
    const long high = field == &s.score ? FullDifficultyRun::kMaxScore : kMaxFrames;
    if (!ParseValue(argv[i + 1], low, high, *field)) {
      std::fprintf(stderr, "bench_step_count: %s wants a whole number from %ld to %ld, not \"%s\"\n", option, low, high,
                   argv[i + 1]);
      return false;
    }
  }
  return argc % 2 == 1;
}

// The state every measured frame holds, so that each figure says which speed it is at.
void PrintHeld(const FullDifficultyRun::Held& held, long score) {
  if (score >= 0) std::printf("score=%ld\n", score);
  std::printf("speed=%.2f\n", static_cast<double>(held.speed));
  std::printf("medium_percent=%.2f\n", static_cast<double>(held.mediumPercent));
  std::printf("hard_percent=%.2f\n", static_cast<double>(held.hardPercent));
}

std::unique_ptr<GameHost> MakeHost() {
  auto host = updraft::MakeBenchHost();
  return host;
}

// Under valgrind: counts only the measured frames. The clock is left alone there, so that
// nothing but the frames themselves is counted.
void Count(FullDifficultyRun& run, long frames) {
  CALLGRIND_START_INSTRUMENTATION;
  for (long i = 0; i < frames; ++i) run.Step();
  CALLGRIND_STOP_INSTRUMENTATION;
  std::printf("frames=%ld\n", frames);
}

void TimeFrames(FullDifficultyRun& run, long frames) {
  FrameTimes times(static_cast<std::size_t>(frames));
  const long before = bench::Allocations();
  for (long i = 0; i < frames; ++i) {
    const std::int64_t start = NowNs();
    run.Step();
    times.Add(NowNs() - start);
  }
  const long allocations = bench::Allocations() - before;
  std::printf("frames=%ld\n", frames);
  std::printf("median_frame_us=%.2f\n", times.Median() / 1000.0);
  std::printf("p90_frame_us=%.2f\n", times.Quantile(0.9) / 1000.0);
  std::printf("allocs_per_frame=%.3f\n", static_cast<double>(allocations) / static_cast<double>(frames));
}

}  // namespace

int main(int argc, char** argv) {
  Settings s;
  if (!Parse(argc, argv, s)) {
    std::fprintf(stderr, "usage: %s [--score POINTS] [--warmup FRAMES] [--frames FRAMES]\n", argv[0]);
    return 2;
  }
  auto host = MakeHost();
  FullDifficultyRun run(*host, nullptr);
  if (s.score >= 0 && !run.ClimbToScore(static_cast<int>(s.score))) {
    std::fprintf(stderr, "bench_step_count: the run stopped scoring before %ld points; nothing was measured\n", s.score);
    return 1;
  }
  for (long i = 0; i < s.warmup; ++i) run.Step();
  // A level change holds the run for a moment; only a death would end it.
  if (host->Game().gm->Player().AnimBool("die1")) {
    std::fprintf(stderr, "bench_step_count: the run ended during the warm-up; the figures would not be of a run\n");
    return 1;
  }
  PrintHeld(run.Holding(), s.score);
  if (RUNNING_ON_VALGRIND) Count(run, s.frames);
  else TimeFrames(run, s.frames);
  return 0;
}
