#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/component.hpp"
#include "platform/core/frame_hooks.hpp"
#include "platform/core/inplace_function.hpp"
#include "platform/core/sequence_scheduler.hpp"

namespace updraft {

class Collider;
class Input;
struct Services;

// A component with game logic. The scene calls the hooks in this order:
//   1. Awake           once, when the object is first active (at scene start, or at its first
//                      activation later)
//   2. OnActivated / OnDeactivated   each time the object's active-in-hierarchy state changes
//                      (OnActivated also runs at scene start, right after Awake)
//   3. Start           once, after every Awake at scene start, or before the first frame of an
//                      object activated later
//   4. Update, LateUpdate every frame; PhysicsStep every fixed step of game time (each walks
//                      only the behaviours whose class declares it: see frame_hooks.hpp)
//   5. OnTriggerEnter / OnTriggerLeave, OnPointerOver / OnPointerLeave, OnFocusLost / Gained
//   OnTakenFromPool    each time an object pool hands the object out, while it is still
//                      inactive and before its user activates it: the place to undo what the
//                      last use left behind
// A frame: input -> physics steps (PhysicsStep, bodies, triggers) -> pointer over -> Update ->
// due timed sequences -> animations and their events -> LateUpdate -> draw -> end-of-frame waits.
// Hooks of a disabled behaviour or one on an inactive object are not called (except
// OnDeactivated). All of a behaviour's sequences and delayed calls end when its object is
// deactivated, and none starts on an inactive object.
class Behaviour : public Component {
 public:
  virtual void Awake() {}
  virtual void OnActivated() {}
  virtual void OnDeactivated() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void PhysicsStep() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerLeave(Collider& /*other*/) {}
  // Only colliders of behaviours that answer true take part in pointer-over tests.
  virtual bool HandlesPointer() const { return false; }
  virtual void OnPointerOver() {}
  virtual void OnPointerLeave() {}
  virtual void OnFocusLost() {}
  virtual void OnFocusGained() {}
  virtual void OnTakenFromPool() {}
  // An animation event names an operation; answer true when this behaviour ran it.
  virtual bool OnAnimationEvent(std::string_view /*operation*/) { return false; }

  // --- timed sequences and delayed calls ------------------------------------------------------
  SequenceId StartSequence(std::string_view name, Sequence sequence);
  SequenceId StartSequence(Sequence sequence) { return StartSequence({}, std::move(sequence)); }
  void StopSequence(SequenceId id);
  void StopSequence(std::string_view name);  // every running instance of that name
  void StopAllSequences();                   // sequences and delayed calls
  bool IsSequenceRunning(std::string_view name) const;
  bool IsSequenceRunning(SequenceId id) const;

  void Invoke(std::string_view name, float delay, Callback call);
  void InvokeRepeating(std::string_view name, float delay, float rate, Callback call);
  bool IsInvoking(std::string_view name) const;
  void CancelInvoke(std::string_view name);

  // --- the scene ------------------------------------------------------------------------------
  template <class T>
  T* Find() const;
  const Time& GetTime() const;
  Input& GetInput() const;
  Services& GetServices() const;

  bool HasAwoken() const { return awoken; }
  bool HasStarted() const { return started; }

 private:
  friend class Scene;
  friend class SceneObject;
  void OnActiveInHierarchyChanged() final;

  std::uint32_t sceneIndex = 0;  // its place in the scene's order
  FrameHookSet frameHooks = kAllFrameHooks;  // those its class has, set when it is added
  bool awoken = false;
  bool activated = false;  // told OnActivated and not yet OnDeactivated
  bool started = false;
  bool startQueued = false;
  // It may own a running sequence: set at each start, cleared when its object goes inactive and
  // they are stopped, so switching off pooled objects that never wait on anything costs no search.
  bool mayOwnSequences = false;
};

}  // namespace updraft
