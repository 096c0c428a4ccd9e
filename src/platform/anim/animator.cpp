#include "platform/anim/animator.hpp"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/anim/animation_system.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/text_label.hpp"
#include "platform/services/log.hpp"

namespace updraft {
namespace {

constexpr int kNone = -1;
// A long hitch on a short loop fires its events for this many loops at most, not hundreds.
constexpr int kMaxLoopsPerAdvance = 8;

int IndexOf(const std::vector<std::string>& names, std::string_view name) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return kNone;
}

int StateIndex(const AnimController& controller, std::string_view name) {
  for (std::size_t i = 0; i < controller.states.size(); ++i)
    if (controller.states[i].name == name) return static_cast<int>(i);
  return kNone;
}

bool Loops(const AnimState& state) { return state.loop && state.length > 0; }

// Events past the end of a state fire at its end, events before its start at its start.
float EventTime(const AnimState& state, const AnimEvent& event) {
  return std::clamp(event.time, 0.0f, std::max(state.length, 0.0f));
}

}  // namespace

struct Animator::Impl {
  // What one track writes to, found once so a frame does no name look-ups.
  struct Target {
    SceneObject* object = nullptr;  // null: the track is skipped
    Sprite* sprite = nullptr;
    TextLabel* label = nullptr;
  };
  // A track that writes something, with where its keys were last read.
  struct Pose {
    const AnimTrack* track = nullptr;
    AnimProperty property = AnimProperty::Opacity;
    bool constant = false;  // every time reads `value`: nothing to work out
    float value = 0;
    Target target;
    std::size_t span = 0;
  };
  // What a frame needs of a state, worked out once.
  struct StateLinks {
    std::size_t firstPose = 0;   // into `poses`
    std::size_t poseEnd = 0;
    std::size_t firstEvent = 0;  // into `eventOrder`
    std::size_t eventCount = 0;
    float length = 1;
    bool loops = false;
    int next = kNone;
  };
  struct Link {
    int from = kNone;  // kNone: any state
    int to = kNone;
    int parameter = kNone;
    bool value = true;
  };

  // Room for everything the look-ups will keep is taken now, while the object is being built:
  // the look-ups themselves run when the first state plays, often in the middle of a run.
  Impl(Animator& animator, const AnimController& data)
      : owner(animator), controller(data), parameters(data.parameters.size(), 0) {
    std::size_t trackCount = 0;
    std::size_t eventCount = 0;
    for (const AnimState& st : data.states) {
      trackCount += st.tracks.size();
      eventCount += st.events.size();
    }
    poses.reserve(trackCount);
    eventOrder.reserve(eventCount);
    states.reserve(data.states.size());
    links.reserve(data.transitions.size());
  }

  Animator& owner;
  const AnimController& controller;
  std::vector<char> parameters;
  bool attached = false;
  std::uint32_t order = 0;  // in the animation system

  bool resolved = false;
  std::vector<Pose> poses;                // every state's tracks that write, state after state
  std::vector<std::size_t> eventOrder;    // every state's events, each state's in time order
  std::vector<StateLinks> states;
  std::vector<Link> links;
  int defaultState = kNone;

  int state = kNone;
  float time = 0;             // may pass a loop's length only while its events are pending
  std::size_t nextEvent = 0;  // the current state's first event not yet fired, in time order
  std::uint32_t epoch = 0;    // counts state entries: a change means someone played over us
  bool needsStart = true;     // the first advance enters the default state

  const AnimState& Current() const { return controller.states[static_cast<std::size_t>(state)]; }
  bool Live() const { return owner.enabled && owner.Object().ActiveInHierarchy(); }

  float PoseTime() const {
    const StateLinks& info = Links();
    if (!info.loops || (time >= 0 && time < info.length)) return time;  // fmod would give it back as it is
    return std::fmod(time, info.length);
  }

  void Warn(const std::string& what) const {
    Log* log = owner.GetScene().services.log;
    if (!log) return;
    log->Warning("animator '" + controller.name + "' on '" + owner.Object().Name() + "': " + what);
  }

  // --- looking up names once ------------------------------------------------------------------

  void Resolve() {
    if (resolved) return;
    resolved = true;
    for (const AnimState& s : controller.states) ResolveState(s);
    for (const AnimTransition& t : controller.transitions) ResolveTransition(t);
    if (controller.defaultState.empty()) return;
    defaultState = StateIndex(controller, controller.defaultState);
    if (defaultState == kNone)
      Warn("default state '" + controller.defaultState + "' does not exist; it waits for Play");
  }

