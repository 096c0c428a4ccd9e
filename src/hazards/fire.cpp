#include "hazards/fire.hpp"

#include "course/spawn_system.hpp"
#include "game_flow/game_manager.hpp"
#include "hazards/hazard_contact.hpp"

namespace updraft {

void Fire::Start() {
  gm = Find<GameManager>();
  spawnSystem = Find<SpawnSystem>();
}

void Fire::OnActivated() {
  // The slide's velocities belong to the last use; a fire laid again starts still.
  moveSpeed = 0;
  moveSpeed2 = 0;
}

void Fire::Update() {
  if (HazardContact::BreakKeyHeld(GetInput())) breakIt = true;
  if (!breakIt) return;
  SlideAndShrink();
}

// Runs whether or not a run is in progress, so a fire broken at the end of a run still leaves.
void Fire::SlideAndShrink() {
  const float dt = GetTime().deltaTime;
  const Vec3 p = Object().Position();
  xPosition = SmoothDamp(p.x, p.x >= 0 ? kSlideTo : -kSlideTo, moveSpeed, kSlideTime, dt);
  Object().SetPosition({xPosition, p.y, p.z});
  scale = SmoothDamp(Object().LocalScale().x, kShrinkTo, moveSpeed2, kShrinkTime, dt);
  Object().SetLocalScale({scale, scale, scale});
}

void Fire::OnTriggerEnter(Collider& other) {
  if (HazardContact::BreaksHazard(HazardContact::Touch(gm, other, breakIt))) breakIt = true;
}

void Fire::MoveBackToPool() {
  if (!spawnSystem) spawnSystem = Find<SpawnSystem>();
  if (spawnSystem)
    spawnSystem->AddToFiresPool(Object());
  else
    Object().SetActive(false);
  breakIt = false;
  scale = 1;
  Object().SetLocalScale({1, 1, 1});
}

}  // namespace updraft
