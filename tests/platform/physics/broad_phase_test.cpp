#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "physics_fixture.hpp"

namespace updraft {
namespace {

using ColliderPair = std::pair<const Collider*, const Collider*>;  // (hearer, other)

// Keeps the set of overlaps a collider's object has been told about, and fails on a second
// enter or a leave without an enter.
class OverlapBook : public Behaviour {
 public:
  OverlapBook(std::set<ColliderPair>& sharedBook, int& sharedFaults) : book(sharedBook), faults(sharedFaults) {}
  void OnTriggerEnter(Collider& other) override {
    if (!book.insert({Object().Get<Collider>(), &other}).second) ++faults;
  }
  void OnTriggerLeave(Collider& other) override {
    if (book.erase({Object().Get<Collider>(), &other}) != 1) ++faults;
  }

 private:
  std::set<ColliderPair>& book;
  int& faults;
};

// Writes "hearer enter|leave other" by the colliders' places in the test's list.
class OrderLog : public Behaviour {
 public:
  OrderLog(std::vector<std::string>& sharedLog, std::size_t self) : place(self), log(sharedLog) {}
  void OnTriggerEnter(Collider& other) override { Write("enter", other); }
  void OnTriggerLeave(Collider& other) override { Write("leave", other); }
  std::size_t place;

 private:
  void Write(const char* what, Collider& other) {
    const OrderLog* theirs = other.Object().Get<OrderLog>();
    log.push_back(std::to_string(place) + " " + what + " " + (theirs ? std::to_string(theirs->place) : "?"));
  }
  std::vector<std::string>& log;
};

// The field the colliders roam: tall like the course, or wide so the sweep turns to the other axis;
// with a long span, the colliders longer than it are paired outside the sweep.
struct Field {
  std::string name;
  float width;
  float height;
  float longSpan = 0;
};
void PrintTo(const Field& f, std::ostream* os) {
  *os << f.name;
}

class PhysicsBroadPhase : public PhysicsFixture, public ::testing::WithParamInterface<Field> {
 protected:
  const float fieldWidth = GetParam().width;
  const float fieldHeight = GetParam().height;

  void Populate(int count) {
    scene.Physics().SetLongSpan(GetParam().longSpan);
    std::uniform_real_distribution<float> x(0, fieldWidth);
    std::uniform_real_distribution<float> y(0, fieldHeight);
    std::uniform_real_distribution<float> unit(-1, 1);
    std::uniform_real_distribution<float> size(0.2f, 2.0f);
    for (int i = 0; i < count; ++i) {
      SceneObject& o = scene.CreateObject("c");
      o.SetPosition({x(random), y(random), 0});
      o.SetLocalRotation(unit(random) * 180);
      o.SetLocalScale({size(random), size(random), 1});
      const bool box = i % 3 != 0;
      colliders.push_back(&o.Add<Collider>(box ? ColliderShape::Box : ColliderShape::Circle, Vec2{1, 1}, 0.5f));
      Body& b = o.Add<Body>();
      b.gravityScale = 0;
      b.velocity = {unit(random) * 8, unit(random) * 8};
      b.angularVelocity = unit(random) * 90;
      o.Add<OverlapBook>(book, faults);
    }
  }

  // Keeps things in the field: what leaves it comes in on the other side, out of order.
  void Wrap() {
    for (Collider* c : colliders) {
      const Vec3 p = c->Object().Position();
      const float wx = p.x < 0 ? p.x + fieldWidth : (p.x > fieldWidth ? p.x - fieldWidth : p.x);
      const float wy = p.y < 0 ? p.y + fieldHeight : (p.y > fieldHeight ? p.y - fieldHeight : p.y);
      c->Object().SetPosition({wx, wy, 0});
    }
  }

  // Every live pair tested exactly, each heard from both sides.
  std::set<ColliderPair> BruteForce() const {
    std::vector<std::pair<const Collider*, WorldShape>> live;
    for (const Collider* c : colliders)
      if (c->IsLive()) live.push_back({c, c->Shape()});
    std::set<ColliderPair> out;
    for (std::size_t i = 0; i < live.size(); ++i)
      for (std::size_t j = i + 1; j < live.size(); ++j)
        if (live[i].second.Overlaps(live[j].second)) {
          out.insert({live[i].first, live[j].first});
          out.insert({live[j].first, live[i].first});
        }
    return out;
  }

  // Every live pair by places in the list, the lower first, tested exactly.
  std::set<std::pair<std::size_t, std::size_t>> BruteForcePlaces() const {
    std::set<std::pair<std::size_t, std::size_t>> out;
    for (std::size_t i = 0; i < colliders.size(); ++i)
      for (std::size_t j = i + 1; j < colliders.size(); ++j)
        if (colliders[i]->IsLive() && colliders[j]->IsLive() && colliders[i]->Shape().Overlaps(colliders[j]->Shape()))
          out.insert({i, j});
    return out;
  }

