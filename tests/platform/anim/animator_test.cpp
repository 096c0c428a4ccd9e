/*
 * Plays small hand-made animation controllers on a scene object and checks the state, the pose and
 * the events that come out. A test builds the controller, hands it to Build, adds any children,
 * calls Begin and then moves time on with Frame or Run. Listeners on the objects write the events
 * they get to one shared list, which TakeEvents empties, and messages from the animator land in
 * the journal. The first advance into a default state counts as time 0, so many tests spend one
 * frame on it before they measure.
 */
#include "platform/anim/animator.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/allocation_probe.hpp"
#include "platform/core/scene_fixture.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/text_label.hpp"
#include "platform/services/log.hpp"

namespace updraft {
namespace {

// Writes "name:operation" for every animation event it sees and answers as told; `onEvent`
// lets a test act inside the event.
class Listener : public Behaviour {
 public:
  // Several listeners can share one log, so the order across objects shows; the log must outlive
  // them because it is held by reference.
  Listener(std::vector<std::string>& sharedLog, std::string listenerName, bool answer)
      : log(sharedLog), name(std::move(listenerName)), answers(answer) {}

  // The event is logged before onEvent runs, so it is on record even when the callback deactivates
  // the object or plays another state. A false answer lets the event go on to the next listener.
  bool OnAnimationEvent(std::string_view operation) override {
    log.push_back(name + ":" + std::string(operation));
    if (onEvent) onEvent(operation);
    return answers;
  }

  std::function<void(std::string_view)> onEvent;

 private:
  std::vector<std::string>& log;
  std::string name;
  bool answers;
};

// An empty target means the animator's own object; otherwise it names an object below it.
AnimTrack Track(AnimProperty property, std::vector<AnimKey> keys, std::string target = {}, bool stepped = false) {
  AnimTrack t;
  t.target = std::move(target);
  t.property = property;
  t.keys = std::move(keys);
  t.stepped = stepped;
  return t;
}

// Length is in seconds. With loop off and next empty, the state holds its last pose when it ends.
AnimState State(std::string name, float length, bool loop = false, std::string next = {}) {
  AnimState s;
  s.name = std::move(name);
  s.length = length;
  s.loop = loop;
  s.next = std::move(next);
  return s;
}

// One object "hero" with an animator over the given controller and a listener that answers
// every event; the scene begins when the test calls Begin.
class AnimatorTest : public SceneFixture {
 protected:
  AnimatorTest() { services.log = &journal; }

  // Makes hero, so it has to run before a test uses that pointer. It leaves the scene not yet
  // begun, which gives the test room to add children and sprites for the tracks to find.
  Animator& Build(std::shared_ptr<AnimController> controller) {
    data = std::move(controller);
    hero = &scene.CreateObject("hero");
    listener = &hero->Add<Listener>(events, "hero", true);
    return hero->Add<Animator>(data);
  }
  void Begin() { scene.Begin(); }
  // Game seconds in frames of at most a tenth of a second.
  void Run(float seconds) {
    // The small limit stops rounding left over from the subtractions from adding one more tiny
    // frame. Run(0.25) makes frames of 0.1, 0.1 and 0.05.
    while (seconds > 1e-6f) {
      const float dt = std::min(seconds, 0.1f);
      scene.Frame(dt);
      seconds -= dt;
    }
  }
  std::vector<std::string> TakeEvents() {
    std::vector<std::string> out;
    // Swapping empties the same vector the listeners refer to, so the next call returns just what
    // came later.
    out.swap(events);
    return out;
  }

