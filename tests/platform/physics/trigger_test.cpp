/*
 * Pins down when trigger hooks fire: a pair is reported as its overlap begins and again as it
 * ends, with silence between. Tests place unit boxes with logging probes, step the world and
 * compare the log with an exact list, in which the earlier-made side of a pair hears first. Take()
 * empties the log, so a bare call drops the opening enters before the change under test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "physics_fixture.hpp"

namespace updraft {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PhysicsTriggers : public PhysicsFixture {};

TEST_F(PhysicsTriggers, EnterOnceWhileOverlappingAndLeaveOnceAfter) {
  Make("a", {0, 0, 0});
  TriggerProbe& b = Make("b", {0.5f, 0, 0});
  Step();
  EXPECT_THAT(Take(), ElementsAre("a:Enter:b", "b:Enter:a"));
  EXPECT_EQ(scene.Physics().OverlapCount(), 1u);
  Step(5);
  EXPECT_THAT(Take(), IsEmpty());

  b.Object().SetPosition({3, 0, 0});
  Step();
  EXPECT_THAT(Take(), ElementsAre("a:Leave:b", "b:Leave:a"));
  EXPECT_EQ(scene.Physics().OverlapCount(), 0u);
  Step(5);
  EXPECT_THAT(Take(), IsEmpty());
}

// A pickup reacts to the player only; the filter is the caller's, on the other's tag.
class TagCounter : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override {
    if (other.Tag() == "Player") ++entered;
  }
  int entered = 0;
};

TEST_F(PhysicsTriggers, TagsLetTheHookFilterWhatTouchedIt) {
  SceneObject& coin = scene.CreateObject("coin");
  coin.Add<Collider>();
  TagCounter& counter = coin.Add<TagCounter>();
  TriggerProbe& player = Make("player", {0.3f, 0, 0});
  player.Object().tag = "Player";
  TriggerProbe& rock = Make("rock", {-0.3f, 0, 0});
  rock.Object().tag = "Rock";
  // Player and rock each overlap the coin, so a count of 1 shows that the tag check dropped the
  // rock.
  Step();
  EXPECT_EQ(counter.entered, 1);
  EXPECT_EQ(coin.Get<Collider>()->Tag(), "");
  EXPECT_EQ(player.Object().Get<Collider>()->Tag(), "Player");
}

TEST_F(PhysicsTriggers, DeactivatingAnObjectMidOverlapTellsOnlyTheOtherSide) {
  Make("a", {0, 0, 0});
  TriggerProbe& b = Make("b", {0.5f, 0, 0});
  Step();
  Take();

  b.Object().SetActive(false);
  Step();
  EXPECT_THAT(Take(), ElementsAre("a:Leave:b"));
  Step(3);
  EXPECT_THAT(Take(), IsEmpty());

  // The old pair has ended, so coming back counts as a new overlap and both sides hear an enter.
  b.Object().SetActive(true);
  Step();
  EXPECT_THAT(Take(), ElementsAre("a:Enter:b", "b:Enter:a"));
}

TEST_F(PhysicsTriggers, DeactivatingAParentEndsTheChildsOverlaps) {
  SceneObject& holder = scene.CreateObject("holder");
  Make("a", {0, 0, 0});
  TriggerProbe& child = Make("child", {0.5f, 0, 0});
  child.Object().SetParent(&holder);
  Step();
  Take();
  // The child's own active flag is untouched; an inactive ancestor is enough to end its overlap
  // and keep it from hearing the leave.
  holder.SetActive(false);
  Step();
  EXPECT_THAT(Take(), ElementsAre("a:Leave:child"));
}

TEST_F(PhysicsTriggers, DisablingAColliderEndsItsOverlapsForBothLiveSides) {
  TriggerProbe& a = Make("a", {0, 0, 0});
  Make("b", {0.5f, 0, 0});
  Step();
  Take();
  // Only the collider goes off. The object and its probe stay live, so unlike a deactivated
  // object, a still hears its leave.
  a.Object().Get<Collider>()->enabled = false;
  Step();
  EXPECT_THAT(Take(), ElementsAre("a:Leave:b", "b:Leave:a"));
  a.Object().Get<Collider>()->enabled = true;
  Step();
  EXPECT_THAT(Take(), ElementsAre("a:Enter:b", "b:Enter:a"));
}

TEST_F(PhysicsTriggers, DisablingTheColliderInsideTheEnterHookTakesEffectNextStep) {
  TriggerProbe& a = Make("a", {0, 0, 0});
  Make("b", {0.5f, 0, 0});
  a.onEnter = [&](Collider&) { a.Object().Get<Collider>()->enabled = false; };
  Step();
  EXPECT_THAT(Take(), ElementsAre("a:Enter:b", "b:Enter:a"));  // b still hears of it
  Step();
  EXPECT_THAT(Take(), ElementsAre("a:Leave:b", "b:Leave:a"));
  Step(3);
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(PhysicsTriggers, AnObjectSwitchedOffInsideAHookHearsNothingMore) {
  TriggerProbe& a = Make("a", {0, 0, 0});
  TriggerProbe& b = Make("b", {0.5f, 0, 0});
  // Overlaps a (0.6 apart) but not b (1.1 apart), so a has a second pair to report after b is
  // switched off.
  Make("c", {-0.6f, 0, 0});
  // The first report goes to a about b; a switches b off before b hears anything.
  a.onEnter = [&](Collider& other) {
    if (&other.Object() == &b.Object()) b.Object().SetActive(false);
  };
  Step();
  EXPECT_THAT(Take(), ElementsAre("a:Enter:b", "a:Enter:c", "c:Enter:a"));
  Step();
  // The a-b pair was recorded although b never heard its enter, so a still gets the matching
  // leave. The a-c overlap goes on in silence.
  EXPECT_THAT(Take(), ElementsAre("a:Leave:b"));
}

TEST_F(PhysicsTriggers, CollidersMadeInsideAHookJoinAtTheNextStep) {
  TriggerProbe& a = Make("a", {0, 0, 0});
  Make("b", {0.5f, 0, 0});
  int made = 0;
  // Enough new colliders that the world's lists must grow while it is reporting.
  a.onEnter = [&](Collider&) {
    // The hook runs again when "late" enters a; without this guard that call would build a second
    // batch.
    if (made++ > 0) return;
    for (int i = 0; i < 2000; ++i) {
      SceneObject& o = scene.CreateObject("made");
      // Spaced 3 apart from x 100, these unit boxes touch neither each other nor a and b, so they
      // add no lines to the log.
      o.SetPosition({100.0f + static_cast<float>(i) * 3, 0, 0});
      o.Add<Collider>();
    }
    Make("late", {0, 0.5f, 0});
  };
  Step();
  EXPECT_THAT(Take(), ElementsAre("a:Enter:b", "b:Enter:a"));
  Step();
  EXPECT_THAT(Take(), ElementsAre("a:Enter:late", "late:Enter:a", "b:Enter:late", "late:Enter:b"));
}

TEST_F(PhysicsTriggers, CollidersOnOneObjectNeverPair) {
  TriggerProbe& a = Make("a", {0, 0, 0});
  // The circle covers the whole box, so the two would pair at once if colliders of one object were
  // compared.
  a.Object().Add<Collider>(ColliderShape::Circle, Vec2{}, 2.0f);
  Step();
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_EQ(scene.Physics().OverlapCount(), 0u);
}

TEST_F(PhysicsTriggers, EveryLiveBehaviourOnTheObjectHearsAndOnlyThose) {
  TriggerProbe& a = Make("a", {0, 0, 0});
  a.Object().Add<TriggerProbe>(log, "a2");
  a.Object().Add<TriggerProbe>(log, "off").enabled = false;
  Make("b", {0.5f, 0, 0});
  Step();
  EXPECT_THAT(Take(), ElementsAre("a:Enter:b", "a2:Enter:b", "b:Enter:a"));
}

TEST_F(PhysicsTriggers, LeavesAreReportedBeforeEnters) {
  Make("a", {0, 0, 0});
  // At 0.8 it overlaps a but is 1.6 from c; moved to 1.6 it is clear of a and 0.8 from c. One step
  // thus holds both a leave and an enter.
  TriggerProbe& mover = Make("mover", {0.8f, 0, 0});
  Make("c", {2.4f, 0, 0});
  Step();
  Take();
  mover.Object().SetPosition({1.6f, 0, 0});
  Step();
  EXPECT_THAT(Take(), ElementsAre("a:Leave:mover", "mover:Leave:a", "mover:Enter:c", "c:Enter:mover"));
}

TEST_F(PhysicsTriggers, SceneFramesStepPhysicsAfterThePhysicsHooks) {
  TriggerProbe& a = Make("a", {0, 0, 0});
  Make("b", {3, 0, 0});
  Body& body = a.Object().Add<Body>();
  body.gravityScale = 0;
  // At a step of 0.02 this moves a by 2.5, leaving it 0.5 from b. The two frames add up to about
  // 0.033, enough for one step but not two; a second would carry a past b to x 5.
  body.velocity = {125, 0};  // reaches b within the first fixed step
  scene.Begin();
  scene.Frame(1.0f / 60);
  scene.Frame(1.0f / 60);
  EXPECT_THAT(Take(), ElementsAre("a:Enter:b", "b:Enter:a"));
}

}  // namespace
}  // namespace updraft
