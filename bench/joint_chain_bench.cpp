// One physics step of the toy machine's chain: twelve links on hinges under a carriage that runs
// back and forth, with and without a link re-hung every fifth of a second (lowering and raising),
// and with a full shower of thirty pieces falling beside it, each thrown again when its three
// seconds are up.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/scene.hpp"
#include "platform/joints/hinge.hpp"
#include "platform/joints/joint_world.hpp"
#include "platform/joints/rigid_body.hpp"
#include "support/alloc_counter.hpp"

namespace {

using namespace updraft;

constexpr float kStep = 0.02f;
constexpr float kLink = 0.3f;
constexpr int kLinks = 12;
constexpr int kRehangEvery = 10;  // steps: 0.2 s
constexpr int kShowerPieces = 30;
constexpr int kPieceSteps = 150;  // 3 s in the air, as a shower piece is lent

struct ChainFixture {
  Services services;
  std::unique_ptr<Scene> scene = std::make_unique<Scene>(services);
  SceneObject* carriage = nullptr;
  RigidBody* carriageBody = nullptr;
  std::vector<Hinge*> hinges;
  std::vector<RigidBody*> bodies;
  std::vector<RigidBody*> pieces;

  explicit ChainFixture(int showerPieces = 0) {
    for (int i = 0; i < showerPieces; ++i) {
      SceneObject& o = scene->CreateObject("piece", nullptr, false);
      RigidBody& body = o.Add<RigidBody>();
      body.gravityScale = 0.35f;
      body.linearDamping = 0;
      body.angularDamping = 0;
      pieces.push_back(&body);
    }
    carriage = &scene->CreateObject("carriage");
    carriageBody = &carriage->Add<RigidBody>();
    carriageBody->kinematic = true;
    RigidBody* above = carriageBody;
    Vec2 aboveEnd{0, 0};
    for (int i = 0; i < kLinks; ++i) {
      SceneObject& o = scene->CreateObject("link");
      o.SetPosition({0, -kLink * (i + 0.5f), 0});
      bodies.push_back(&o.Add<RigidBody>());
      Hinge& h = o.Add<Hinge>();
      h.anchor = {0, kLink * 0.5f};
      h.Connect(above, aboveEnd);
      hinges.push_back(&h);
      above = bodies.back();
      aboveEnd = {0, -kLink * 0.5f};
    }
    scene->Begin();
  }
  void Step(long n, bool rehang) {
    const float t = static_cast<float>(n % 200) * kStep;  // 4 s: right for 2 s, back for 2 s
    carriage->SetPosition({t < 2 ? 2 * t - 2 : 6 - 2 * t, 0, 0});
    if (rehang && n % kRehangEvery == 0) {
      // The middle link swaps between the carriage and its neighbour, as the drop does.
      Hinge& h = *hinges[kLinks / 2];
      const bool onCarriage = h.connectedBody == carriageBody;
      h.Connect(onCarriage ? bodies[kLinks / 2 - 1] : carriageBody, onCarriage ? Vec2{0, -kLink * 0.5f} : Vec2{});
    }
    // The pieces go back and out again at staggered times, as the bursts hand them out.
    for (std::size_t i = 0; i < pieces.size(); ++i)
      if ((n + static_cast<long>(i) * kPieceSteps / kShowerPieces) % kPieceSteps == 0) Throw(*pieces[i], n + i);
    scene->Joints().Step(kStep, kStep);
  }
  static void Throw(RigidBody& piece, long seed) {
    SceneObject& o = piece.Object();
    o.SetActive(false);
    o.SetPosition({0.5f, 1, 0});
    o.SetActive(true);
    piece.SetVelocity({static_cast<float>(seed % 7) - 3, static_cast<float>(seed % 11) + 1});
    piece.SetAngularVelocity(static_cast<float>(seed % 10) * 60);
  }
};

void Steps(benchmark::State& state, bool rehang, int showerPieces = 0) {
  ChainFixture f(showerPieces);
  long n = 0;
  const long built = bench::Allocations();
  for (; n < kPieceSteps; ++n) f.Step(n, rehang);  // every piece thrown once
  const long firstShower = bench::Allocations() - built;
  for (; n < 400; ++n) f.Step(n, rehang);  // warm up: Box2D's block lists at their working size
  const long before = bench::Allocations();
  long steps = 0;
  for (auto _ : state) {
    f.Step(n++, rehang);
    ++steps;
  }
  state.counters["allocs/step"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(steps);
  if (showerPieces > 0) state.counters["allocs in the first 3 s"] = static_cast<double>(firstShower);
}

void BM_ChainStep(benchmark::State& state) { Steps(state, false); }
BENCHMARK(BM_ChainStep)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ChainStepRehanging(benchmark::State& state) { Steps(state, true); }
BENCHMARK(BM_ChainStepRehanging)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ChainStepWithShower(benchmark::State& state) { Steps(state, false, kShowerPieces); }
BENCHMARK(BM_ChainStepWithShower)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
