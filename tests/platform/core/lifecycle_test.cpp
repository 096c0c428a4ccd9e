/*
 * Pins down the order in which a scene calls the hooks of its behaviours. Each Recorder writes
 * "name:Hook" to a shared log, and Take returns the log and empties it, so an expectation covers
 * only what happened since the previous Take. Awake and OnActivated run at once when an object
 * becomes active, nested inside whatever hook caused it. Start waits for a later pass that comes
 * before the Updates, and all Updates run before the first LateUpdate. Callbacks such as onAwake
 * and onUpdate let a test change the scene from within a hook.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "scene_fixture.hpp"

namespace updraft {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class CoreLifecycle : public SceneFixture {};

// Awake and OnActivated come as a pair for each object, while Start waits until all are awake. A
// Start may therefore rely on other objects from the same Begin having run their Awake.
TEST_F(CoreLifecycle, BeginWakesObjectByObjectInCreationOrderThenStartsAll) {
  Recorder& a = Make("a");
  Make("b", &a.Object());
  Make("c");
  scene.Begin();
  EXPECT_THAT(Take(), ElementsAre("a:Awake", "a:OnActivated", "b:Awake", "b:OnActivated", "c:Awake",
                                  "c:OnActivated", "a:Start", "b:Start", "c:Start"));
}

TEST_F(CoreLifecycle, BehavioursOfOneObjectRunTheirHooksInAttachOrder) {
  Recorder& first = Make("first");
  first.Object().Add<Recorder>(log, "second");
  scene.Begin();
  EXPECT_THAT(Take(), ElementsAre("first:Awake", "first:OnActivated", "second:Awake", "second:OnActivated",
                                  "first:Start", "second:Start"));
}

TEST_F(CoreLifecycle, InactiveObjectsGetNoHookUntilFirstActivated) {
  Recorder& off = Make("off", nullptr, false);
  Recorder& parent = Make("parent", nullptr, false);
  Make("child", &parent.Object());
  scene.Begin();
  Step(3);
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_FALSE(off.HasAwoken());

  // Keeps Update and LateUpdate out of the log, so the Step below shows Start alone.
  off.recordFrameHooks = false;
  off.Object().SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("off:Awake", "off:OnActivated"));  // at once
  EXPECT_FALSE(off.HasStarted());
  Step();
  EXPECT_THAT(Take(), ElementsAre("off:Start"));
}

TEST_F(CoreLifecycle, ActivatedMidFrameStartsBeforeTheNextFramesUpdate) {
  Recorder& trigger = Make("trigger");
  Recorder& late = Make("late", nullptr, false);
  trigger.onUpdate = [&] {
    // Activates in the middle of frame 2's Update pass. The late object wakes there and then, but
    // gets neither Update nor LateUpdate in that frame, because it has not started; its Start
    // opens frame 3.
    if (scene.time.frameCount == 2) late.Object().SetActive(true);
  };
  scene.Begin();
  Step();
  Take();
  Step();
  EXPECT_THAT(Take(), ElementsAre("trigger:Update", "late:Awake", "late:OnActivated", "trigger:LateUpdate"));
  Step();
  EXPECT_THAT(Take(), ElementsAre("late:Start", "trigger:Update", "late:Update", "trigger:LateUpdate",
                                  "late:LateUpdate"));
}

TEST_F(CoreLifecycle, AwakeOnceButActivatedAndDeactivatedOnEveryChange) {
  Recorder& r = Make("r");
  r.recordFrameHooks = false;
  scene.Begin();
  Take();
  // The second round would expose a repeated Awake, and the Step in each round would expose a
  // repeated Start.
  for (int i = 0; i < 2; ++i) {
    r.Object().SetActive(false);
    r.Object().SetActive(false);  // no change, no hook
    r.Object().SetActive(true);
    Step();
  }
  EXPECT_THAT(Take(), ElementsAre("r:OnDeactivated", "r:OnActivated", "r:OnDeactivated", "r:OnActivated"));
}

TEST_F(CoreLifecycle, ParentDeactivationReachesChildrenButNotOneSwitchedOffItself) {
  Recorder& parent = Make("parent");
  Recorder& on = Make("on", &parent.Object());
  Recorder& off = Make("off", &parent.Object());
  for (Recorder* r : {&parent, &on, &off}) r->recordFrameHooks = false;
  // Switched off before Begin, so this child has never awoken and has no OnDeactivated to receive
  // when the parent goes inactive.
  off.Object().SetActive(false);
  scene.Begin();
  Take();

  parent.Object().SetActive(false);
  // Children are told first, so the parent's hook still sees them consistent with itself.
  EXPECT_THAT(Take(), ElementsAre("on:OnDeactivated", "parent:OnDeactivated"));
  EXPECT_FALSE(on.Object().ActiveInHierarchy());
  // A parent's state does not overwrite the child's own flag. That flag is how the child knows to
  // come back when the parent does.
  EXPECT_TRUE(on.Object().ActiveSelf());

  parent.Object().SetActive(true);
  // Activation runs the other way round from deactivation: the parent is told first, then its
  // children.
  EXPECT_THAT(Take(), ElementsAre("parent:OnActivated", "on:OnActivated"));
  EXPECT_FALSE(off.HasAwoken());

  // Switching the child on under an inactive parent changes nothing it can see.
  parent.Object().SetActive(false);
  Take();
  off.Object().SetActive(true);
  EXPECT_THAT(Take(), IsEmpty());
  parent.Object().SetActive(true);
  // The child's own flag was set while the parent was inactive, so its first Awake was held back
  // until now, when the whole chain above it is active.
  EXPECT_THAT(Take(), ElementsAre("parent:OnActivated", "on:OnActivated", "off:Awake", "off:OnActivated"));
}

TEST_F(CoreLifecycle, ReparentingUnderAnInactiveParentDeactivates) {
  Recorder& holder = Make("holder", nullptr, false);
  Recorder& r = Make("r");
  r.recordFrameHooks = false;
  scene.Begin();
  Take();
  // The object's own flag stays on. Only its place in the hierarchy changes, and that alone
  // triggers the hook, as does moving it back to the root.
  r.Object().SetParent(&holder.Object());
  EXPECT_THAT(Take(), ElementsAre("r:OnDeactivated"));
  r.Object().SetParent(nullptr);
  EXPECT_THAT(Take(), ElementsAre("r:OnActivated"));
}

// An earlier object's Awake switching on a later one must not tell that one twice.
TEST_F(CoreLifecycle, ObjectActivatedByAnEarlierAwakeIsActivatedOnce) {
  Recorder& first = Make("first");
  Recorder& second = Make("second", nullptr, false);
  Make("third");
  // The second object wakes inside the first one's Awake, so its hooks land between first:Awake
  // and first:OnActivated. When Begin reaches it in creation order it must be passed over. Starts
  // follow activation, hence second before first.
  first.onAwake = [&] { second.Object().SetActive(true); };
  scene.Begin();
  EXPECT_THAT(Take(), ElementsAre("first:Awake", "second:Awake", "second:OnActivated", "first:OnActivated",
                                  "third:Awake", "third:OnActivated", "second:Start", "first:Start",
                                  "third:Start"));
}

TEST_F(CoreLifecycle, AwakeThatDeactivatesItsObjectGetsNeitherActivatedNorDeactivated) {
  Recorder& r = Make("r");
  Recorder& other = r.Object().Add<Recorder>(log, "other");
  // The object is inactive again before OnActivated was due, so that hook is skipped, and with it
  // the matching OnDeactivated. The second behaviour is not even woken.
  r.onAwake = [&] { r.Object().SetActive(false); };
  scene.Begin();
  Step();
  EXPECT_THAT(Take(), ElementsAre("r:Awake"));
  EXPECT_FALSE(other.HasAwoken());

  r.onAwake = nullptr;
  r.recordFrameHooks = other.recordFrameHooks = false;
  r.Object().SetActive(true);
  Step();
  // Awake is not repeated for the behaviour that already had it. The other one, passed over
  // earlier, gets its first Awake now.
  EXPECT_THAT(Take(), ElementsAre("r:OnActivated", "other:Awake", "other:OnActivated", "r:Start", "other:Start"));
}

TEST_F(CoreLifecycle, ActivatedHookThatDeactivatesStopsTheRestOfTheObject) {
  Recorder& r = Make("r");
  Recorder& other = r.Object().Add<Recorder>(log, "other");
  // Unlike the Awake case, OnActivated has already been delivered here, so OnDeactivated must
  // follow to keep the two paired. The walk over the object's behaviours then stops, and the Step
  // brings no Start.
  r.onActivated = [&] { r.Object().SetActive(false); };
  scene.Begin();
  Step();
  EXPECT_THAT(Take(), ElementsAre("r:Awake", "r:OnActivated", "r:OnDeactivated"));
  EXPECT_FALSE(other.HasAwoken());
}

TEST_F(CoreLifecycle, StartCanActivateObjectsThatStartInTheSamePass) {
  Recorder& a = Make("a");
  Recorder& b = Make("b", nullptr, false);
  // The list of waiting Starts grows while it is being worked through, and Begin carries on until
  // the new entry has run too; no Step is needed.
  a.onStart = [&] { b.Object().SetActive(true); };
  scene.Begin();
  EXPECT_THAT(Take(), ElementsAre("a:Awake", "a:OnActivated", "a:Start", "b:Awake", "b:OnActivated", "b:Start"));
}

TEST_F(CoreLifecycle, DeactivatedBeforeItsStartStartsWhenActiveAgain) {
  Recorder& trigger = Make("trigger");
  Recorder& r = Make("r", nullptr, false);
  trigger.recordFrameHooks = r.recordFrameHooks = false;
  trigger.onUpdate = [&] {
    // Acts in frame 1 only. The quick on and off wakes the object but leaves it inactive when
    // Starts are next due, so its Start has to stay owed rather than be lost or run while
    // inactive.
    if (scene.time.frameCount != 1) return;
    r.Object().SetActive(true);
    r.Object().SetActive(false);
  };
  scene.Begin();
  Step(2);
  EXPECT_FALSE(r.HasStarted());
  r.Object().SetActive(true);
  Step();
  // No Take came before this one, so the list covers the whole run and shows a single Awake over
  // both activations.
  EXPECT_THAT(Take(), ElementsAre("trigger:Awake", "trigger:OnActivated", "trigger:Start", "r:Awake",
                                  "r:OnActivated", "r:OnDeactivated", "r:OnActivated", "r:Start"));
}

TEST_F(CoreLifecycle, BehaviourAttachedToAnActiveObjectDuringPlayJoinsAtOnce) {
  Recorder& host = Make("host");
  Recorder* added = nullptr;
  host.onUpdate = [&] {
    // Without the frame check each Update would attach another Recorder.
    if (scene.time.frameCount == 1) added = &host.Object().Add<Recorder>(log, "added");
  };
  scene.Begin();
  Take();
  Step();
  EXPECT_THAT(Take(), ElementsAre("host:Update", "added:Awake", "added:OnActivated", "host:LateUpdate"));
  Step();
  EXPECT_THAT(Take(), ElementsAre("added:Start", "host:Update", "added:Update", "host:LateUpdate",
                                  "added:LateUpdate"));
  ASSERT_NE(added, nullptr);
  EXPECT_TRUE(added->HasStarted());
}

TEST_F(CoreLifecycle, BehaviourAddedDuringAwakeToItsOwnObjectIsWokenOnce) {
  Recorder& host = Make("host");
  // The object's behaviours are being walked while one is added. The new one wakes inside the
  // host's Awake, and the walk must not wake it again when it gets there.
  host.onAwake = [&] { host.Object().Add<Recorder>(log, "added"); };
  scene.Begin();
  // Starts follow the order of activation.
  EXPECT_THAT(Take(), ElementsAre("host:Awake", "added:Awake", "added:OnActivated", "host:OnActivated",
                                  "added:Start", "host:Start"));
}

TEST_F(CoreLifecycle, ObjectCreatedDuringPlayTakesPart) {
  Recorder& maker = Make("maker");
  maker.recordFrameHooks = false;
  maker.onStart = [&] {
    Recorder& made = scene.CreateObject("made").Add<Recorder>(log, "made");
    made.recordFrameHooks = false;
    scene.CreateObject("hidden", nullptr, false).Add<Recorder>(log, "hidden");
  };
  scene.Begin();
  Step();
  EXPECT_THAT(Take(), ElementsAre("maker:Awake", "maker:OnActivated", "maker:Start", "made:Awake",
                                  "made:OnActivated", "made:Start"));
  // Lookup by name also finds an inactive object, which is how this one can be switched on.
  scene.FindObject("hidden")->SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("hidden:Awake", "hidden:OnActivated"));
}

TEST_F(CoreLifecycle, InstantiateDuringPlayWakesTheWholeTemplateInCreationOrder) {
  scene.Begin();
  Step();
  // Outside a template, a behaviour added to an active object wakes at once. Instantiate holds the
  // hooks back until the factory returns, so an Awake can count on the finished tree. The child
  // created inactive stays silent even then.
  const Template factory = [this](Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& root = s.CreateObject("root", parent);
    root.Add<Recorder>(log, "root");
    // Not awoken while the template is half built.
    EXPECT_THAT(log, IsEmpty());
    s.CreateObject("left", &root).Add<Recorder>(log, "left");
    s.CreateObject("right", &root).Add<Recorder>(log, "right");
    s.CreateObject("off", &root, false).Add<Recorder>(log, "off");
    return root;
  };
  scene.Instantiate(factory, nullptr);
  EXPECT_THAT(Take(), ElementsAre("root:Awake", "root:OnActivated", "left:Awake", "left:OnActivated",
                                  "right:Awake", "right:OnActivated"));
  scene.Frame(kFrame);
  EXPECT_THAT(Take(), ElementsAre("root:Start", "left:Start", "right:Start", "root:Update", "left:Update",
                                  "right:Update", "root:LateUpdate", "left:LateUpdate", "right:LateUpdate"));
}

TEST_F(CoreLifecycle, TemplateInsideATemplateWakesWithTheWhole) {
  scene.Begin();
  const Template wheel = [this](Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& o = s.CreateObject("wheel", parent);
    o.Add<Recorder>(log, "wheel");
    return o;
  };
  const Template cart = [&](Scene& s, SceneObject* parent) -> SceneObject& {
    SceneObject& body = s.CreateObject("cart", parent);
    // The inner Instantiate finishes while the outer one is still building, so it must leave the
    // waking to the outer one.
    s.Instantiate(wheel, &body);
    EXPECT_THAT(log, IsEmpty()) << "the part woke before the whole was built";
    body.Add<Recorder>(log, "cart");
    return body;
  };
  scene.Instantiate(cart, nullptr);
  // The order follows the creation of the objects, not of the behaviours: the cart's Recorder was
  // added last but wakes first.
  EXPECT_THAT(Take(), ElementsAre("cart:Awake", "cart:OnActivated", "wheel:Awake", "wheel:OnActivated"));
}

TEST_F(CoreLifecycle, DisabledBehaviourGetsNoFrameHooks) {
  Recorder& r = Make("r");
  Recorder& other = Make("other");
  other.recordFrameHooks = false;
  scene.Begin();
  Take();
  // Clearing the flag on the behaviour is not a deactivation: it logs no OnDeactivated, and
  // setting it again logs no OnActivated. Only the frame hooks pause.
  r.enabled = false;
  Step();
  EXPECT_THAT(Take(), IsEmpty());
  r.enabled = true;
  Step();
  EXPECT_THAT(Take(), ElementsAre("r:Update", "r:LateUpdate"));
}

}  // namespace
}  // namespace updraft
