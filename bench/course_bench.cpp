// The course at full difficulty (every pattern hard): the cost of laying one row with every
// object taken from its pool, and of a whole run frame. Reports heap allocations after warm-up,
// which must stay at zero once the pools have grown to the course's peak.
#include <benchmark/benchmark.h>

#include "app/game_host.hpp"
#include "support/bench_host.hpp"
#include "course/spawn_system.hpp"
#include "game_flow/game_manager.hpp"
#include "support/alloc_counter.hpp"

namespace {

using updraft::GameHost;
using updraft::GameManager;
using updraft::HostOptions;
using updraft::SpawnSystem;

constexpr int kRowsBetweenClears = 256;  // about twenty hard patterns: more than a screen holds
// A fast run that the spawner still keeps ahead of (it lays at most one row, 0.75 units, a frame).
constexpr float kRunSpeed = 12.0f;

std::unique_ptr<GameHost> MakeHost() {
  auto host = updraft::MakeBenchHost();
  for (int i = 0; i < 60; ++i) host->Frame(1.0f / 60.0f);
  return host;
}

void AllHard(SpawnSystem& spawn) {
  spawn.mediumObstaclesPercent = 101;
  spawn.harderObstaclesPercent = 101;
}

// Puts the course away and the spawner back, as a restart does, then lets new objects start.
void Clear(GameHost& host, SpawnSystem& spawn, float startY) {
  spawn.DestroyObjectsOnScreen();
  spawn.Object().SetPosition({0, startY, 0});
  host.Frame(1.0f / 60.0f);
}

void BM_LayRowAllHard(benchmark::State& state) {
  auto host = MakeHost();
  SpawnSystem& spawn = *host->Game().gm->spawnSystem;
  AllHard(spawn);
  const float startY = spawn.Object().Position().y;
  for (int i = 0; i < 64 * kRowsBetweenClears; ++i) {  // warm-up: the pools grow to their peak
    spawn.ChooseRandomPattern();
    if ((i + 1) % kRowsBetweenClears == 0) Clear(*host, spawn, startY);
  }
  const long before = bench::Allocations();
  long rows = 0;
  for (auto _ : state) {
    spawn.ChooseRandomPattern();
    if (++rows % kRowsBetweenClears == 0) Clear(*host, spawn, startY);
  }
  state.counters["allocs/row"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(rows);
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LayRowAllHard)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RunFrameAllHard(benchmark::State& state) {
  auto host = MakeHost();
  GameManager& gm = *host->Game().gm;
  gm.StartGame();
  GameManager::PlayerProtected = true;  // hazards break instead of ending the run
  AllHard(*gm.spawnSystem);
  // The score speeds the run up without end; hold it so that every frame is alike.
  auto frame = [&] {
    gm.currentSpeed = kRunSpeed;
    host->Frame(1.0f / 60.0f);
    host->GetScene().input.BeginFrame();
  };
  for (int i = 0; i < 1800; ++i) frame();  // warm-up: the pools grow to their peak
  const long before = bench::Allocations();
  long frames = 0;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
  state.counters["playing"] = GameManager::playing ? 1 : 0;
}
BENCHMARK(BM_RunFrameAllHard)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
