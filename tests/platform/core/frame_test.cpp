/*
 * Runs a scene frame by frame and checks the order and timing of what a frame does: physics steps,
 * Update, sequences, animation, LateUpdate, drawing and end-of-frame work. Recorder behaviours
 * write to a shared log, and their callbacks let a test act from inside a hook. Most tests call
 * Begin, empty the log with Take to drop the start-up lines, advance a frame and compare what was
 * logged. Others count physics steps or look at the clock, the stored preferences and input once
 * the frame is over.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/anim/animator.hpp"
#include "platform/render/renderer.hpp"
#include "scene_fixture.hpp"

namespace updraft {
namespace {

using ::testing::ElementsAre;

// Writes "draw" to the log when a frame is presented.
class PresentRecorder : public Renderer {
 public:
  explicit PresentRecorder(std::vector<std::string>& sharedLog) : log(sharedLog) {}
  int PixelWidth() const override { return 1080; }
  int PixelHeight() const override { return 1920; }
  void BeginFrame(Color) override {}
  TextureHandle Picture(std::string_view, int, int, float) override { return -1; }
  TextureHandle Text(std::string_view, int, Color, std::string_view, Color, int) override { return -1; }
  void TextureSize(TextureHandle, int& w, int& h) const override { w = h = 0; }
  void DrawTexture(TextureHandle, const PixelRect&, float, Color, bool, const PixelRect*) override {}
  void DrawLine(float, float, float, float, float, Color) override {}
  void FillRect(const PixelRect&, Color) override {}
  // Marks the end of drawing in the log, which lets a test place end-of-frame work after it. The
  // other overrides do nothing or return fixed values.
  void EndFrame() override { log.push_back("draw"); }
  bool SavePng(const std::string&, std::string&) override { return false; }

 private:
  std::vector<std::string>& log;
};

// Waits before it first writes, so starting it logs nothing and its first line comes when a frame
// resumes it. It never finishes, and the coroutine holds a plain pointer, so the recorder must
// outlive it.
Sequence EveryFrame(Recorder* r) {
  for (;;) {
    co_await NextFrame();
    r->Write("sequence");
  }
}

// The same endless loop, resumed at the end of the frame, after the renderer has presented.
Sequence EveryEndOfFrame(Recorder* r) {
  for (;;) {
    co_await EndOfFrame();
    r->Write("endOfFrame");
  }
}

class CoreFrame : public SceneFixture {};

TEST_F(CoreFrame, HooksRunInFrameOrder) {
  Recorder& a = Make("a");
  Recorder& b = Make("b");
  a.recordPhysics = b.recordPhysics = true;
  // Both sequences start during Begin, so they are already waiting when the measured frame runs.
  a.onStart = [&] {
    a.StartSequence(EveryFrame(&a));
    a.StartSequence(EveryEndOfFrame(&a));
  };
  scene.Begin();
  Take();
  PresentRecorder renderer(log);
  scene.Frame(0.02f, &renderer);  // exactly one physics step
  EXPECT_THAT(Take(), ElementsAre("a:PhysicsStep", "b:PhysicsStep", "a:Update", "b:Update", "a:sequence",
                                  "a:LateUpdate", "b:LateUpdate", "draw", "a:endOfFrame"));
}

// Writes "name:anim" to the log for every animation event of its object.
class AnimationEventRecorder : public Behaviour {
 public:
  explicit AnimationEventRecorder(Recorder& r) : recorder(r) {}
  bool OnAnimationEvent(std::string_view) override {
    // Goes through the Recorder so the line carries its name and lands in the same log as the
    // hooks.
    recorder.Write("anim");
    return true;
  }

 private:
  Recorder& recorder;
};

// A state whose event fires on its first advance, so the event lands in the first frame.
std::shared_ptr<AnimController> EventAtStart() {
  auto c = std::make_shared<AnimController>();
  AnimState s;
  s.name = "pulse";
  s.length = 1;
  s.loop = true;
  s.events.push_back({0, "Pulse"});
  // The state is copied into the controller, so it has to be complete by this line.
  c->states = {s};
  c->defaultState = "pulse";
  return c;
}

// Sequences run before animations advance, so an operation a sequence starts this frame (a
// Play, a parameter) is seen by the animation in the same frame, and an animation event's work is
// seen by every LateUpdate.
TEST_F(CoreFrame, AnimationEventsFireAfterSequencesAndBeforeLateUpdate) {
  Recorder& a = Make("a");
  a.Object().Add<AnimationEventRecorder>(a);
  a.Object().Add<Animator>(EventAtStart());
  // The sequence line in the log gives the animation event something to be ordered against: it
  // must come after that line and before LateUpdate.
  a.onStart = [&] { a.StartSequence(EveryFrame(&a)); };
  scene.Begin();
  Take();
  scene.Frame(0.01f);  // no physics step
  EXPECT_THAT(Take(), ElementsAre("a:Update", "a:sequence", "a:anim", "a:LateUpdate"));
}

TEST_F(CoreFrame, PhysicsStepSeesTheFixedStep) {
  Recorder& r = Make("r");
  float seen = 0;
  bool inStep = false;
  r.onPhysicsStep = [&] {
    // Holds the value from the latest step. A frame of 0.05 s has room for two steps of 0.02 s,
    // and they see the fixed step rather than the length of the frame.
    seen = scene.time.deltaTime;
    inStep = scene.time.inPhysicsStep;
  };
  scene.Begin();
  scene.Frame(0.05f);
  EXPECT_FLOAT_EQ(seen, 0.02f);
  EXPECT_TRUE(inStep);
  // After the steps the clock must show the frame's own time again, or Update code would move by
  // the wrong amount.
  EXPECT_FLOAT_EQ(scene.time.deltaTime, 0.05f);
  EXPECT_FALSE(scene.time.inPhysicsStep);
}

struct StepCase {
  float frameSeconds;
  float timeScale;
  // Enough frames for one real second in each row, so the expected steps are the time scale
  // divided by 0.02.
  int frames;
  int expectedSteps;
};

class CorePhysicsSteps : public SceneFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(CorePhysicsSteps, FollowTheFixedStepOfGameTime) {
  const StepCase c = GetParam();
  Recorder& r = Make("r");
  int steps = 0;
  int mostInOneFrame = 0;
  int thisFrame = 0;
  r.onPhysicsStep = [&] { ++steps, ++thisFrame; };
  scene.Begin();
  scene.time.timeScale = c.timeScale;
  for (int i = 0; i < c.frames; ++i) {
    // Counts one frame at a time, so steps bunched into a single frame show up even when the total
    // is right.
    thisFrame = 0;
    scene.Frame(c.frameSeconds);
    mostInOneFrame = std::max(mostInOneFrame, thisFrame);
  }
  EXPECT_EQ(steps, c.expectedSteps);
  // The whole steps that fit in a frame, plus one for time carried over. At 1/30 s that is 1.67,
  // cut to 1, plus 1, so at most 2.
  EXPECT_LE(mostInOneFrame, static_cast<int>(c.frameSeconds * c.timeScale / 0.02f) + 1);
}

// At half speed 60 frames cover 0.5 s of game time, so 25 steps; at time scale 0 no game time
// passes and no step runs.
INSTANTIATE_TEST_SUITE_P(Table, CorePhysicsSteps,
                         ::testing::Values(StepCase{1.0f / 60, 1.0f, 60, 50},   // 0 or 1 a frame
                                           StepCase{1.0f / 60, 0.5f, 60, 25},   // half speed, half the steps
                                           StepCase{1.0f / 60, 0.0f, 60, 0},    // paused
                                           StepCase{1.0f / 30, 1.0f, 30, 50},   // 1 or 2 a frame
                                           StepCase{0.1f, 1.0f, 10, 50},        // 5 a frame
                                           StepCase{1.0f / 120, 1.0f, 120, 50}));

TEST_F(CoreFrame, AStallDoesNotRunHundredsOfSteps) {
  Recorder& r = Make("r");
  int steps = 0;
  r.onPhysicsStep = [&] { ++steps; };
  scene.Begin();
  // Five seconds hold 250 steps of 0.02 s. The frame must cap that at 13 or fewer, yet still run
  // some physics.
  scene.Frame(5.0f);
  EXPECT_LE(steps, 13);
  EXPECT_GT(steps, 0);
}

TEST_F(CoreFrame, UpdateAndLateUpdateRunInSceneOrder) {
  Recorder& b = Make("b");
  // A child of b, so it comes right after its parent and ahead of c. Sorting by name would give a
  // different order.
  Make("a", &b.Object());
  Make("c");
  scene.Begin();
  Take();
  Step();
  EXPECT_THAT(Take(), ElementsAre("b:Update", "a:Update", "c:Update", "b:LateUpdate", "a:LateUpdate",
                                  "c:LateUpdate"));
}

TEST_F(CoreFrame, ActivatedDuringUpdateUpdatesFromTheNextFrame) {
  Recorder& trigger = Make("trigger");
  Recorder& later = Make("later", nullptr, false);
  trigger.recordFrameHooks = false;
  trigger.onUpdate = [&] { later.Object().SetActive(true); };
  scene.Begin();
  Take();
  Step();
  // A first activation runs Awake and OnActivated at once, but Start waits for the next frame, and
  // Update and LateUpdate wait with it.
  EXPECT_THAT(Take(), ElementsAre("later:Awake", "later:OnActivated"));
  Step();
  EXPECT_THAT(Take(), ElementsAre("later:Start", "later:Update", "later:LateUpdate"));
}

// Switched mid-pass: a started behaviour later in scene order that an Update switches on updates
// in that very pass, one switched off before its turn does not, one earlier waits for LateUpdate.
TEST_F(CoreFrame, SwitchingOthersDuringUpdateCountsFromTheirTurn) {
  Recorder& early = Make("early");
  Recorder& trigger = Make("trigger");
  Recorder& sleeper = Make("sleeper");
  Recorder& victim = Make("victim");
  trigger.recordFrameHooks = false;
  scene.Begin();
  // These two are switched off after Begin, so they have already started. That is why sleeper can
  // update in the very pass that wakes it, unlike an object activated for the first time.
  early.Object().SetActive(false);
  sleeper.Object().SetActive(false);
  trigger.onUpdate = [&] {
    early.Object().SetActive(true);
    sleeper.Object().SetActive(true);
    victim.Object().SetActive(false);
  };
  Take();
  Step();
  EXPECT_THAT(Take(), ElementsAre("early:OnActivated", "sleeper:OnActivated", "victim:OnDeactivated",
                                  "sleeper:Update", "early:LateUpdate", "sleeper:LateUpdate"));
}

TEST_F(CoreFrame, AnUpdateThatSwitchesItselfOffAndOnGoesOnInOrder) {
  Recorder& a = Make("a");
  Recorder& b = Make("b");
  Make("c");
  // Silences the frame hooks of a and b, so the log holds their activation changes and the hooks
  // of c.
  a.recordFrameHooks = b.recordFrameHooks = false;
  b.onUpdate = [&] {
    b.Object().SetActive(false);
    // Back on during its own turn, b must not be updated a second time, and c must still follow
    // exactly once.
    b.Object().SetActive(true);
    a.Object().SetActive(false);
  };
  scene.Begin();
  Take();
  Step();
  EXPECT_THAT(Take(), ElementsAre("b:OnDeactivated", "b:OnActivated", "a:OnDeactivated", "c:Update", "c:LateUpdate"));
}

TEST_F(CoreFrame, TimeAdvancesByScaledAndRealSeconds) {
  scene.Begin();
  scene.time.timeScale = 0.5f;
  // Sixty frames make one real second, which at half speed is 0.5 s of game time.
  Step(60);
  EXPECT_NEAR(scene.time.time, 0.5, 1e-5);
  EXPECT_NEAR(scene.time.realtime, 1.0, 1e-5);
  EXPECT_FLOAT_EQ(scene.time.deltaTime, kFrame * 0.5f);
  EXPECT_FLOAT_EQ(scene.time.unscaledDeltaTime, kFrame);
  EXPECT_EQ(scene.time.frameCount, 60u);
}

TEST_F(CoreFrame, EveryFrameCommitsTheProfile) {
  scene.Begin();
  prefs.SetInt("coins", 3);
  // Makes sure there is something to commit, as the check after Step would otherwise pass without
  // any work done.
  ASSERT_TRUE(prefs.HasPendingChanges());
  Step();
  EXPECT_FALSE(prefs.HasPendingChanges());
}

TEST_F(CoreFrame, LosingFocusTellsLiveBehavioursAndLetsGoOfInput) {
  Recorder& live = Make("live");
  Make("off", nullptr, false);
  live.recordFrameHooks = false;
  scene.Begin();
  Take();
  scene.input.BeginFrame();
  // The key is never released, so it can read as not held further down just because losing focus
  // let go of it.
  scene.input.KeyDown(Key::Left);
  prefs.SetInt("coins", 1);
  // One call has to do three things: release the held key, commit the pending coins and tell the
  // live behaviour. The inactive object hears nothing, neither here nor when focus returns.
  scene.SetFocus(false);
  EXPECT_FALSE(scene.input.KeyHeld(Key::Left));
  EXPECT_FALSE(prefs.HasPendingChanges()) << "the profile is kept before the app may be killed";
  scene.SetFocus(true);
  EXPECT_THAT(Take(), ElementsAre("live:OnFocusLost", "live:OnFocusGained"));
}

}  // namespace
}  // namespace updraft
