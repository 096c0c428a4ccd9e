/*
 * Checks named delayed calls on a behaviour: when they fire, how they are cancelled and what
 * deactivation does to them. The fixture begins a scene with one Recorder, and the callbacks store
 * the frame number in which they ran, so timing is compared as whole frames. The expected numbers
 * fit frames of 1/60 s: a delay of 0.1 s is six of them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "scene_fixture.hpp"

namespace updraft {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Suspends before it writes, so starting it logs nothing and each later frame adds one line. The
// wait is also what lets the endless loop hand control back.
Sequence Forever(Recorder* r) {
  for (;;) {
    co_await NextFrame();
    r->Write("sequence");
  }
}

class CoreInvoke : public SceneFixture {
 protected:
  void SetUp() override {
    owner = &Make("owner");
    // With frame hooks silent and the log emptied below, later log lines come from the sequences
    // alone and can be counted.
    owner->recordFrameHooks = false;
    scene.Begin();
    Take();
  }
  // Appends the frame number to `frames` when called.
  Callback MarkFrame() {
    // The count is read when the call fires, not when it is scheduled.
    return [this] { frames.push_back(scene.time.frameCount); };
  }

  Recorder* owner = nullptr;
  std::vector<std::uint64_t> frames;
};

TEST_F(CoreInvoke, InvokeCallsOnceAfterTheDelay) {
  owner->Invoke("once", 0.1f, MarkFrame());
  EXPECT_TRUE(owner->IsInvoking("once"));
  Step(5);
  EXPECT_THAT(frames, IsEmpty());
  Step(20);
  EXPECT_THAT(frames, ElementsAre(6u));
  EXPECT_FALSE(owner->IsInvoking("once"));
}

TEST_F(CoreInvoke, ZeroDelayCallsOnTheNextFrame) {
  owner->Invoke("soon", 0, MarkFrame());
  EXPECT_THAT(frames, IsEmpty());
  Step(3);
  EXPECT_THAT(frames, ElementsAre(1u));
}

TEST_F(CoreInvoke, InvokeRepeatingKeepsCallingUntilCancelled) {
  owner->InvokeRepeating("tick", 0.1f, 0.05f, MarkFrame());
  Step(15);
  // First call after 0.1 s (frame 6), then one every 0.05 s, which is three frames: 9, 12, 15.
  EXPECT_THAT(frames, ElementsAre(6u, 9u, 12u, 15u));
  owner->CancelInvoke("tick");
  EXPECT_FALSE(owner->IsInvoking("tick"));
  Step(30);
  EXPECT_EQ(frames.size(), 4u);
}

TEST_F(CoreInvoke, CancelInvokeLeavesOtherNames) {
  owner->Invoke("a", 0.05f, MarkFrame());
  owner->Invoke("b", 0.05f, MarkFrame());
  owner->CancelInvoke("a");
  EXPECT_TRUE(owner->IsInvoking("b"));
  Step(5);
  EXPECT_THAT(frames, ElementsAre(3u));
}

TEST_F(CoreInvoke, CallsAndSequencesOfTheSameNameAreSeparate) {
  owner->Invoke("x", 0.5f, MarkFrame());
  owner->StartSequence("x", Forever(owner));
  EXPECT_TRUE(owner->IsInvoking("x"));
  EXPECT_TRUE(owner->IsSequenceRunning("x"));

  owner->StopSequence("x");
  EXPECT_TRUE(owner->IsInvoking("x"));
  EXPECT_FALSE(owner->IsSequenceRunning("x"));

  owner->StartSequence("x", Forever(owner));
  owner->CancelInvoke("x");
  EXPECT_FALSE(owner->IsInvoking("x"));
  EXPECT_TRUE(owner->IsSequenceRunning("x"));
  Step(40);
  EXPECT_THAT(frames, IsEmpty());
  // One line per frame from the second sequence. The first was stopped before any frame ran, so it
  // adds none.
  EXPECT_EQ(log.size(), 40u);
}

TEST_F(CoreInvoke, NoCallsOnAnInactiveObjectAndDeactivationCancels) {
  owner->Object().SetActive(false);
  owner->Invoke("ignored", 0, MarkFrame());
  EXPECT_FALSE(owner->IsInvoking("ignored"));
  owner->Object().SetActive(true);
  owner->InvokeRepeating("tick", 0, 0.1f, MarkFrame());
  // Going inactive drops the pending call for good; activating again does not bring it back.
  owner->Object().SetActive(false);
  owner->Object().SetActive(true);
  Step(20);
  EXPECT_THAT(frames, IsEmpty());
}

TEST_F(CoreInvoke, ACallMayCancelItselfOrDeactivateItsObject) {
  // A zero interval would call again on every frame, so the single entry shows that cancelling
  // from inside the call takes effect.
  owner->InvokeRepeating("self", 0, 0, [this] {
    frames.push_back(scene.time.frameCount);
    owner->CancelInvoke("self");
  });
  owner->InvokeRepeating("off", 0.05f, 0.05f, [this] { owner->Object().SetActive(false); });
  Step(10);
  EXPECT_THAT(frames, ElementsAre(1u));
  EXPECT_FALSE(owner->Object().ActiveSelf());
  EXPECT_FALSE(owner->IsInvoking("off"));
}

TEST_F(CoreInvoke, CallsWaitInGameTime) {
  scene.time.timeScale = 0;
  owner->Invoke("paused", 0.1f, MarkFrame());
  Step(100);
  EXPECT_THAT(frames, IsEmpty());
  scene.time.timeScale = 2;
  Step(3);
  // At double speed each frame adds 2/60 s, so 0.1 s takes three frames after the 100 paused ones,
  // which added nothing.
  EXPECT_THAT(frames, ElementsAre(103u));
}

}  // namespace
}  // namespace updraft
