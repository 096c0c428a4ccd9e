/*
 * Checks that the scene calls a behaviour's frame hooks just where its class has them, and that
 * skipping the rest does not change the order of calls. Small Noter classes, each with its own set
 * of hooks, write into one shared log. One table compares the live counts and the log of a frame
 * class by class. Another has a trigger switch objects on and off in the middle of a walk and
 * compares the order that results. Focus changes are checked apart, since they also reach
 * behaviours without frame hooks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "scene_fixture.hpp"

namespace updraft {
namespace {

using ::testing::ElementsAreArray;

// Writes "name:Hook" for each frame hook its class has; the classes below pick which.
class Noter : public Behaviour {
 public:
  Noter(std::vector<std::string>& sharedLog, std::string noterName)
      : log(sharedLog), name(std::move(noterName)) {}

 protected:
  void Note(const char* hook) { log.push_back(name + ":" + hook); }

 private:
  // A reference to the fixture's log, so lines from different objects land in one list in the
  // order of the calls.
  std::vector<std::string>& log;
  std::string name;
};

class Silent : public Noter {
  using Noter::Noter;
};
class UpdateOnly : public Noter {
 public:
  using Noter::Noter;
  void Update() override { Note("Update"); }
};
class LateOnly : public Noter {
 public:
  using Noter::Noter;
  void LateUpdate() override { Note("LateUpdate"); }
};
class PhysicsOnly : public Noter {
 public:
  using Noter::Noter;
  void PhysicsStep() override { Note("PhysicsStep"); }
};
// Inherits Update and adds LateUpdate, so it has to be walked by both hooks.
class UpdateAndLate : public UpdateOnly {
 public:
  using UpdateOnly::UpdateOnly;
  void LateUpdate() override { Note("LateUpdate"); }
};
// Its Update comes from the class between it and Behaviour.
class UpdateFromMiddle : public UpdateOnly {
  using UpdateOnly::UpdateOnly;
};
// The check where it is added cannot see a private hook: it is walked all the same.
class PrivateUpdate : public Noter {
 public:
  using Noter::Noter;

 private:
  void Update() override { Note("Update"); }
};

// Hears focus changes and has no frame hook.
class FocusOnly : public Noter {
 public:
  using Noter::Noter;
  void OnFocusLost() override {
    // The line is written before the callback runs, so it comes ahead of whatever the callback
    // causes.
    Note("OnFocusLost");
    // Calling an empty std::function throws, and most of these objects are given no callback.
    if (onLost) onLost();
  }
  std::function<void()> onLost;
};

class CoreFrameHooks : public SceneFixture {
 public:
  CoreFrameHooks() { scene.time.fixedDeltaTime = kFrame; }  // one physics step a frame

  template <class T>
  T& MakeNoter(const std::string& noterName) {
    // The name serves both the scene object and the log lines, so a log entry can be traced back
    // to its object.
    return scene.CreateObject(noterName).Add<T>(log, noterName);
  }

 protected:
  // The order Update, LateUpdate, PhysicsStep has to match ClassCase::walkedBy, as the two vectors
  // are compared element by element.
  std::vector<std::size_t> LiveCounts() const {
    return {scene.LiveCount(FrameHook::Update), scene.LiveCount(FrameHook::LateUpdate),
            scene.LiveCount(FrameHook::PhysicsStep)};
  }
};

struct ClassCase {
  const char* label;
  // Builds the object through the fixture. The class is a template argument, which a table row
  // cannot hold as a value, so each row wraps its own MakeNoter call.
  std::function<void(CoreFrameHooks&)> make;
  std::vector<std::size_t> walkedBy;  // Update, LateUpdate, PhysicsStep: 1 when walked
  std::vector<std::string> frame;     // what one frame logs
};

class CoreFrameHookClasses : public CoreFrameHooks, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(CoreFrameHookClasses, AreWalkedOnlyByTheHooksTheyHave) {
  GetParam().make(*this);
  scene.Begin();
  EXPECT_EQ(LiveCounts(), GetParam().walkedBy);
  Step();
  EXPECT_THAT(Take(), ElementsAreArray(GetParam().frame));
  // The case made a single object, so switching the front one off must empty all three walks.
  scene.Objects().front()->SetActive(false);
  EXPECT_EQ(LiveCounts(), (std::vector<std::size_t>{0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CoreFrameHookClasses,
    ::testing::Values(
        ClassCase{"Silent", [](CoreFrameHooks& t) { t.MakeNoter<Silent>("s"); }, {0, 0, 0}, {}},
        ClassCase{"UpdateOnly", [](CoreFrameHooks& t) { t.MakeNoter<UpdateOnly>("u"); }, {1, 0, 0}, {"u:Update"}},
        ClassCase{"LateOnly", [](CoreFrameHooks& t) { t.MakeNoter<LateOnly>("l"); }, {0, 1, 0}, {"l:LateUpdate"}},
        ClassCase{"PhysicsOnly", [](CoreFrameHooks& t) { t.MakeNoter<PhysicsOnly>("p"); }, {0, 0, 1},
                  {"p:PhysicsStep"}},
        ClassCase{"UpdateAndLate", [](CoreFrameHooks& t) { t.MakeNoter<UpdateAndLate>("b"); }, {1, 1, 0},
                  {"b:Update", "b:LateUpdate"}},
        ClassCase{"UpdateFromMiddle", [](CoreFrameHooks& t) { t.MakeNoter<UpdateFromMiddle>("m"); }, {1, 0, 0},
                  {"m:Update"}},
        ClassCase{"PrivateUpdate", [](CoreFrameHooks& t) { t.MakeNoter<PrivateUpdate>("v"); }, {1, 0, 0},
                  {"v:Update"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(FrameHooksOf, SeesWhatAClassDeclaresOrInherits) {
  EXPECT_EQ(FrameHooksOf<Silent>(), 0);
  // The class declares no hook of its own; the bit comes from the Update it inherits.
  EXPECT_EQ(FrameHooksOf<UpdateFromMiddle>(), HookBit(FrameHook::Update));
  EXPECT_EQ(FrameHooksOf<UpdateAndLate>(), HookBit(FrameHook::Update) | HookBit(FrameHook::LateUpdate));
  // Just the Update bit is set: the other two hooks are still reachable and seen as not
  // overridden, so they stay out.
  EXPECT_EQ(FrameHooksOf<PrivateUpdate>(), HookBit(FrameHook::Update));
  EXPECT_EQ(FrameHooksOf<Recorder>(), kAllFrameHooks);
}

// Focus is no frame hook: it reaches every live behaviour, with or without frame hooks, and
// one switched on by an earlier one's hook hears it in the same pass.
TEST_F(CoreFrameHooks, FocusReachesBehavioursWithoutFrameHooks) {
  FocusOnly& first = MakeNoter<FocusOnly>("first");
  MakeNoter<Silent>("silent");
  FocusOnly& later = MakeNoter<FocusOnly>("later");
  FocusOnly& off = MakeNoter<FocusOnly>("off");
  scene.Begin();
  later.Object().SetActive(false);
  off.Object().SetActive(false);
  // When focus is lost, first logs and switches later on. The same pass then reaches later, which
  // logs as well, while off stays silent because nothing switches it on.
  first.onLost = [&] { later.Object().SetActive(true); };
  scene.SetFocus(false);
  EXPECT_THAT(Take(), ElementsAreArray({"first:OnFocusLost", "later:OnFocusLost"}));
}

// A hook of the trigger switches objects on and off mid-walk; each walk gives what a walk over
// every live behaviour gave: one switched on after the walker's turn is visited, one switched
// on before it or off after it is not.
struct Switch {
  char name;
  bool on;
};
struct MidWalkCase {
  const char* label;
  // The hook of the trigger in which the switches are made.
  FrameHook when;
  std::vector<char> startOff;
  // Applied in the order given, so an object can go off and on again within one hook.
  std::vector<Switch> switches;
  std::vector<std::string> frame;
};

class CoreFrameHooksMidWalk : public CoreFrameHooks, public ::testing::WithParamInterface<MidWalkCase> {};

TEST_P(CoreFrameHooksMidWalk, KeepTheOrderOfOneWalkOverAll) {
  const MidWalkCase& c = GetParam();
  // Scene order: a, the trigger, then b to f.
  std::vector<std::pair<char, SceneObject*>> objects;
  objects.emplace_back('a', &MakeNoter<UpdateAndLate>("a").Object());
  // A Recorder has all three frame hooks, so it can act from whichever one the case names.
  Recorder& trigger = Make("t");
  objects.emplace_back('t', &trigger.Object());
  objects.emplace_back('b', &MakeNoter<UpdateOnly>("b").Object());
  objects.emplace_back('c', &MakeNoter<LateOnly>("c").Object());
  objects.emplace_back('d', &MakeNoter<PhysicsOnly>("d").Object());
  objects.emplace_back('e', &MakeNoter<Silent>("e").Object());
  objects.emplace_back('f', &MakeNoter<UpdateFromMiddle>("f").Object());
  const auto find = [&objects](char name) {
    for (auto& [n, o] : objects)
      if (n == name) return o;
    // An unknown name fails the test but still returns a real object, so the SetActive call on the
    // result does not go through a null pointer.
    ADD_FAILURE() << "no object " << name;
    return objects.front().second;
  };
  // Keeps the trigger's own frame hooks out of the log. Its activation changes are still written,
  // as the case that switches t itself shows.
  trigger.recordFrameHooks = false;
  // The ternary below picks the callback for the hook of the case, and this function goes into
  // that one alone, so the switches happen once in the frame.
  const auto act = [&] {
    for (const Switch& s : c.switches) find(s.name)->SetActive(s.on);
  };
  (c.when == FrameHook::Update ? trigger.onUpdate
   : c.when == FrameHook::LateUpdate ? trigger.onLateUpdate
                                     : trigger.onPhysicsStep) = act;
  scene.Begin();
  // Starting them before switching them off matters: an object activated for the first time in
  // mid-frame would get its Start, and so its Update, a frame later.
  for (char name : c.startOff) find(name)->SetActive(false);  // started, then off
  // Drops what the trigger logged while starting and leaves just the lines of the measured frame.
  Take();
  Step();
  EXPECT_THAT(Take(), ElementsAreArray(c.frame));
}

// Take the first case, with a and f off at the start. PhysicsStep reaches d. In Update the trigger
// switches a and f on and b off: the turn of a has passed, f is still to come and b drops out, so
// f alone logs. LateUpdate is a new walk, so a is in it again, followed by c. In the second case t
// goes off and on during its own Update and must not be visited twice, while b and f after it must
// not be skipped.
INSTANTIATE_TEST_SUITE_P(
    Table, CoreFrameHooksMidWalk,
    ::testing::Values(
        MidWalkCase{"UpdateSwitchesEarlierAndLaterOnAndOff",
                    FrameHook::Update,
                    {'a', 'f'},
                    {{'a', true}, {'f', true}, {'b', false}},
                    {"d:PhysicsStep", "f:Update", "a:LateUpdate", "c:LateUpdate"}},
        MidWalkCase{"UpdateSwitchesItselfOffAndOn",
                    FrameHook::Update,
                    {},
                    {{'t', false}, {'t', true}, {'a', false}},
                    {"d:PhysicsStep", "a:Update", "t:OnDeactivated", "t:OnActivated", "b:Update", "f:Update",
                     "c:LateUpdate"}},
        MidWalkCase{"LateUpdateSwitchesOnLaterAndOffEarlier",
                    FrameHook::LateUpdate,
                    {'c'},
                    {{'c', true}, {'a', false}},
                    {"d:PhysicsStep", "a:Update", "b:Update", "f:Update", "a:LateUpdate", "c:LateUpdate"}},
        MidWalkCase{"PhysicsStepSwitchesLaterOnAndOff",
                    FrameHook::PhysicsStep,
                    {'d'},
                    {{'d', true}, {'b', false}, {'c', false}, {'c', true}},
                    {"d:PhysicsStep", "a:Update", "f:Update", "a:LateUpdate", "c:LateUpdate"}},
        MidWalkCase{"UpdateSwitchesOnesWithoutUpdate",
                    FrameHook::Update,
                    {},
                    {{'e', false}, {'e', true}, {'d', false}, {'c', false}, {'c', true}},
                    {"d:PhysicsStep", "a:Update", "b:Update", "f:Update", "a:LateUpdate", "c:LateUpdate"}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace updraft
