// The engine alone: 1,000 behaviours and 300 colliders in motion, beside an empty frame.
#include <benchmark/benchmark.h>

#include "platform/core/scene.hpp"
#include "platform/physics/collider.hpp"
#include "platform/services/memory_pref_store.hpp"
#include "support/alloc_counter.hpp"

namespace {

using namespace updraft;

// A behaviour that moves its object a little every frame, as a course object does.
class Drifter : public Behaviour {
 public:
  explicit Drifter(float s) : speed(s) {}
  void Update() override {
    Vec3 p = Object().LocalPosition();
    p.y += speed * GetTime().deltaTime;
    if (p.y > 10) p.y = -10;
    Object().SetLocalPosition(p);
  }
  void OnTriggerEnter(Collider&) override { ++touches; }
  float speed;
  int touches = 0;
};

// A behaviour with no frame hook, as most course objects are: the frame should not pay for it.
class Idler : public Behaviour {
 public:
  void OnTriggerEnter(Collider&) override { ++touches; }
  int touches = 0;
};

struct EngineFixture {
  MemoryPrefStore prefs;
  Services services;
  std::unique_ptr<Scene> scene;
  EngineFixture(int behaviours, int colliders, int idlers = 0) {
    services.prefs = &prefs;
    scene = std::make_unique<Scene>(services);
    for (int i = 0; i < behaviours; ++i) {
      SceneObject& o = scene->CreateObject("thing");
      o.SetLocalPosition({static_cast<float>(i % 5) * 0.75f - 1.5f, static_cast<float>(i % 40) * 0.5f - 10, 0});
      o.Add<Drifter>(0.5f + static_cast<float>(i % 7) * 0.3f);
      if (i < colliders) o.Add<Collider>(ColliderShape::Box, Vec2{0.5f, 0.5f});
    }
    for (int i = 0; i < idlers; ++i) scene->CreateObject("idle").Add<Idler>();
    scene->Begin();
  }
};

void Frames(benchmark::State& state, int behaviours, int colliders, int idlers = 0) {
  EngineFixture f(behaviours, colliders, idlers);
  for (int i = 0; i < 120; ++i) f.scene->Frame(1.0f / 60.0f);
  const long before = bench::Allocations();
  long frames = 0;
  for (auto _ : state) {
    f.scene->Frame(1.0f / 60.0f);
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
}

void BM_EmptyFrame(benchmark::State& state) { Frames(state, 0, 0); }
BENCHMARK(BM_EmptyFrame)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Frame1000Behaviours300Colliders(benchmark::State& state) { Frames(state, 1000, 300); }
BENCHMARK(BM_Frame1000Behaviours300Colliders)->Repetitions(5)->ReportAggregatesOnly(true);

// The same with 2,000 more behaviours that have no frame hook: it should cost about the same.
void BM_Frame1000Behaviours2000Idle(benchmark::State& state) { Frames(state, 1000, 300, 2000); }
BENCHMARK(BM_Frame1000Behaviours2000Idle)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