  void ResolveState(const AnimState& s) {
    StateLinks links;
    links.firstPose = poses.size();
    links.firstEvent = eventOrder.size();
    links.eventCount = s.events.size();
    links.length = s.length;
    links.loops = Loops(s);
    for (const AnimTrack& track : s.tracks) {
      const Target target = ResolveTarget(s, track);
      if (target.object) poses.push_back(MakePose(track, target));
    }
    links.poseEnd = poses.size();
    // In time order, ties as written: an insertion sort, which needs no buffer from the heap.
    for (std::size_t i = 0; i < s.events.size(); ++i) {
      std::size_t at = eventOrder.size();
      eventOrder.push_back(i);
      for (; at > links.firstEvent && s.events[eventOrder[at - 1]].time > s.events[i].time; --at)
        eventOrder[at] = eventOrder[at - 1];
      eventOrder[at] = i;
    }
    if (!s.next.empty()) {
      links.next = StateIndex(controller, s.next);
      if (links.next == kNone)
        Warn("state '" + s.name + "' goes on to '" + s.next + "', which does not exist; it holds its end");
    }
    states.push_back(links);
  }

  static Pose MakePose(const AnimTrack& track, const Target& target) {
    Pose pose;
    pose.track = &track;
    pose.property = track.property;
    pose.constant = ReadsOneValue(track);
    pose.value = track.keys.front().value;
    pose.target = target;
    return pose;
  }

  // Keys that all hold one finite value, bit for bit, read that value at every time. Not -0:
  // between two such keys the blend gives +0.
  static bool ReadsOneValue(const AnimTrack& track) {
    const float first = track.keys.front().value;
    if (!std::isfinite(first) || (first == 0 && std::signbit(first))) return false;
    return std::all_of(track.keys.begin(), track.keys.end(), [first](const AnimKey& key) {
      return std::bit_cast<std::uint32_t>(key.value) == std::bit_cast<std::uint32_t>(first);
    });
  }

  // Only bad data pays for the words.
  void WarnTrack(const AnimState& s, const AnimTrack& track, const char* what) const {
    Warn("state '" + s.name + "' track on '" + track.target + "'" + what);
  }

  Target ResolveTarget(const AnimState& s, const AnimTrack& track) const {
    Target target;
    if (track.keys.empty()) {
      WarnTrack(s, track, " has no keys; it is skipped");
      return target;
    }
    SceneObject* object = track.target.empty() ? &owner.Object() : owner.Object().FindChild(track.target);
    if (!object) {
      WarnTrack(s, track, ": no such child; the track is skipped");
      return target;
    }
    target.sprite = object->Get<Sprite>();
    target.label = object->Get<TextLabel>();
    if (track.property == AnimProperty::Opacity && !target.sprite && !target.label) {
      WarnTrack(s, track, ": opacity needs a sprite or a text label; the track is skipped");
      return target;
    }
    if (track.property == AnimProperty::SpriteFrame && !target.sprite) {
      WarnTrack(s, track, ": sprite frame needs a sprite; the track is skipped");
      return target;
    }
    target.object = object;
    return target;
  }

  void ResolveTransition(const AnimTransition& t) {
    Link link;
    link.from = t.from.empty() ? kNone : StateIndex(controller, t.from);
    link.to = StateIndex(controller, t.to);
    link.parameter = IndexOf(controller.parameters, t.parameter);
    link.value = t.value;
    const bool fromMissing = !t.from.empty() && link.from == kNone;
    if (fromMissing || link.to == kNone || link.parameter == kNone) {
      Warn("transition '" + t.from + "' -> '" + t.to + "' on '" + t.parameter +
           "' names an unknown state or parameter; it is skipped");
      return;
    }
    links.push_back(link);
  }

  // --- playing ----------------------------------------------------------------------------------

  void Enter(int index) {
    ++epoch;
    state = index;
    time = 0;
    nextEvent = 0;
    ApplyPose(0);
  }

  const StateLinks& Links() const { return states[static_cast<std::size_t>(state)]; }

  void ApplyPose(float at) {
    const std::uint32_t entered = epoch;
    const StateLinks& info = Links();
    Pose* const end = poses.data() + info.poseEnd;
    for (Pose* pose = poses.data() + info.firstPose; pose != end; ++pose) {
      Write(pose->property, pose->target, pose->constant ? pose->value : pose->track->Sample(at, pose->span));
      if (epoch != entered) return;  // a hook run by SetActive played another state
    }
  }

  static void Write(AnimProperty property, const Target& target, float value) {
    SceneObject& o = *target.object;
    switch (property) {
      case AnimProperty::PositionX: {
        Vec3 p = o.LocalPosition();
        p.x = value;
        o.SetLocalPosition(p);
        return;
      }
      case AnimProperty::PositionY: {
        Vec3 p = o.LocalPosition();
        p.y = value;
        o.SetLocalPosition(p);
        return;
      }
      case AnimProperty::ScaleX: {
        Vec3 s = o.LocalScale();
        s.x = value;
        o.SetLocalScale(s);
        return;
      }
      case AnimProperty::ScaleY: {
        Vec3 s = o.LocalScale();
        s.y = value;
        o.SetLocalScale(s);
        return;
      }
      case AnimProperty::Scale: {
        Vec3 s = o.LocalScale();
        s.x = value;
        s.y = value;
        o.SetLocalScale(s);
        return;
      }
      case AnimProperty::Rotation:
        o.SetLocalRotation(value);
        return;
      case AnimProperty::Opacity:
        if (target.sprite) target.sprite->color.a = value;
        if (target.label) target.label->color.a = value;
        return;
      case AnimProperty::SpriteFrame:
        // A small bias so a frame keyed as 2 and interpolated to 1.99999 still shows 2.
        target.sprite->frame = static_cast<int>(std::floor(value + 1e-4f));
        return;
      case AnimProperty::Active:
        o.SetActive(value >= 0.5f);
        return;
    }
  }

