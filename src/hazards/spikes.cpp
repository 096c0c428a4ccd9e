#include "hazards/spikes.hpp"

#include "game_flow/effect_pools.hpp"
#include "game_flow/game_manager.hpp"
#include "hazards/hazard_contact.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/object_pool.hpp"

namespace updraft {

void Spikes::Awake() {
  anim = Object().Get<Animator>();
}

void Spikes::Start() {
  gm = Find<GameManager>();
  effectPools = Find<EffectPools>();
}

void Spikes::OnActivated() {
  // A saw laid again is whole, however it left play.
  breakIt = false;
  if (anim) anim->Play("breakSawDontMove");
}

void Spikes::Update() {
  if (HazardContact::BreakKeyHeld(GetInput())) BreakIt();
}

void Spikes::OnTriggerEnter(Collider& other) {
  if (HazardContact::BreaksHazard(HazardContact::Touch(gm, other, breakIt))) BreakIt();
}

bool Spikes::OnAnimationEvent(std::string_view operation) {
  if (operation != "FinishBreal") return false;
  FinishBreal();
  return true;
}

void Spikes::BreakIt() {
  // Breaking again would restart the animation and hold the saw on screen.
  if (breakIt) return;
  breakIt = true;
  if (anim) anim->Play("breakSaw");
}

void Spikes::FinishBreal() {
  if (effectPools) effectPools->TakeSmokeEnd().SetPosition(Object().Position());
  MoveBackToPool();
}

void Spikes::MoveBackToPool() {
  ObjectPool::Return(Object());
}

}  // namespace updraft
