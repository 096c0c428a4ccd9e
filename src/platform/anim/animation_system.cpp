#include "platform/anim/animation_system.hpp"

#include "platform/anim/animator.hpp"

namespace updraft {

void AnimationSystem::Advance(float dt) {
  // Index loop over a snapshot of the count: an event may add animators, which start next frame.
  const std::size_t count = animators.size();
  for (std::size_t i = 0; i < count; ++i) {
    Animator* a = animators[i];
    if (a->IsActiveAndEnabled()) a->Advance(dt);
  }
}

}  // namespace updraft
