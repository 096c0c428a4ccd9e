#include "hazards/laser.hpp"

#include "course/spawn_system.hpp"
#include "game_flow/game_manager.hpp"
#include "hazards/hazard_contact.hpp"
#include "platform/anim/animator.hpp"

namespace updraft {

void Laser::Awake() {
  anim = Object().GetInChildren<Animator>();
}

void Laser::Start() {
  gm = Find<GameManager>();
  spawnSystem = Find<SpawnSystem>();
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
  if (breakIt) return;
  breakIt = true;
  if (anim) anim->Play("laserEnd");
}

void Laser::MoveBackToPool() {
  if (!spawnSystem) spawnSystem = Find<SpawnSystem>();
  if (spawnSystem)
    spawnSystem->AddToLaserRotatedsPool(Object());
  else
    Object().SetActive(false);
  breakIt = false;
}

}  // namespace updraft
