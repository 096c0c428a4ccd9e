#include "player/smoke.hpp"

#include "game_flow/game_manager.hpp"
#include "platform/anim/animator.hpp"

namespace updraft {

void Smoke::Awake() {
  anim = Object().Get<Animator>();
}

void Smoke::Start() {
  gm = Find<GameManager>();
}

void Smoke::OnActivated() {
  if (anim) anim->Play(AnimationName());
  StartSequence("Hide", Hide());
}

Sequence Smoke::Hide() {
  co_await Wait(timeToHide);
  ReturnToPool();
}

void Smoke::ReturnToPool() {
  if (gm) gm->AddToSmokePool(Object());
}

}  // namespace updraft
