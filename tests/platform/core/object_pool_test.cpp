#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "allocation_probe.hpp"
#include "platform/core/object_pool.hpp"
#include "scene_fixture.hpp"

namespace updraft {
namespace {

using ::testing::ElementsAre;

class CoreObjectPool : public SceneFixture {
 protected:
  void SetUp() override {
    holder = &scene.CreateObject("holder");
    scene.Begin();
    pool = ObjectPool(scene, [this](Scene& s, SceneObject* parent) -> SceneObject& {
      SceneObject& o = s.CreateObject("coin" + std::to_string(made++), parent);
      o.Add<Recorder>(log, o.Name()).recordFrameHooks = false;
      return o;
    }, holder);
  }

  SceneObject* holder = nullptr;
  ObjectPool pool;
  int made = 0;
};

TEST_F(CoreObjectPool, GrowMakesAnInactiveObjectUnderTheHolder) {
  pool.Grow();
  EXPECT_EQ(pool.Queued(), 1u);
  EXPECT_EQ(pool.Made(), 1u);
  SceneObject& o = pool.Take();
  EXPECT_EQ(o.Parent(), holder);
  EXPECT_FALSE(o.ActiveSelf());
  // Made live, put away, then handed out: it has woken once and is told it was taken, while it
  // is still off.
  EXPECT_THAT(Take(), ElementsAre("coin0:Awake", "coin0:OnActivated", "coin0:OnDeactivated", "coin0:OnTakenFromPool"));
}

TEST_F(CoreObjectPool, TakeIsFirstInFirstOutAndGrowsWhenEmpty) {
  for (int i = 0; i < 3; ++i) pool.Grow();
  SceneObject& a = pool.Take();
  SceneObject& b = pool.Take();
  pool.Add(a);
  EXPECT_EQ(&pool.Take(), pool.Holder()->Children()[2]);
  EXPECT_EQ(&pool.Take(), &a);
  EXPECT_EQ(pool.Queued(), 0u);
  EXPECT_EQ(pool.Take().Name(), "coin3");
  EXPECT_EQ(pool.Made(), 4u);
  EXPECT_TRUE(b.ActiveSelf() == false && !pool.Contains(b)) << "taken objects stay with their user";
}

TEST_F(CoreObjectPool, ReturningTwiceQueuesOnce) {
  SceneObject& o = pool.Take();
  o.SetActive(true);
  pool.Add(o);
  pool.Add(o);
  EXPECT_EQ(pool.Queued(), 1u);
  EXPECT_TRUE(pool.Contains(o));
  EXPECT_FALSE(o.ActiveSelf());
}

TEST_F(CoreObjectPool, KeepsOrderAcrossTheRingGrowing) {
  std::vector<SceneObject*> taken;
  for (int i = 0; i < 20; ++i) taken.push_back(&pool.Take());
  pool.Grow();  // one waiting, so the ring's head is not at its start
  SceneObject* first = &pool.Take();
  pool.Add(*first);
  for (SceneObject* o : taken) pool.Add(*o);
  EXPECT_EQ(pool.Queued(), 21u);
  EXPECT_EQ(&pool.Take(), first);
  for (SceneObject* o : taken) EXPECT_EQ(&pool.Take(), o);
}

// A pool that grew one at a time while its objects were out (each Take from an empty pool makes
// one and hands it over): when they all come back during play, the ring has room already.
TEST_F(CoreObjectPool, PuttingBackDuringPlayTakesNothingFromTheHeap) {
  ObjectPool bare(scene, [](Scene& s, SceneObject* parent) -> SceneObject& { return s.CreateObject("bare", parent); },
                  holder);
  std::vector<SceneObject*> out;
  for (int i = 0; i < 20; ++i) {
    out.push_back(&bare.Take());
    out.back()->SetActive(true);
  }
  // The course's pools hand in objects they made themselves.
  SceneObject& handedIn = scene.CreateObject("handedIn", holder, false);
  bare.Add(handedIn);
  bare.Take().SetActive(true);
  out.push_back(&handedIn);
  AllocationProbe probe;
  for (SceneObject* o : out) bare.Add(*o);
  EXPECT_EQ(probe.Count(), 0u);
  EXPECT_EQ(bare.Queued(), 21u);
  EXPECT_EQ(&bare.Take(), out.front());
}

// Objects go back by themselves: each knows its pool, and returns under its holder wherever it
// went while in play; one that belongs to no pool is only switched off.
TEST_F(CoreObjectPool, ReturnSendsAnObjectBackToItsOwnPool) {
  SceneObject& elsewhere = scene.CreateObject("camera");
  ObjectPool other(scene, [](Scene& s, SceneObject* parent) -> SceneObject& { return s.CreateObject("o", parent); },
                   &scene.CreateObject("otherHolder"));
  SceneObject& mine = pool.Take();
  SceneObject& theirs = other.Take();
  for (SceneObject* o : {&mine, &theirs}) {
    o->SetActive(true);
    o->SetParent(&elsewhere);
  }
  SceneObject& loose = scene.CreateObject("loose");

  ObjectPool::Return(mine);
  ObjectPool::Return(theirs);
  ObjectPool::Return(loose);

  EXPECT_EQ(mine.Pool(), &pool);
  EXPECT_TRUE(pool.Contains(mine) && !pool.Contains(theirs));
  EXPECT_TRUE(other.Contains(theirs));
  EXPECT_EQ(mine.Parent(), holder);
  EXPECT_EQ(theirs.Parent(), other.Holder());
  EXPECT_FALSE(loose.ActiveSelf());
  EXPECT_EQ(loose.Pool(), nullptr);
}

// Scenes fill pools by assigning a fresh one to a field: objects that joined before a move go
// back to the pool where it lives now.
TEST_F(CoreObjectPool, ObjectsFollowTheirPoolWhenItMoves) {
  pool.Grow();
  ObjectPool moved = std::move(pool);
  SceneObject& o = moved.Take();
  o.SetActive(true);
  ObjectPool::Return(o);
  EXPECT_EQ(o.Pool(), &moved);
  EXPECT_TRUE(moved.Contains(o));
}

// The reset hook runs on every take, before the user switches the object on, so what the last
// use left behind is undone before OnActivated sees it.
TEST_F(CoreObjectPool, TakingRunsTheResetHookBeforeActivation) {
  SceneObject& o = pool.Take();
  o.SetActive(true);
  ObjectPool::Return(o);
  Take();
  pool.Take().SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("coin0:OnTakenFromPool", "coin0:OnActivated"));
}

}  // namespace
}  // namespace updraft
