#include "hazards/fire.hpp"

#include "game_flow/game_manager.hpp"
#include "hazards/hazard_contact.hpp"
#include "platform/core/object_pool.hpp"

namespace updraft {

void Fire::Start() {
  gm = Find<GameManager>();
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
  ObjectPool::Return(Object());
}

// A fire laid again stands whole, however small it had shrunk.
void Fire::OnTakenFromPool() {
  breakIt = false;
  scale = 1;
  Object().SetLocalScale({1, 1, 1});
}

}  // namespace updraft
