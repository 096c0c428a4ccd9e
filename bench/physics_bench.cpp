// One physics step: 300 trigger colliders in motion, crossing and leaving each other, beside
// an empty step.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/core/scene.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "support/alloc_counter.hpp"

namespace {

using namespace updraft;

constexpr float kStep = 0.02f;
constexpr int kStepsPerSweep = 100;  // motion turns back after this many, so the field stays put

class TouchCounter : public Behaviour {
 public:
  void OnTriggerEnter(Collider&) override { ++touches; }
  void OnTriggerLeave(Collider&) override { ++touches; }
  long touches = 0;
};

// A portrait course's worth of pickups and hazards, drifting and spinning in a 6 x 40 column.
struct PhysicsFixture {
  Services services;
  std::unique_ptr<Scene> scene;
  std::vector<Body*> bodies;
  explicit PhysicsFixture(int colliders) {
    scene = std::make_unique<Scene>(services);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-3, 3);
    std::uniform_real_distribution<float> y(-20, 20);
    std::uniform_real_distribution<float> unit(-1, 1);
    for (int i = 0; i < colliders; ++i) {
      SceneObject& o = scene->CreateObject("thing");
      o.SetPosition({x(random), y(random), 0});
      const bool box = i % 3 != 0;
      o.Add<Collider>(box ? ColliderShape::Box : ColliderShape::Circle, Vec2{0.5f, 0.5f}, 0.25f);
      o.Add<TouchCounter>();
      Body& b = o.Add<Body>();
      b.gravityScale = 0;
      b.velocity = {unit(random) * 1.5f, unit(random) * 3};
      b.angularVelocity = i % 3 == 1 ? unit(random) * 90 : 0;  // a third of them spin
      bodies.push_back(&b);
    }
    scene->Begin();
  }
  void Step(long n) {
    if (n % kStepsPerSweep == 0)
      for (Body* b : bodies) b->velocity = b->velocity * -1;
    scene->Physics().Step(kStep);
  }
};

void Steps(benchmark::State& state, int colliders) {
  PhysicsFixture f(colliders);
  long n = 0;
  for (; n < 2 * kStepsPerSweep; ++n) f.Step(n);  // warm up: every list at its working size
  const long before = bench::Allocations();
  long steps = 0;
  double overlaps = 0;
  for (auto _ : state) {
    f.Step(n++);
    ++steps;
    overlaps += static_cast<double>(f.scene->Physics().OverlapCount());
  }
  state.counters["allocs/step"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(steps);
  state.counters["overlaps"] = overlaps / static_cast<double>(steps);
}

void BM_EmptyStep(benchmark::State& state) {
  Steps(state, 0);
}
BENCHMARK(BM_EmptyStep)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Step300MovingColliders(benchmark::State& state) {
  Steps(state, 300);
}
BENCHMARK(BM_Step300MovingColliders)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
