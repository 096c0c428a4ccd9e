// One whole run of 10,000 frames (almost three minutes of play), headless, with the course at
// full difficulty and the character protected so that it never dies. Reports the median and
// slowest frame times, the heap allocations per frame once the pools have warmed up, and the
// largest size that every pool of the course and of the character's effects reaches.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/game_host.hpp"
#include "support/bench_host.hpp"
#include "course/spawn_system.hpp"
#include "game_flow/effect_pools.hpp"
#include "game_flow/game_manager.hpp"
#include "scoring/score_system.hpp"
#include "support/alloc_counter.hpp"

namespace {

using updraft::GameHost;
using updraft::GameManager;
using updraft::HostOptions;
using updraft::SpawnSystem;

constexpr int kFrames = 10000;
// The first half minute lays every kind of hard pattern a few times over: the pools have grown
// to what the course needs by then, and later growth shows up as allocations.
constexpr int kWarmUpFrames = 1800;
constexpr float kFrameSeconds = 1.0f / 60.0f;

std::unique_ptr<GameHost> StartRun() {
  auto host = updraft::MakeBenchHost();
  for (int i = 0; i < 60; ++i) host->Frame(kFrameSeconds);  // the main menu's intro
  host->Game().gm->StartGame();
  return host;
}

double Percentile(std::vector<std::int64_t> samples, double fraction) {
  std::sort(samples.begin(), samples.end());
  const auto at = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
  return static_cast<double>(samples[at]);
}

void ReportPools(benchmark::State& state, const GameManager& gm) {
  const SpawnSystem& spawn = *gm.spawnSystem;
  state.counters["pool_coins"] = static_cast<double>(spawn.coinsPool.Made());
  state.counters["pool_saws"] = static_cast<double>(spawn.sawsPool.Made());
  state.counters["pool_fires"] = static_cast<double>(spawn.firesPool.Made());
  state.counters["pool_lasers"] = static_cast<double>(spawn.laserRotatedPool.Made());
  state.counters["pool_movingSaws"] = static_cast<double>(spawn.movingSawsPool.Made());
  state.counters["pool_movingSawSides"] = static_cast<double>(spawn.movingSawSidesPool.Made());
  state.counters["pool_smoke"] = static_cast<double>(gm.effectPools->objectsSmoke.Made());
  state.counters["pool_smokeEnd"] = static_cast<double>(gm.effectPools->objectsSmokeEnd.Made());
  state.counters["pool_coinsBombCoins"] = static_cast<double>(gm.effectPools->objectsCoinsBomsCoins.Made());
  // Coins out of their pool at the end: on the screen, pulled by the magnet or flying to the
  // counter. A number far above a screenful means coins that never come back.
  const auto inPlay = std::count_if(spawn.coinsPool.All().begin(), spawn.coinsPool.All().end(),
                                    [](const updraft::SceneObject* c) { return c->ActiveInHierarchy(); });
  state.counters["coins_in_play_end"] = static_cast<double>(inPlay);
}

void BM_WholeRunAllHard(benchmark::State& state) {
  std::vector<std::int64_t> frameNs;
  frameNs.reserve(kFrames);
  for (auto _ : state) {
    state.PauseTiming();
    frameNs.clear();
    auto host = StartRun();
    GameManager& gm = *host->Game().gm;
    SpawnSystem& spawn = *gm.spawnSystem;
    long allocationsAfterWarmUp = 0;
    state.ResumeTiming();

    for (int frame = 0; frame < kFrames; ++frame) {
      if (frame == kWarmUpFrames) allocationsAfterWarmUp = bench::Allocations();
      // A level change ends the grace like any other: the protection is put back every frame.
      GameManager::PlayerProtected = true;
      spawn.mediumObstaclesPercent = 101;
      spawn.harderObstaclesPercent = 101;
      const auto start = std::chrono::steady_clock::now();
      host->Frame(kFrameSeconds);
      host->GetScene().input.BeginFrame();
      frameNs.push_back(
          std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
    }
    allocationsAfterWarmUp = bench::Allocations() - allocationsAfterWarmUp;

    state.PauseTiming();
    state.counters["frame_median_us"] = Percentile(frameNs, 0.5) / 1000.0;
    state.counters["frame_p99_us"] = Percentile(frameNs, 0.99) / 1000.0;
    state.counters["frame_max_us"] = static_cast<double>(*std::max_element(frameNs.begin(), frameNs.end())) / 1000.0;
    state.counters["allocs/frame"] =
        static_cast<double>(allocationsAfterWarmUp) / static_cast<double>(kFrames - kWarmUpFrames);
    ReportPools(state, gm);
    state.counters["score"] = static_cast<double>(gm.scoreSystem->score);
    state.counters["speed"] = gm.currentSpeed;
    state.counters["deaths"] = static_cast<double>(gm.timesDied);
    state.counters["playing"] = GameManager::playing ? 1 : 0;
    host.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WholeRunAllHard)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
