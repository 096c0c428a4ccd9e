// Frame cost of the real scene, headless: on the main menu and during a run.
// Reports the median time per frame and the heap allocations per frame after warm-up.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/game_host.hpp"
#include "support/bench_host.hpp"
#include "game_flow/game_manager.hpp"
#include "game_flow/gameplay_menu_manager.hpp"
#include "shops/upgrades_shop_manager.hpp"
#include "support/alloc_counter.hpp"

namespace {

using updraft::GameHost;
using updraft::HostOptions;

std::unique_ptr<GameHost> MakeHost() {
  auto host = updraft::MakeBenchHost();
  return host;
}

void RunFrames(benchmark::State& state, GameHost& host) {
  for (int i = 0; i < 240; ++i) host.Frame(1.0f / 60.0f);  // warm-up: pools and caches settle
  const long before = bench::Allocations();
  long frames = 0;
  for (auto _ : state) {
    host.Frame(1.0f / 60.0f);
    host.GetScene().input.BeginFrame();
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
}

void BM_MainMenuFrame(benchmark::State& state) {
  auto host = MakeHost();
  RunFrames(state, *host);
}
BENCHMARK(BM_MainMenuFrame)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RunFrame(benchmark::State& state) {
  auto host = MakeHost();
  for (int i = 0; i < 60; ++i) host->Frame(1.0f / 60.0f);
  host->Game().gm->StartGame();
  RunFrames(state, *host);
}
BENCHMARK(BM_RunFrame)->Repetitions(5)->ReportAggregatesOnly(true);

// The upgrades page with a shield bought every half second: five bursts of pooled pieces each,
// two purchases' pieces in the air at once. The pool made at start should carry it.
void BM_UpgradesPageBurstFrame(benchmark::State& state) {
  auto host = MakeHost();
  updraft::GameManager& gm = *host->Game().gm;
  for (int i = 0; i < 60; ++i) host->Frame(1.0f / 60.0f);
  gm.gameplayMenuManager->PlusCoins(1'000'000'000);
  gm.BringUpgradesShop();
  for (int i = 0; i < 240; ++i) {
    if (i % 30 == 0) gm.upgradesShop2->BuyShield();
    host->Frame(1.0f / 60.0f);
  }
  const long before = bench::Allocations();
  long frames = 0;
  for (auto _ : state) {
    if (frames % 30 == 0) gm.upgradesShop2->BuyShield();
    host->Frame(1.0f / 60.0f);
    host->GetScene().input.BeginFrame();
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
  state.counters["pieces made"] = static_cast<double>(gm.upgradesShop2->particlePool.Made());
}
BENCHMARK(BM_UpgradesPageBurstFrame)->Repetitions(5)->ReportAggregatesOnly(true);
// The characters page open over the main menu, its tab and figure sliding.
void BM_CharactersPageFrame(benchmark::State& state) {
  auto host = MakeHost();
  for (int i = 0; i < 90; ++i) host->Frame(1.0f / 60.0f);
  host->Game().gm->BringShop();
  RunFrames(state, *host);
}
BENCHMARK(BM_CharactersPageFrame)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_StartUpToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    HostOptions o;
    o.memoryProfile = true;
    o.repeatable = true;
    o.silent = true;
    GameHost host(o);
    host.Begin();
    host.Frame(1.0f / 60.0f);
    benchmark::DoNotOptimize(&host);
  }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
