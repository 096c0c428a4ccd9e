#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/live_list.hpp"

namespace updraft {

class Animator;

// Advances every live animator once a frame, in the order they were added.
class AnimationSystem {
 public:
  // Returns the animator's place in the order.
  std::uint32_t Add(Animator& animator, bool live);
  // The animator's object went active or inactive.
  void SetLive(std::uint32_t order, Animator& animator, bool live) { liveAnimators.Set(order, &animator, live); }
  void Advance(float dt);

 private:
  std::vector<Animator*> animators;
  LiveList<Animator> liveAnimators;  // those on active objects
};

}  // namespace updraft
