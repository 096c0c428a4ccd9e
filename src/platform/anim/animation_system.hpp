#pragma once

#include <vector>

namespace updraft {

class Animator;

// Advances every live animator once a frame, in the order they were added.
class AnimationSystem {
 public:
  void Add(Animator& animator) { animators.push_back(&animator); }
  void Advance(float dt);

 private:
  std::vector<Animator*> animators;
};

}  // namespace updraft