  std::mt19937 random{20240601};
  std::vector<Collider*> colliders;
  std::set<ColliderPair> book;
  int faults = 0;
};

TEST_P(PhysicsBroadPhase, ThreeHundredMovingCollidersPairExactlyAsBruteForce) {
  Populate(300);
  std::bernoulli_distribution toggle(0.02);
  std::size_t most = 0;
  for (int s = 0; s < 100; ++s) {
    for (Collider* c : colliders)
      if (toggle(random)) c->enabled = !c->enabled;
    Step();
    const std::set<ColliderPair> expected = BruteForce();
    ASSERT_EQ(book, expected) << "step " << s;
    ASSERT_EQ(scene.Physics().OverlapCount() * 2, expected.size()) << "step " << s;
    most = std::max(most, expected.size());
    Wrap();
  }
  EXPECT_EQ(faults, 0);
  EXPECT_GT(most, 100u);  // the field is crowded enough to mean something
}

// The reports themselves, in order: ended overlaps before new ones, each list by the pair's
// lower collider then its higher, and the lower one hears first. Long colliders reach across
// most of the field, as the course's border and walls do.
TEST_P(PhysicsBroadPhase, ReportsComeInTheOrderOfABruteForceReference) {
  Populate(150);
  std::vector<std::string> reports;
  for (std::size_t i = 0; i < colliders.size(); ++i) colliders[i]->Object().Add<OrderLog>(reports, i);
  for (std::size_t i = 0; i < 4; ++i)
    colliders[i]->Object().SetLocalScale(i % 2 ? Vec3{fieldWidth, 0.5f, 1} : Vec3{0.5f, fieldHeight, 1});
  std::bernoulli_distribution toggle(0.02);
  std::set<std::pair<std::size_t, std::size_t>> before;
  std::size_t heard = 0;
  for (int s = 0; s < 100; ++s) {
    for (Collider* c : colliders)
      if (toggle(random)) c->enabled = !c->enabled;
    reports.clear();
    Step();
    const std::set<std::pair<std::size_t, std::size_t>> now = BruteForcePlaces();
    std::vector<std::string> expected;
    const auto tell = [&expected](const auto& from, const auto& without, const char* what) {
      for (const auto& [low, high] : from) {
        if (without.count({low, high})) continue;
        expected.push_back(std::to_string(low) + " " + what + " " + std::to_string(high));
        expected.push_back(std::to_string(high) + " " + what + " " + std::to_string(low));
      }
    };
    tell(before, now, "leave");
    tell(now, before, "enter");
    ASSERT_EQ(reports, expected) << "step " << s;
    heard += reports.size();
    before = now;
    Wrap();
  }
  EXPECT_GT(heard, 500u);  // enough comings and goings to mean something
}

// Objects switched off and on, alone or by their group's parent: the world keeps only those on
// active objects in play, and what it finds must still be what brute force finds.
TEST_P(PhysicsBroadPhase, CollidersGoingInactiveAndBackPairExactlyAsBruteForce) {
  Populate(200);
  std::vector<SceneObject*> groups;
  for (int g = 0; g < 4; ++g) groups.push_back(&scene.CreateObject("group"));
  for (std::size_t i = 0; i < colliders.size(); i += 2)
    colliders[i]->Object().SetParent(groups[i / 2 % groups.size()]);
  std::bernoulli_distribution toggle(0.03);
  std::uniform_int_distribution<std::size_t> pickGroup(0, groups.size() - 1);
  std::size_t most = 0;
  for (int s = 0; s < 100; ++s) {
    for (Collider* c : colliders)
      if (toggle(random)) c->Object().SetActive(!c->Object().ActiveSelf());
    if (s % 10 == 0) {
      SceneObject& g = *groups[pickGroup(random)];
      g.SetActive(!g.ActiveSelf());
    }
    Step();
    const std::size_t expected = BruteForce().size();
    ASSERT_EQ(scene.Physics().OverlapCount() * 2, expected) << "step " << s;
    most = std::max(most, expected);
    Wrap();
  }
  EXPECT_GT(most, 50u);
}

// A span of 1.5 makes about one collider in six long, some of them switched off and on.
INSTANTIATE_TEST_SUITE_P(Fields, PhysicsBroadPhase,
                         ::testing::Values(Field{"Tall", 30, 60}, Field{"Wide", 60, 30}, Field{"TallSomeLong", 30, 60, 1.5f},
                                           Field{"WideSomeLong", 60, 30, 1.5f}, Field{"TallFieldLong", 30, 60, 20}),
                         [](const ::testing::TestParamInfo<Field>& info) { return info.param.name; });

}  // namespace
}  // namespace updraft
