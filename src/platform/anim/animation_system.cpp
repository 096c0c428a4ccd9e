#include "platform/anim/animation_system.hpp"

#include "platform/anim/animator.hpp"

namespace updraft {

std::uint32_t AnimationSystem::Add(Animator& animator, bool live) {
  const auto order = static_cast<std::uint32_t>(animators.size());
  animators.push_back(&animator);
  liveAnimators.Reserve(animators.size());
  liveAnimators.Set(order, &animator, live);
  return order;
}

void AnimationSystem::Advance(float dt) {
  // Only those there now: an event may add animators, which start next frame.
  const auto count = static_cast<std::uint32_t>(animators.size());
  liveAnimators.ForEachBelow(count, [dt](Animator& a) {
    if (a.enabled) a.Advance(dt);
  });
}

}  // namespace updraft
