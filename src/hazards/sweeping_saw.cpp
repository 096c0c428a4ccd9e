/*
 * Drives a saw from activation until it hides, leaving the axis to the subclass through
 * PlaceAtStart and Sweep. Each frame of a run moves the saw first, then TurnAtEnds checks its
 * local position and sets the direction for the next frame. A touch or the held key starts the
 * break animation, whose end event leaves smoke and hides the saw.
 */
#include "hazards/sweeping_saw.hpp"

#include "game_flow/effect_pools.hpp"
#include "game_flow/game_manager.hpp"
#include "hazards/hazard_contact.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/object_pool.hpp"
#include "run_state/run_flags.hpp"

namespace updraft {

void SweepingSaw::Awake() {
  anim = Object().Get<Animator>();
}

void SweepingSaw::Start() {
  gm = Find<GameManager>();
  effectPools = Find<EffectPools>();
  PlaceAtStart();
}

void SweepingSaw::OnActivated() {
  breakIt = false;
  if (anim) anim->Play("breakSawDontMove");
  PlaceAtStart();
}

void SweepingSaw::Update() {
  if (HazardContact::BreakKeyHeld(GetInput())) BreakIt();
  if (!RunFlags::playing || !gm) return;
  // A broken saw keeps moving until its break animation hides it.
  const float step = gm->currentSpeed / 3 * GetTime().deltaTime;
  // At currentSpeed 6 and a deltaTime of 0.02 the step is 6 / 3 * 0.02 = 0.04.
  Sweep(moveRight ? step : -step);
  TurnAtEnds();
}

void SweepingSaw::TurnAtEnds() {
  Vec3 local = Object().LocalPosition();
  if (local.x >= kReach) {
    // An overshoot to 1.54 is pulled back to 1.5, so the saw never rests beyond its end.
    local.x = kReach;
    moveRight = false;
  } else if (local.x <= -kReach) {
    local.x = -kReach;
    moveRight = true;
  } else {
    return;
  }
  Object().SetLocalPosition(local);
}

void SweepingSaw::OnTriggerEnter(Collider& other) {
  if (HazardContact::BreaksHazard(HazardContact::Touch(gm, other, breakIt))) BreakIt();
}

bool SweepingSaw::OnAnimationEvent(std::string_view operation) {
  if (operation != "FinishBreal") return false;
  FinishBreal();
  return true;
}

void SweepingSaw::BreakIt() {
  // Keeps a held key from restarting breakSaw every frame, which would put off its end event.
  if (breakIt) return;
  breakIt = true;
  if (anim) anim->Play("breakSaw");
}

void SweepingSaw::FinishBreal() {
  if (effectPools) effectPools->TakeSmokeEnd().SetPosition(Object().Position());
  Object().SetActive(false);
}

// The group goes back; its saw shows again when the group is taken out (MovingSaw2).
void SweepingSaw::MoveBackToPool() {
  ObjectPool::Return(theParent ? *theParent : Object());
}

}  // namespace updraft