  void Advance(float dt) {
    if (needsStart) {
      needsStart = false;
      Resolve();
      if (defaultState != kNone) Enter(defaultState);
      dt = 0;  // the first advance shows the default state's start
    }
    if (state == kNone) {
      if (Live()) TakeTransition();
      return;
    }
    if (Run(std::max(dt, 0.0f))) TakeTransition();
  }

  // Moves the current state on by dt: pose, then the events passed, then its end. False when
  // the animator stopped being live on the way (an event or a hook deactivated or disabled it).
  bool Run(float dt) {
    if (!Live()) return false;
    const std::uint32_t entered = epoch;
    const StateLinks& info = Links();
    const bool loops = info.loops;
    const float length = info.length;
    time += dt;
    if (!loops) time = std::min(time, std::max(length, 0.0f));
    if (loops && time >= length * (kMaxLoopsPerAdvance + 1))
      time = length * kMaxLoopsPerAdvance + std::fmod(time, length);
    ApplyPose(PoseTime());
    if (epoch != entered) return Live();
    for (;;) {
      if (!FireDue(info, loops ? std::min(time, length) : time, entered)) return Live();
      if (!loops || time < length) break;
      time -= length;
      nextEvent = 0;
    }
    if (!loops && time >= length && info.next != kNone) Enter(info.next);
    return Live();
  }

  // Fires the current state's events up to `reached` seconds; false when one of them played
  // another state or stopped the animator.
  bool FireDue(const StateLinks& info, float reached, std::uint32_t entered) {
    if (nextEvent >= info.eventCount) return true;  // most states have no events
    const AnimState& s = Current();
    const std::size_t first = info.firstEvent;
    while (nextEvent < info.eventCount) {
      const AnimEvent& event = s.events[eventOrder[first + nextEvent]];
      if (EventTime(s, event) > reached) return true;
      ++nextEvent;  // before calling out, so a handler that advances us does not fire it again
      Dispatch(event.operation);
      if (epoch != entered || !Live()) return false;
    }
    return true;
  }

  // The object's behaviours first, then its parents', until one answers.
  void Dispatch(std::string_view operation) {
    for (SceneObject* o = &owner.Object(); o; o = o->Parent()) {
      // Index loop: a handler may add components.
      for (std::size_t i = 0; i < o->Components().size(); ++i) {
        if (!o->ActiveInHierarchy()) return;  // a handler deactivated it: no more hooks there
        Behaviour* b = o->Components()[i]->AsBehaviour();
        if (!b || !b->enabled || !b->HasAwoken()) continue;
        if (b->OnAnimationEvent(operation)) return;
      }
    }
  }

  void TakeTransition() {
    for (const Link& link : links) {
      if (link.from != kNone && link.from != state) continue;
      if ((parameters[static_cast<std::size_t>(link.parameter)] != 0) != link.value) continue;
      if (link.to != state) Enter(link.to);
      return;
    }
  }
};

Animator::Animator(std::shared_ptr<const AnimController> c) : controller(std::move(c)) {
  assert(controller && "an animator needs a controller");
  impl = std::make_unique<Impl>(*this, *controller);
}

Animator::~Animator() = default;

void Animator::OnAttached() {
  impl->attached = true;
  impl->order = GetScene().Animation().Add(*this, Object().ActiveInHierarchy());
}

void Animator::OnActiveInHierarchyChanged() {
  GetScene().Animation().SetLive(impl->order, *this, Object().ActiveInHierarchy());
}

void Animator::Play(std::string_view state) {
  assert(impl->attached && "add the animator to an object before playing it");
  const int index = StateIndex(*controller, state);
  if (index == kNone) return;
  impl->Resolve();
  impl->needsStart = false;
  impl->Enter(index);
}

void Animator::SetBool(std::string_view parameter, bool value) {
  const int index = IndexOf(controller->parameters, parameter);
  if (index == kNone) return;
  impl->parameters[static_cast<std::size_t>(index)] = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view parameter) const {
  const int index = IndexOf(controller->parameters, parameter);
  return index != kNone && impl->parameters[static_cast<std::size_t>(index)] != 0;
}

std::string_view Animator::CurrentState() const {
  if (impl->state == kNone) return {};
  return impl->Current().name;
}

float Animator::StateTime() const {
  if (impl->state == kNone) return 0;
  return impl->PoseTime();
}

void Animator::Advance(float dt) { impl->Advance(dt); }

}  // namespace updraft
