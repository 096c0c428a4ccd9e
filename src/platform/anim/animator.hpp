#pragma once

#include <memory>
#include <string_view>

#include "platform/anim/animation_data.hpp"
#include "platform/core/component.hpp"

namespace updraft {

// Plays the states of one controller on its object and children. Play restarts a state from
// its start; bool parameters drive the transitions; end and timed events call operations by
// name on behaviours of the object or its parents. A disabled animator, or one on an inactive
// object, stands still and continues where it was: a pooled object that is reused calls Play.
// Track targets are looked up once, when the first state plays: children added later are not
// seen.
class Animator : public Component {
 public:
  explicit Animator(std::shared_ptr<const AnimController> controller);
  ~Animator() override;

  void Play(std::string_view state);
  void SetBool(std::string_view parameter, bool value);
  bool GetBool(std::string_view parameter) const;  // false for an unknown parameter
  std::string_view CurrentState() const;
  float StateTime() const;  // seconds into the current state
  bool IsInState(std::string_view state) const { return CurrentState() == state; }
  const AnimController& Controller() const { return *controller; }

  // Advanced by the animation system once a frame, after the sequences.
  void Advance(float dt);

 protected:
  void OnAttached() override;
  void OnActiveInHierarchyChanged() override;

 private:
  struct Impl;

  std::shared_ptr<const AnimController> controller;
  std::unique_ptr<Impl> impl;
};

}  // namespace updraft
