/*
 * Runs coroutine sequences on a scene stepped at 60 frames a second and checks when they start,
 * resume and end, and what stops them. The small coroutines here write marks to the fixture's
 * shared log; a test starts some, steps a number of frames, then compares the lines logged since
 * the last Take. A sequence belongs to the Recorder it was started on, so stopping by id, by name
 * or by switching the object off is tested against that owner and often a second one. The later
 * tests count the heap use of the frame pool, first through whole sequences and then directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "allocation_probe.hpp"
#include "platform/core/frame_pool.hpp"
#include "scene_fixture.hpp"

namespace updraft {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Awaiter = decltype(Wait(1.0f));

std::string At(const Time& time) { return std::to_string(time.frameCount); }

// "begin@F" now, then "step@F" after each of `waits` waits.
Sequence Marks(Recorder* r, const Time* time, Awaiter wait, int waits) {
  r->Write("begin@" + At(*time));
  for (int i = 0; i < waits; ++i) {
    // The one awaiter copied into the coroutine's frame is awaited again on each round; with no
    // waits the sequence ends in its first step.
    co_await wait;
    r->Write("step@" + At(*time));
  }
}

Sequence Instant(Recorder* r) {
  r->Write("instant");
  // With no wait before it, the body is finished by the time the first step returns; co_return is
  // what makes this function a coroutine.
  co_return;
}

class CoreSequence : public SceneFixture {
 protected:
  void SetUp() override {
    owner = &Make("owner");
    other = &Make("other");
    // Otherwise each frame would add Update and LateUpdate lines, and the exact log comparisons
    // would fail.
    owner->recordFrameHooks = other->recordFrameHooks = false;
    scene.Begin();
    // Drops the hook lines left by making the objects and beginning the scene, so a test reads
    // only its own.
    Take();
  }
  SequenceId Run(Recorder& r, const char* name, Awaiter wait, int waits = 1) {
    // Marks writes under r's name and the sequence is started on r, so the prefix of a log line
    // also tells the owner.
    return r.StartSequence(name, Marks(&r, &scene.time, wait, waits));
  }

  Recorder* owner = nullptr;
  Recorder* other = nullptr;
};

TEST_F(CoreSequence, FirstStepRunsInsideStartSequence) {
  const SequenceId id = Run(*owner, "s", Wait(1));
  // No frame has been stepped yet, so this line can only come from inside StartSequence.
  EXPECT_THAT(Take(), ElementsAre("owner:begin@0"));
  EXPECT_TRUE(id.IsValid());
  EXPECT_TRUE(owner->IsSequenceRunning(id));
  EXPECT_TRUE(owner->IsSequenceRunning("s"));
  EXPECT_FALSE(other->IsSequenceRunning("s"));
}

TEST_F(CoreSequence, OneThatEndsInItsFirstStepGivesAnInvalidId) {
  const SequenceId id = owner->StartSequence("i", Instant(owner));
  EXPECT_THAT(Take(), ElementsAre("owner:instant"));
  // The body was over before StartSequence returned, so there is nothing left for an id to refer
  // to.
  EXPECT_FALSE(id.IsValid());
  EXPECT_FALSE(owner->IsSequenceRunning("i"));
}

// A wait begun at startFrame and due framesLater frames on: seconds times 60, but never less than
// one frame.
struct WaitCase {
  float seconds;
  int startFrame;
  int framesLater;
};

class CoreSequenceWait : public CoreSequence, public ::testing::WithParamInterface<WaitCase> {};

// Thirty frames of 1/60 s add up to a hair under or over 0.5 s in floats: the wait must end on
// frame 30 either way.
TEST_P(CoreSequenceWait, GameTimeWaitEndsOnTheExactFrame) {
  const WaitCase c = GetParam();
  Step(c.startFrame);
  Run(*owner, "w", Wait(c.seconds));
  const int expected = c.startFrame + c.framesLater;
  // Stops one frame short of the end. For {0.5, 17, 30} the end is frame 47, so this steps 29
  // frames to 46, where the wait must still be running.
  Step(expected - c.startFrame - 1);
  EXPECT_TRUE(owner->IsSequenceRunning("w")) << "ended early";
  Step();
  EXPECT_THAT(Take(), ElementsAre("owner:begin@" + std::to_string(c.startFrame),
                                  "owner:step@" + std::to_string(expected)));
}

// Later starts put the same wait at another point of the clock, where float sums round
// differently. 0.001 s is shorter than a frame and still takes a whole one.
INSTANTIATE_TEST_SUITE_P(Table, CoreSequenceWait,
                         ::testing::Values(WaitCase{0.5f, 0, 30}, WaitCase{0.5f, 17, 30}, WaitCase{0.1f, 0, 6},
                                           WaitCase{0.25f, 3, 15}, WaitCase{1.0f, 5, 60}, WaitCase{2.0f, 0, 120},
                                           WaitCase{0.3f, 41, 18}, WaitCase{0.001f, 2, 1}));

TEST_F(CoreSequence, RepeatedWaitsDoNotSlip) {
  // Four waits fill the 120 frames only if none loses a frame: one extra each would give 31, 62,
  // 93 and 124, and the last mark would be missing.
  Run(*owner, "w", Wait(0.5f), 4);
  Step(120);
  EXPECT_THAT(Take(), ElementsAre("owner:begin@0", "owner:step@30", "owner:step@60", "owner:step@90",
                                  "owner:step@120"));
}

TEST_F(CoreSequence, TimeScaleStretchesGameWaitsButNotRealtimeWaits) {
  scene.time.timeScale = 0.5f;
  Run(*owner, "game", Wait(0.5f));
  Run(*other, "real", WaitRealtime(0.5f));
  // Sixty frames are one real second but half a game second at this scale, so the game wait needs
  // all of them and the realtime wait only 30.
  Step(60);
  EXPECT_THAT(Take(), ElementsAre("owner:begin@0", "other:begin@0", "other:step@30", "owner:step@60"));
}

TEST_F(CoreSequence, AtTimeScaleZeroOnlyRealtimeWaitsEnd) {
  scene.time.timeScale = 0;
  Run(*owner, "game", Wait(0.1f));
  Run(*other, "real", WaitRealtime(0.1f));
  // Ten real seconds pass while game time stands still, so the game wait has had every chance to
  // end wrongly.
  Step(600);
  EXPECT_THAT(Take(), ElementsAre("owner:begin@0", "other:begin@0", "other:step@6"));
  EXPECT_TRUE(owner->IsSequenceRunning("game"));
}

class CoreSequenceNextFrame : public CoreSequence, public ::testing::WithParamInterface<Awaiter> {};

// Whether started in a hook or by the scheduler's own pass, these wait one frame: never zero.
TEST_P(CoreSequenceNextFrame, ResumesOnTheNextFrameOnly) {
  owner->onUpdate = [&] {
    // The first wait begins inside Update and the other two where the sequence was resumed, so one
    // run covers both cases.
    if (scene.time.frameCount == 3) Run(*owner, "n", GetParam(), 3);
  };
  Step(10);
  EXPECT_THAT(Take(), ElementsAre("owner:begin@3", "owner:step@4", "owner:step@5", "owner:step@6"));
}

// A wait of zero or less acts as NextFrame does, in game time and in real time alike.
INSTANTIATE_TEST_SUITE_P(Table, CoreSequenceNextFrame,
                         ::testing::Values(Wait(0), Wait(-1), NextFrame(), WaitRealtime(0)));

TEST_F(CoreSequence, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
  // The frame hooks are logged here because the place of the step line after LateUpdate is what is
  // tested.
  owner->recordFrameHooks = true;
  owner->onUpdate = [&] {
    // The first wait, begun in Update of frame 1, ends late in that same frame. The second begins
    // at that point and must hold until the end of frame 2, not end at once.
    if (scene.time.frameCount == 1) Run(*owner, "e", EndOfFrame(), 2);
  };
  Step(3);
  EXPECT_THAT(Take(), ElementsAre("owner:Update", "owner:begin@1", "owner:LateUpdate", "owner:step@1",
                                  "owner:Update", "owner:LateUpdate", "owner:step@2", "owner:Update",
                                  "owner:LateUpdate"));
}

TEST_F(CoreSequence, StopByIdEndsOnlyThatOne) {
  const SequenceId first = Run(*owner, "s", NextFrame(), 5);
  Run(*owner, "s", NextFrame(), 1);
  owner->StopSequence(first);
  EXPECT_FALSE(owner->IsSequenceRunning(first));
  EXPECT_TRUE(owner->IsSequenceRunning("s"));
  owner->StopSequence(first);         // twice: nothing
  owner->StopSequence(SequenceId{});  // invalid: nothing
  Step(3);
  // Two begins but one step: the stopped sequence never got past its first wait, while its
  // namesake did.
  EXPECT_THAT(Take(), ElementsAre("owner:begin@0", "owner:begin@0", "owner:step@1"));
}

TEST_F(CoreSequence, StaleIdDoesNotStopTheSequenceThatReusedItsSlot) {
  const SequenceId old = Run(*owner, "old", NextFrame());
  owner->StopSequence(old);
  const SequenceId fresh = Run(*owner, "fresh", NextFrame());
  // An id must differ from those given out earlier for the same slot, or this stale one would end
  // the fresh sequence.
  owner->StopSequence(old);
  EXPECT_TRUE(owner->IsSequenceRunning(fresh));
  EXPECT_FALSE(owner->IsSequenceRunning(old));
}

TEST_F(CoreSequence, StopByNameEndsEveryInstanceOnThatOwnerOnly) {
  Run(*owner, "blink", NextFrame());
  Run(*owner, "blink", NextFrame());
  Run(*owner, "move", NextFrame());
  Run(*other, "blink", NextFrame());
  Take();
  owner->StopSequence("blink");
  EXPECT_FALSE(owner->IsSequenceRunning("blink"));
  EXPECT_TRUE(other->IsSequenceRunning("blink"));
  Step();
  // The owner's step comes from "move", which shares the owner but not the name; the other's
  // "blink" shares the name but not the owner.
  EXPECT_THAT(Take(), ElementsAre("owner:step@1", "other:step@1"));
}

TEST_F(CoreSequence, StopAllEndsSequencesAndCallsOfThatOwnerOnly) {
  Run(*owner, "a", NextFrame());
  int calls = 0;
  // Even with no delay the call is not made on the spot: it is still pending when StopAllSequences
  // drops it, so the count stays 0.
  owner->Invoke("call", 0, [&calls] { ++calls; });
  Run(*other, "a", NextFrame());
  Take();
  owner->StopAllSequences();
  EXPECT_FALSE(owner->IsInvoking("call"));
  Step();
  EXPECT_THAT(Take(), ElementsAre("other:step@1"));
  EXPECT_EQ(calls, 0);
}

TEST_F(CoreSequence, DeactivationEndsThemAndReactivationDoesNotResume) {
  Recorder& child = Make("child", &owner->Object());
  child.recordFrameHooks = false;
  // Gives the child, made after Begin, a frame to settle in; Take below drops the lines that
  // leaves.
  Step();
  Run(*owner, "a", NextFrame());
  Run(child, "b", Wait(0.1f));
  Take();
  // Only the owner's object is switched off, but the child under it goes inactive too, so its
  // sequence must end as well.
  owner->Object().SetActive(false);
  EXPECT_FALSE(owner->IsSequenceRunning("a"));
  EXPECT_FALSE(child.IsSequenceRunning("b"));
  owner->Object().SetActive(true);
  // Well past the 6 frames the child's wait needed, so a wait that had lived on would show in the
  // log.
  Step(20);
  EXPECT_THAT(Take(), ElementsAre("child:OnDeactivated", "owner:OnDeactivated", "owner:OnActivated",
                                  "child:OnActivated"));
}

// Every switch-off stops what was started since the last one, however many times it comes.
TEST_F(CoreSequence, EachDeactivationEndsWhatWasStartedSinceTheLast) {
  Step();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    Run(*owner, "a", Wait(0.1f));
    owner->InvokeRepeating("call", 0.05f, 0.05f, [] {});
    owner->Object().SetActive(false);
    EXPECT_FALSE(owner->IsSequenceRunning("a"));
    EXPECT_FALSE(owner->IsInvoking("call"));
    // Already off: the repeat must change nothing that the next round depends on.
    owner->Object().SetActive(false);
    owner->Object().SetActive(true);
  }
  // Asks the scene's scheduler rather than the owner, so a sequence left over from an earlier
  // round would still be counted.
  EXPECT_EQ(scene.sequences.RunningCount(), 0u);
}

TEST_F(CoreSequence, StartOnAnInactiveObjectDoesNothing) {
  owner->Object().SetActive(false);
  Take();
  const SequenceId id = Run(*owner, "s", NextFrame());
  EXPECT_FALSE(id.IsValid());
  // The body is not entered at all, so even its begin line is missing; switching the object on
  // later does not make up for it.
  EXPECT_THAT(Take(), IsEmpty());
  owner->Object().SetActive(true);
  Step(2);
  EXPECT_THAT(Take(), ElementsAre("owner:OnActivated"));
}

// A stopped sequence cannot be cut off mid-step: it runs on to its next wait and ends there.
Sequence StopsItself(Recorder* r) {
  r->Write("begin");
  co_await NextFrame();
  r->StopSequence("self");
  // The name is gone at once, although the body that carried it is still executing.
  r->Write(r->IsSequenceRunning("self") ? "still running" : "stopped");
  co_await NextFrame();
  // Reached only if the stop did not hold at the wait above.
  r->Write("resumed after stop");
}

TEST_F(CoreSequence, OneThatStopsItselfEndsAtItsNextWait) {
  owner->StartSequence("self", StopsItself(owner));
  Step(3);
  EXPECT_THAT(Take(), ElementsAre("owner:begin", "owner:stopped"));
  EXPECT_FALSE(owner->IsSequenceRunning("self"));
}

Sequence StopsItsStarter(Recorder* r) {
  // Runs inside outer's first step, before outer's own StartSequence has returned, so the name
  // must already be known to the owner by then.
  r->StopSequence("outer");
  r->Write("inner stopped outer");
  co_await NextFrame();
  r->Write("inner resumed");
}

Sequence StartsInner(Recorder* r) {
  // Inner runs to its first wait within this call. Control then comes back here with outer already
  // stopped, and outer still goes on to its own wait.
  r->StartSequence("inner", StopsItsStarter(r));
  r->Write("outer goes on");
  co_await NextFrame();
  r->Write("outer resumed");
}

TEST_F(CoreSequence, OneThatStopsTheSequenceThatStartedItIsSafe) {
  owner->StartSequence("outer", StartsInner(owner));
  EXPECT_FALSE(owner->IsSequenceRunning("outer"));
  Step(3);
  // Inner outlives outer because it belongs to the Recorder, not to the sequence that started it.
  EXPECT_THAT(Take(), ElementsAre("owner:inner stopped outer", "owner:outer goes on", "owner:inner resumed"));
}

Sequence DeactivatesItsObject(Recorder* r) {
  co_await NextFrame();
  // Ends this very sequence from within; the line after it is still written, since the body runs
  // on to its next wait.
  r->Object().SetActive(false);
  r->Write("switched off");
  co_await NextFrame();
  r->Write("resumed while off");
}

TEST_F(CoreSequence, OneThatDeactivatesItsOwnObjectEnds) {
  owner->StartSequence("off", DeactivatesItsObject(owner));
  Step(2);
  owner->Object().SetActive(true);
  Step(2);
  EXPECT_THAT(Take(), ElementsAre("owner:OnDeactivated", "owner:switched off", "owner:OnActivated"));
  EXPECT_FALSE(owner->IsSequenceRunning("off"));
}

Sequence Child(Recorder* r, int* resumed) {
  co_await NextFrame();
  ++*resumed;
  (void)r;
}

// Enough children to grow the scheduler's table while it is walking it.
Sequence Spawner(Recorder* r, int count, int* resumed) {
  // Moves the loop below out of StartSequence and into the scheduler's pass.
  co_await NextFrame();
  for (int i = 0; i < count; ++i) r->StartSequence("child", Child(r, resumed));
  r->Write("spawned");
  co_await NextFrame();
  r->Write("spawner resumed");
}

TEST_F(CoreSequence, OneThatStartsOthersDuringTheSchedulersPassIsSafe) {
  int resumed = 0;
  owner->StartSequence("spawner", Spawner(owner, 600, &resumed));
  Step();
  EXPECT_THAT(Take(), ElementsAre("owner:spawned"));
  EXPECT_EQ(resumed, 0) << "children started in the pass waited less than a frame";
  Step();
  EXPECT_EQ(resumed, 600);
  EXPECT_THAT(Take(), ElementsAre("owner:spawner resumed"));
  // One frame more, to show that no child is resumed a second time.
  Step();
  EXPECT_EQ(resumed, 600);
  EXPECT_EQ(scene.sequences.RunningCount(), 0u);
}

Sequence Blink(int* steps) {
  for (int i = 0; i < 3; ++i) {
    co_await Wait(0.05f);
    ++*steps;
  }
}

TEST_F(CoreSequence, StartingAndFinishingTakesNoHeapAfterWarmUp) {
  int steps = 0;
  int calls = 0;
  auto round = [&] {
    for (int i = 0; i < 40; ++i) {
      owner->StartSequence("blink", Blink(&steps));
      owner->Invoke("call", 0.02f, [&calls] { ++calls; });
    }
    owner->StartSequence("instant", Instant(owner));
    // Blink needs three waits of 3 frames, 9 in all, and the call's delay is under 2, so
    // everything a round starts is over before the next begins.
    Step(12);
  };
  // The warm-up round fills the pool; the five after it must live on what it gave back.
  round();
  const std::size_t warm = FramePool::HeapAllocations();
  for (int i = 0; i < 5; ++i) round();
  EXPECT_EQ(FramePool::HeapAllocations(), warm);
  // Six rounds with the warm-up: 6 * 40 sequences of 3 steps make 720, and no step may be lost
  // when frames are reused.
  EXPECT_EQ(steps, 6 * 40 * 3);
  EXPECT_EQ(calls, 6 * 40);
  EXPECT_EQ(scene.sequences.RunningCount(), 0u);
}

// Many coins starting their pull in one frame: the pool takes slabs, not a block a sequence, and
// the next burst of the same size takes nothing.
TEST(CoreFramePool, ABurstTakesTheHeapInFewSlabsAndThenNotAtAll) {
  constexpr std::size_t kFrame = 3000;  // a size class the scene's own sequences do not use
  constexpr int kBurst = 100;
  std::vector<void*> blocks;
  // Reserved before the probe starts, so the vector's own growth is not counted.
  blocks.reserve(kBurst);
  {
    AllocationProbe probe;
    for (int i = 0; i < kBurst; ++i) blocks.push_back(FramePool::Allocate(kFrame));
    EXPECT_LE(probe.Count(), 4u);
  }
  for (void* b : blocks) FramePool::Free(b, kFrame);
  blocks.clear();
  AllocationProbe probe;
  for (int i = 0; i < kBurst; ++i) blocks.push_back(FramePool::Allocate(kFrame));
  EXPECT_EQ(probe.Count(), 0u);
  // A pool that handed out one block twice would pass the heap check, so the blocks are compared
  // too. The set takes heap itself and must come after the count is read.
  std::set<void*> distinct(blocks.begin(), blocks.end());
  EXPECT_EQ(distinct.size(), blocks.size());
  for (void* b : blocks) FramePool::Free(b, kFrame);
}

}  // namespace
}  // namespace updraft
