/*
 * Takes a laser from activation to break: each activation makes it whole and plays its animation
 * from the start state, and a touch or the held key ends in BreakIt.
 */
#include "hazards/laser.hpp"

#include "game_flow/game_manager.hpp"
#include "hazards/hazard_contact.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/object_pool.hpp"

namespace updraft {

void Laser::Awake() {
  anim = Object().GetInChildren<Animator>();
}

void Laser::Start() {
  gm = Find<GameManager>();
}

void Laser::OnActivated() {
  breakIt = false;
  if (anim) anim->Play("laserAnim2");
}

void Laser::Update() {
  if (HazardContact::BreakKeyHeld(GetInput())) BreakIt();
}

void Laser::OnTriggerEnter(Collider& other) {
  if (HazardContact::BreaksHazard(HazardContact::Touch(gm, other, breakIt))) BreakIt();
}

void Laser::BreakIt() {
  // A held key calls this every frame; without the guard laserEnd would be played anew each time.
  if (breakIt) return;
  breakIt = true;
  if (anim) anim->Play("laserEnd");
}

void Laser::MoveBackToPool() {
  ObjectPool::Return(Object());
}

}  // namespace updraft
