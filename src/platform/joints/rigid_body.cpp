#include "platform/joints/rigid_body.hpp"

#include "platform/core/scene.hpp"
#include "platform/joints/joint_world.hpp"

namespace updraft {

void RigidBody::SetVelocity(Vec2 unitsPerSecond) {
  velocity = unitsPerSecond;
  velocityWanted = true;
}

void RigidBody::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity = degreesPerSecond;
  spinWanted = true;
}

void RigidBody::StartAtRest() {
  if (!velocityWanted) SetVelocity({});
  if (!spinWanted) SetAngularVelocity(0);
}

void RigidBody::OnAttached() { GetScene().Joints().Add(*this); }

// Noted here and taken at the next step: a hidden and shown again in one frame (a piece back in
// its pool and out again) must still start from where the game puts it.
void RigidBody::OnActiveInHierarchyChanged() {
  GetScene().Joints().OnActiveChanged(*this);
  if (!Object().ActiveInHierarchy()) return;
  shownAgain = true;
  StartAtRest();
}

}  // namespace updraft