  Log journal;
  std::shared_ptr<AnimController> data;
  SceneObject* hero = nullptr;
  Listener* listener = nullptr;
  std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(AnimatorTest, StartsInTheDefaultStateAtItsFirstAdvance) {
  auto c = std::make_shared<AnimController>();
  AnimState idle = State("idle", 1);
  idle.tracks.push_back(Track(AnimProperty::PositionX, {{0, 3}, {1, 5}}));
  c->states = {State("other", 1), idle};
  c->defaultState = "idle";
  Animator& anim = Build(c);
  Begin();
  EXPECT_EQ(anim.CurrentState(), "");
  EXPECT_NEAR(hero->LocalPosition().x, 0, 1e-4f);

  // The frame's 0.1 s is not spent: the state starts at 0 and shows its first key.
  scene.Frame(0.1f);
  EXPECT_TRUE(anim.IsInState("idle"));
  EXPECT_NEAR(anim.StateTime(), 0, 1e-4f);
  EXPECT_NEAR(hero->LocalPosition().x, 3, 1e-4f);

  scene.Frame(0.5f / 2);
  EXPECT_NEAR(anim.StateTime(), 0.25f, 1e-4f);
  EXPECT_NEAR(hero->LocalPosition().x, 3.5f, 1e-4f);
}

TEST_F(AnimatorTest, TracksDriveEveryPropertyOnTheObjectAndItsChildren) {
  auto c = std::make_shared<AnimController>();
  AnimState s = State("all", 1);
  s.tracks = {Track(AnimProperty::PositionX, {{0, 0}, {1, 4}}),
              Track(AnimProperty::PositionY, {{0, 0}, {1, -2}}),
              Track(AnimProperty::Rotation, {{0, 0}, {1, 90}}),
              Track(AnimProperty::ScaleX, {{0, 1}, {1, 3}}, "face"),
              Track(AnimProperty::ScaleY, {{0, 1}, {1, 0}}, "face"),
              Track(AnimProperty::Opacity, {{0, 1}, {1, 0}}, "face"),
              Track(AnimProperty::SpriteFrame, {{0, 0}, {0.5f, 2}, {1, 3}}, "face", true),
              Track(AnimProperty::Scale, {{0, 1}, {1, 2}}, "label"),
              Track(AnimProperty::Opacity, {{0, 0}, {1, 1}}, "label"),
              Track(AnimProperty::Active, {{0, 1}, {0.5f, 0}}, "label", true)};
  c->states = {s};
  c->defaultState = "all";
  Animator& anim = Build(c);
  // Created after the animator: the targets are looked up by name later, once the state starts, so
  // children added before Begin are found.
  SceneObject& body = scene.CreateObject("body", hero);
  SceneObject& face = scene.CreateObject("face", &body);  // a grandchild: found below the object
  Sprite& sprite = face.Add<Sprite>("ball", Vec2{1, 1});
  sprite.frames = {"a", "b", "c", "d"};
  SceneObject& label = scene.CreateObject("label", hero);
  TextLabel& text = label.Add<TextLabel>("hi", 0.4f);
  Begin();

  scene.Frame(0.1f);  // the start pose
  EXPECT_EQ(sprite.frame, 0);
  EXPECT_TRUE(label.ActiveSelf());
  Run(0.25f);
  EXPECT_NEAR(anim.StateTime(), 0.25f, 1e-4f);
  EXPECT_NEAR(hero->LocalPosition().x, 1, 1e-4f);
  EXPECT_NEAR(hero->LocalPosition().y, -0.5f, 1e-4f);
  EXPECT_NEAR(hero->LocalRotation(), 22.5f, 1e-3f);
  EXPECT_NEAR(face.LocalScale().x, 1.5f, 1e-4f);
  EXPECT_NEAR(face.LocalScale().y, 0.75f, 1e-4f);
  EXPECT_NEAR(sprite.color.a, 0.75f, 1e-4f);
  EXPECT_EQ(sprite.frame, 0);
  EXPECT_NEAR(label.LocalScale().x, 1.25f, 1e-4f);
  EXPECT_NEAR(label.LocalScale().y, 1.25f, 1e-4f);
  EXPECT_NEAR(text.color.a, 0.25f, 1e-4f);
  EXPECT_TRUE(label.ActiveSelf());

  // Now at 0.75: the frame key at 0.5 gives 2, and the active key at 0.5 gives 0, which switches
  // the label off.
  Run(0.5f);
  EXPECT_EQ(sprite.frame, 2);
  EXPECT_FALSE(label.ActiveSelf());
  EXPECT_NEAR(body.LocalPosition().x, 0, 1e-4f);  // untouched in between
  EXPECT_TRUE(journal.Lines().empty());
}

// Tracks whose keys hold one value are not worked out each frame; what they write must still be
// what the keys read at that time, and written every frame over whatever else set it.
TEST_F(AnimatorTest, TracksThatHoldOneValueWriteWhatTheirKeysRead) {
  auto c = std::make_shared<AnimController>();
  AnimState s = State("hold", 1, true);
  s.tracks = {Track(AnimProperty::PositionX, {{0, 2.5f}}),
              Track(AnimProperty::PositionY, {{0, -0.0f}, {1, -0.0f}}),  // the blend between reads +0
              Track(AnimProperty::Rotation, {{0, 30}, {0.5f, 30}, {1, 30}})};
  c->states = {s};
  c->defaultState = "hold";
  Build(c);
  Begin();
  Run(0.25f);
  const Vec3 p = hero->LocalPosition();
  EXPECT_EQ(p.x, 2.5f);
  EXPECT_EQ(p.y, 0.0f);
  // -0.0 and 0.0 compare equal, so the check above cannot tell them apart and the sign bit is
  // asked for.
  EXPECT_FALSE(std::signbit(p.y)) << "written as the track reads it at 0.25 s";
  EXPECT_EQ(hero->LocalRotation(), 30);

  // A track that wrote its value just once, at the start, would leave 7 and -5 standing here.
  hero->SetLocalPosition({7, 7, 0});
  hero->SetLocalRotation(-5);
  scene.Frame(0.1f);
  EXPECT_EQ(hero->LocalPosition().x, 2.5f);
  EXPECT_EQ(hero->LocalRotation(), 30);
}

TEST_F(AnimatorTest, PlayRestartsTheStateAndShowsItsStartAtOnce) {
  auto c = std::make_shared<AnimController>();
  AnimState grow = State("grow", 1);
  grow.tracks.push_back(Track(AnimProperty::Scale, {{0, 1}, {1, 2}}));
  c->states = {State("idle", 1), grow};
  c->defaultState = "idle";
  Animator& anim = Build(c);
  Begin();
  Run(0.2f);

  anim.Play("grow");
  EXPECT_TRUE(anim.IsInState("grow"));
  // Play has already started the state at 0, so here the full 0.5 s counts, unlike the first
  // advance into a default state.
  Run(0.5f);
  EXPECT_NEAR(hero->LocalScale().x, 1.5f, 1e-4f);

  anim.Play("grow");  // the state already playing starts over
  EXPECT_NEAR(anim.StateTime(), 0, 1e-4f);
  EXPECT_NEAR(hero->LocalScale().x, 1, 1e-4f);
  Run(0.25f);
  EXPECT_NEAR(hero->LocalScale().x, 1.25f, 1e-4f);
}

TEST_F(AnimatorTest, PlayBeforeTheFirstAdvanceReplacesTheDefaultState) {
  auto c = std::make_shared<AnimController>();
  c->states = {State("idle", 1), State("intro", 1)};
  c->defaultState = "idle";
  Animator& anim = Build(c);
  anim.Play("intro");
  Begin();
  Run(0.3f);
  EXPECT_TRUE(anim.IsInState("intro"));
  // 0.3 and not 0.2: Play has started the state before Begin, so the first of the three frames
  // counts as well.
  EXPECT_NEAR(anim.StateTime(), 0.3f, 1e-5f);
}

TEST_F(AnimatorTest, AnUnknownStateIsIgnoredQuietly) {
  auto c = std::make_shared<AnimController>();
  AnimState idle = State("idle", 1);
  idle.tracks.push_back(Track(AnimProperty::PositionX, {{0, 0}, {1, 1}}));
  c->states = {idle};
  c->defaultState = "idle";
  Animator& anim = Build(c);
  // This must not use up the start of the default state, which the next frame still makes.
  anim.Play("nowhere");  // before anything was resolved
  Begin();
  scene.Frame(0.1f);
  Run(0.5f);

  anim.Play("nowhere");
  anim.Play("");
  EXPECT_TRUE(anim.IsInState("idle"));
  EXPECT_NEAR(anim.StateTime(), 0.5f, 1e-4f);
  EXPECT_NEAR(hero->LocalPosition().x, 0.5f, 1e-4f);
  EXPECT_TRUE(journal.Lines().empty());
}

TEST_F(AnimatorTest, TimedAndEndEventsFireExactlyOnce) {
  auto c = std::make_shared<AnimController>();
  AnimState once = State("once", 1);
  // Listed out of order on purpose: they fire in time order. One past the end fires at it.
  once.events = {{1, "atEnd"}, {0.5f, "half"}, {0, "start"}, {5, "pastEnd"}};
  c->states = {once};
  c->defaultState = "once";
  Build(c);
  Begin();

  scene.Frame(0.1f);
  EXPECT_EQ(TakeEvents(), Events{"hero:start"});
  Run(0.3f);
  EXPECT_TRUE(TakeEvents().empty());
  Run(0.25f);
  EXPECT_EQ(TakeEvents(), Events{"hero:half"});
  // 0.55 + 0.5 is past the length of 1, so time stops at 1. The event listed at 5 counts as one at
  // 1 and fires with it; the state then holds, so neither comes again.
  Run(0.5f);
  EXPECT_EQ(TakeEvents(), (Events{"hero:atEnd", "hero:pastEnd"}));
  Run(2);
  EXPECT_TRUE(TakeEvents().empty());
}

// A pooled coin plays its first state in the middle of a run: looking its targets up then must
// not reach the heap (room is taken when the animator is made).
TEST_F(AnimatorTest, TheFirstPlayTakesNothingFromTheHeap) {
  auto c = std::make_shared<AnimController>();
  c->parameters = {"go"};
  AnimState spin = State("spin", 1);
  spin.tracks = {Track(AnimProperty::PositionX, {{0, 0}, {1, 2}}), Track(AnimProperty::Opacity, {{0, 1}, {1, 0}}, "face"),
                 Track(AnimProperty::SpriteFrame, {{0, 0}, {1, 3}}, "face", true)};
  // Ties keep the order they are written in.
  spin.events = {{0.3f, "second"}, {0.2f, "first"}, {0.3f, "third"}, {0.9f, "last"}};
  AnimState rest = State("rest", 0.5f, true);
  rest.events = {{0.25f, "tick"}};
  c->states = {rest, spin};
  // The parameter is never set, so this transition is not taken and spin stays the state under
  // test.
  c->transitions = {{.from = "", .to = "rest", .parameter = "go"}};
  Animator& anim = Build(c);
  SceneObject& face = scene.CreateObject("face", hero);
  face.Add<Sprite>("coin", Vec2{1, 1}).frames = {"a", "b", "c", "d"};
  Begin();

  {
    AllocationProbe probe;
    anim.Play("spin");
    // The earliest event is at 0.2, so none fires in this 0.1 s; otherwise the listener's growing
    // log would be counted too.
    anim.Advance(0.1f);
    EXPECT_EQ(probe.Count(), 0u);
  }
  EXPECT_TRUE(journal.Lines().empty());
  anim.Advance(0.5f);
  EXPECT_EQ(TakeEvents(), (Events{"hero:first", "hero:second", "hero:third"}));
}

TEST_F(AnimatorTest, ReplayingFiresTheStartEventOnTheNextAdvance) {
  auto c = std::make_shared<AnimController>();
  AnimState s = State("pop", 0.5f);
  s.events = {{0, "start"}};
  c->states = {s};
  c->defaultState = "pop";
  Animator& anim = Build(c);
  Begin();
  Run(0.2f);
  TakeEvents();

  anim.Play("pop");
  EXPECT_TRUE(TakeEvents().empty());  // not inside Play
  scene.Frame(0.1f);
  EXPECT_EQ(TakeEvents(), Events{"hero:start"});
}

TEST_F(AnimatorTest, ALoopingStateFiresItsEventsEveryLoop) {
  auto c = std::make_shared<AnimController>();
  AnimState spin = State("spin", 0.5f, true);
  spin.events = {{0, "top"}, {0.25f, "mid"}};
  spin.tracks.push_back(Track(AnimProperty::Rotation, {{0, 0}, {0.5f, 360}}));
  c->states = {spin};
  c->defaultState = "spin";
  Animator& anim = Build(c);
  Begin();

  scene.Frame(0.1f);  // the first loop starts at 0
  Run(1.2f);          // 0.2 into the third loop
  // The loops begin at 0, 0.5 and 1, so 1.2 s of play passes three tops and the mids at 0.25 and
  // 0.75. The pose is 0.2 / 0.5 * 360 = 144 degrees.
  EXPECT_EQ(TakeEvents(), (Events{"hero:top", "hero:mid", "hero:top", "hero:mid", "hero:top"}));
  EXPECT_NEAR(anim.StateTime(), 0.2f, 1e-4f);
  EXPECT_NEAR(hero->LocalRotation(), 144, 1e-2f);

  scene.Frame(0.25f);  // one frame over a loop boundary
  EXPECT_EQ(TakeEvents(), (Events{"hero:mid"}));
  // From 0.45 to 0.70, which is 0.2 into the next loop: the top at 0.5 is passed and the next mid
  // is not yet reached.
  scene.Frame(0.25f);
  EXPECT_EQ(TakeEvents(), (Events{"hero:top"}));
}

TEST_F(AnimatorTest, AFinishedStateGoesOnToNextOrHoldsItsLastPose) {
  auto c = std::make_shared<AnimController>();
  AnimState intro = State("intro", 0.25f, false, "settle");
  intro.tracks.push_back(Track(AnimProperty::PositionY, {{0, -4}, {0.25f, 0}}));
  AnimState settle = State("settle", 0.4f);
  settle.events = {{0, "settling"}, {0.4f, "settled"}};
  settle.tracks.push_back(Track(AnimProperty::PositionY, {{0, 1}, {0.4f, 2}}));
  c->states = {intro, settle};
  c->defaultState = "intro";
  Animator& anim = Build(c);
  Begin();
  scene.Frame(0.1f);
  EXPECT_NEAR(hero->LocalPosition().y, -4, 1e-4f);

  // The third frame passes 0.25; the 0.05 s left over is dropped, so settle stands at 0 and its
  // event at 0 waits for the next advance.
  Run(0.3f);  // past the end of the intro: the next state's start pose at once
  EXPECT_TRUE(anim.IsInState("settle"));
  EXPECT_NEAR(anim.StateTime(), 0, 1e-4f);
  EXPECT_NEAR(hero->LocalPosition().y, 1, 1e-4f);
  EXPECT_TRUE(TakeEvents().empty());

  Run(1);
  EXPECT_EQ(TakeEvents(), (Events{"hero:settling", "hero:settled"}));
  EXPECT_TRUE(anim.IsInState("settle"));
  EXPECT_NEAR(anim.StateTime(), 0.4f, 1e-4f);
  EXPECT_NEAR(hero->LocalPosition().y, 2, 1e-4f);
}

// Puts an animator in idle with transitions both ways to climb, then one from any state, written
// as an empty from, to die. List order matters: the climb transition comes before the one to die.
class TransitionTest : public AnimatorTest {
 protected:
  void SetUp() override {
    auto c = std::make_shared<AnimController>();
    c->parameters = {"up", "dead"};
    c->states = {State("idle", 1, true), State("climb", 1, true), State("die", 1)};
    c->transitions = {{.from = "idle", .to = "climb", .parameter = "up", .value = true},
                      {.from = "climb", .to = "idle", .parameter = "up", .value = false},
                      {.from = "", .to = "die", .parameter = "dead", .value = true}};
    c->defaultState = "idle";
    anim = &Build(c);
    Begin();
    scene.Frame(0.1f);
  }
  Animator* anim = nullptr;
};

TEST_F(TransitionTest, BoolParametersMoveBetweenStates) {
  anim->SetBool("up", true);
  EXPECT_TRUE(anim->GetBool("up"));
  EXPECT_TRUE(anim->IsInState("idle"));  // taken at the next advance
  // The whole frame goes to the change of state, so climb stands at 0 and not at 0.1.
  scene.Frame(0.1f);
  EXPECT_TRUE(anim->IsInState("climb"));
  EXPECT_NEAR(anim->StateTime(), 0, 1e-4f);

  anim->SetBool("up", false);
  scene.Frame(0.1f);
  EXPECT_TRUE(anim->IsInState("idle"));
}

TEST_F(TransitionTest, AnyStateTransitionDoesNotRestartTheStateItLeadsTo) {
  anim->SetBool("up", true);
  anim->SetBool("dead", true);
  scene.Frame(0.1f);  // the first match in list order wins
  EXPECT_TRUE(anim->IsInState("climb"));
  // From climb, the way back needs up to be false, so the any-state transition is the next to
  // match.
  scene.Frame(0.1f);
  EXPECT_TRUE(anim->IsInState("die"));
  // dead is still true, so the transition into die matches in each of these frames. Were it taken
  // again, the time would go back to 0 and never reach 0.5.
  Run(0.5f);
  EXPECT_TRUE(anim->IsInState("die"));
  EXPECT_NEAR(anim->StateTime(), 0.5f, 1e-4f);
}

TEST_F(TransitionTest, UnknownParametersAreIgnoredAndReadFalse) {
  anim->SetBool("flying", true);
  EXPECT_FALSE(anim->GetBool("flying"));
  EXPECT_FALSE(anim->GetBool("dead"));
  scene.Frame(0.1f);
  EXPECT_TRUE(anim->IsInState("idle"));
}

TEST_F(AnimatorTest, EventsGoToTheObjectThenItsParentsUntilOneAnswers) {
  auto c = std::make_shared<AnimController>();
  AnimState s = State("s", 1);
  s.events = {{0, "ping"}};
  c->states = {s};
  c->defaultState = "s";
  SceneObject& root = scene.CreateObject("root");
  root.Add<Listener>(events, "root", true);
  SceneObject& parent = scene.CreateObject("parent", &root);
  parent.Add<Listener>(events, "parentQuiet", false);
  parent.Add<Listener>(events, "parentDisabled", true).enabled = false;
  parent.Add<Listener>(events, "parent", true);
  parent.Add<Listener>(events, "parentLate", true);
  SceneObject& child = scene.CreateObject("child", &parent);
  child.Add<Listener>(events, "child", false);
  child.Add<Animator>(c);
  Begin();

  // The child's listener says no, so the event climbs to the parent. There the quiet one passes it
  // on, the disabled one is left out, and the third answers, so parentLate and root hear nothing.
  scene.Frame(0.1f);
  EXPECT_EQ(TakeEvents(), (Events{"child:ping", "parentQuiet:ping", "parent:ping"}));
}

TEST_F(AnimatorTest, AnEventThatDeactivatesTheObjectStopsItThere) {
  auto c = std::make_shared<AnimController>();
  AnimState collect = State("collect", 0.5f, false, "gone");
  // Both events fall on the end of the state, so the first can interrupt while the second and the
  // move to gone are still to come.
  collect.events = {{0.5f, "collected"}, {0.5f, "after"}};
  collect.tracks.push_back(Track(AnimProperty::Opacity, {{0, 1}, {0.5f, 0}}));
  c->states = {collect, State("gone", 1)};
  c->defaultState = "collect";
  Animator& anim = Build(c);
  Sprite& sprite = hero->Add<Sprite>("coin", Vec2{1, 1});
  listener->onEvent = [this](std::string_view op) {
    if (op == "collected") hero->SetActive(false);
  };
  Begin();

  Run(0.7f);
  EXPECT_EQ(TakeEvents(), Events{"hero:collected"});
  EXPECT_FALSE(hero->ActiveSelf());
  EXPECT_TRUE(anim.IsInState("collect"));  // stopped where it was
  // The end pose is written in the same advance that fires the event, so the sprite is left fully
  // clear.
  EXPECT_NEAR(sprite.color.a, 0, 1e-4f);
  Run(1);
  EXPECT_TRUE(TakeEvents().empty());

  hero->SetActive(true);  // back from the pool: it carries on where it stood
  // The second event was kept, not dropped. It fires once, and then the state goes on to gone.
  scene.Frame(0.1f);
  EXPECT_EQ(TakeEvents(), Events{"hero:after"});
  EXPECT_TRUE(anim.IsInState("gone"));
}

TEST_F(AnimatorTest, AnEventThatPlaysAnotherStateStopsTheOldOne) {
  auto c = std::make_shared<AnimController>();
  AnimState hit = State("hit", 1);
  hit.events = {{0.2f, "bounce"}, {0.2f, "never"}, {0.9f, "neverEither"}};
  AnimState bounce = State("bounce", 1);
  bounce.events = {{0, "bouncing"}};
  bounce.tracks.push_back(Track(AnimProperty::ScaleY, {{0, 0.5f}, {1, 1}}));
  c->states = {hit, bounce};
  c->defaultState = "hit";
  Animator& anim = Build(c);
  listener->onEvent = [&anim](std::string_view op) {
    if (op == "bounce") anim.Play("bounce");
  };
  Begin();

  scene.Frame(0.1f);
  scene.Frame(0.25f);  // over both events at 0.2: the first plays another state
  EXPECT_EQ(TakeEvents(), Events{"hero:bounce"});
  EXPECT_TRUE(anim.IsInState("bounce"));
  // The old state's other events are dropped, unlike after a deactivation, and the 0.05 s beyond
  // the event is not handed to the new state.
  EXPECT_NEAR(anim.StateTime(), 0, 1e-4f);
  EXPECT_NEAR(hero->LocalScale().y, 0.5f, 1e-4f);
  Run(1);
  EXPECT_EQ(TakeEvents(), Events{"hero:bouncing"});
}

TEST_F(AnimatorTest, APoseThatDeactivatesItsObjectLetsItsHooksPlayOver) {
  auto c = std::make_shared<AnimController>();
  AnimState vanish = State("vanish", 1);
  // The active track is listed ahead of the position track, so the object can go inactive with
  // part of the pose still unwritten.
  vanish.tracks = {Track(AnimProperty::Active, {{0, 1}, {0.2f, 0}}, "", true),
                   Track(AnimProperty::PositionX, {{0, 0}, {1, 10}})};
  vanish.events = {{0.2f, "never"}};
  AnimState rest = State("rest", 1);
  rest.tracks.push_back(Track(AnimProperty::PositionX, {{0, -1}}));
  c->states = {vanish, rest};
  c->defaultState = "vanish";
  Animator& anim = Build(c);
  Recorder& hooks = hero->Add<Recorder>(log, "hooks");
  hooks.recordFrameHooks = false;
  // Runs inside the writing of the vanish pose: Play writes x = -1 while that pose is half done.
  // Had the old pose gone on, x would read 2 at 0.2 s.
  hooks.onDeactivated = [&anim] { anim.Play("rest"); };
  Begin();

  Run(0.4f);
  EXPECT_FALSE(hero->ActiveSelf());
  EXPECT_TRUE(anim.IsInState("rest"));
  EXPECT_NEAR(hero->LocalPosition().x, -1, 1e-4f);  // the old pose was not written over it
  EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(AnimatorTest, ADisabledAnimatorStandsStillAndThenContinues) {
  auto c = std::make_shared<AnimController>();
  AnimState slide = State("slide", 1);
  slide.tracks.push_back(Track(AnimProperty::PositionX, {{0, 0}, {1, 10}}));
  slide.events = {{0.5f, "half"}};
  c->states = {slide};
  c->defaultState = "slide";
  Animator& anim = Build(c);
  Begin();
  scene.Frame(0.1f);
  Run(0.3f);

  anim.enabled = false;
  // This would carry the state past its event at 0.5 if time were kept while disabled.
  Run(1);
  EXPECT_NEAR(anim.StateTime(), 0.3f, 1e-4f);
  EXPECT_NEAR(hero->LocalPosition().x, 3, 1e-4f);
  EXPECT_TRUE(TakeEvents().empty());

  anim.enabled = true;
  // Goes on from 0.3 to 0.6, where x = 6, passing the event at 0.5 once.
  Run(0.3f);
  EXPECT_NEAR(anim.StateTime(), 0.6f, 1e-5f);
  EXPECT_NEAR(hero->LocalPosition().x, 6, 1e-4f);
  EXPECT_EQ(TakeEvents(), Events{"hero:half"});
}

TEST_F(AnimatorTest, AnimatorsSharingAControllerPlayOnTheirOwn) {
  auto c = std::make_shared<AnimController>();
  AnimState spin = State("spin", 1, true);
  spin.tracks.push_back(Track(AnimProperty::Rotation, {{0, 0}, {1, 360}}));
  c->states = {State("idle", 1), spin};
  c->defaultState = "idle";
  Animator& first = Build(c);
  SceneObject& other = scene.CreateObject("other");
  // Takes the same controller object, so the playing state and its time must be kept by the
  // animator and not in the shared data.
  Animator& second = other.Add<Animator>(c);
  Begin();
  scene.Frame(0.1f);

  first.Play("spin");
  Run(0.25f);
  EXPECT_TRUE(first.IsInState("spin"));
  EXPECT_TRUE(second.IsInState("idle"));
  EXPECT_NEAR(hero->LocalRotation(), 90, 1e-2f);
  EXPECT_NEAR(other.LocalRotation(), 0, 1e-4f);
}

TEST_F(AnimatorTest, BadTargetsLogOnceAndTheOtherTracksStillPlay) {
  auto c = std::make_shared<AnimController>();
  c->name = "coin";
  AnimState s = State("shine", 1, true);
  s.tracks = {Track(AnimProperty::PositionX, {{0, 0}, {1, 1}}, "glint"),   // no such child
              Track(AnimProperty::Opacity, {{0, 0}, {1, 1}}),              // no sprite or label
              Track(AnimProperty::PositionY, {{0, 0}, {1, 1}})};
  c->states = {s};
  c->defaultState = "shine";
  Build(c);
  Begin();
  // The first frame starts the state and 1.4 s follow, which is 0.4 into the second loop.
  Run(1.5f);

  // Two bad tracks give two lines although the state has looped, so a problem is not logged again
  // per frame.
  ASSERT_EQ(journal.Lines().size(), 2u);
  EXPECT_TRUE(journal.Contains("animator 'coin' on 'hero'"));
  EXPECT_TRUE(journal.Contains("'glint': no such child; the track is skipped"));
  EXPECT_TRUE(journal.Contains("opacity needs a sprite or a text label"));
  EXPECT_NEAR(hero->LocalPosition().y, 0.4f, 1e-4f);
}

TEST_F(AnimatorTest, UnknownNamesInTheControllerLogAndAreSkipped) {
  auto c = std::make_shared<AnimController>();
  c->parameters = {"go"};
  c->states = {State("a", 0.2f, false, "missing")};
  // go is set to true below, so this transition would be taken at once if its missing target did
  // not rule it out.
  c->transitions = {{.from = "a", .to = "nowhere", .parameter = "go"},
                    {.from = "a", .to = "a", .parameter = "unknown"}};
  c->defaultState = "a";
  Animator& anim = Build(c);
  anim.SetBool("go", true);
  Begin();
  Run(0.5f);

  // One line for the missing next state, one for the missing transition target and one for the
  // unknown parameter.
  EXPECT_EQ(journal.Lines().size(), 3u);
  EXPECT_TRUE(journal.Contains("goes on to 'missing', which does not exist; it holds its end"));
  EXPECT_TRUE(anim.IsInState("a"));
  EXPECT_NEAR(anim.StateTime(), 0.2f, 1e-4f);
}

TEST_F(AnimatorTest, AnUnknownDefaultStateWaitsForPlay) {
  auto c = std::make_shared<AnimController>();
  c->states = {State("a", 1)};
  c->defaultState = "b";
  Animator& anim = Build(c);
  Begin();
  Run(0.3f);
  // No state is put in place of the missing default, even though one exists.
  EXPECT_EQ(anim.CurrentState(), "");
  EXPECT_TRUE(journal.Contains("default state 'b' does not exist; it waits for Play"));

  anim.Play("a");
  Run(0.3f);
  EXPECT_TRUE(anim.IsInState("a"));
}

}  // namespace
}  // namespace updraft
