/*
 * Signs bodies and hinge joints up with the scene's physics world once attached.
 */
#include "platform/physics/body.hpp"

#include "platform/core/scene.hpp"
#include "platform/physics/physics_world.hpp"

namespace updraft {

void Body::OnAttached() {
  GetScene().Physics().Add(*this);
}
void Body::OnActiveInHierarchyChanged() {
  GetScene().Physics().OnActiveChanged(*this);
}
// Needs no active hook: HoldJoints asks at each step.
void HingeJoint::OnAttached() {
  GetScene().Physics().Add(*this);
}

}  // namespace updraft
