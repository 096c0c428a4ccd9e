/*
 * Plays the puff's animation on each activation and starts the timed sequence that returns the
 * object to its pool.
 */
#include "player/smoke.hpp"

#include "platform/anim/animator.hpp"
#include "platform/core/object_pool.hpp"

namespace updraft {

void Smoke::Awake() {
  anim = Object().Get<Animator>();
}

void Smoke::OnActivated() {
  if (anim) anim->Play(AnimationName());
  StartSequence("Hide", Hide());
}

Sequence Smoke::Hide() {
  co_await Wait(timeToHide);
  ObjectPool::Return(Object());
}

}  // namespace updraft
