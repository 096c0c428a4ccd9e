#include "platform/joints/rigid_body.hpp"

#include "platform/core/scene.hpp"
#include "platform/joints/joint_world.hpp"

namespace updraft {

void RigidBody::OnAttached() { GetScene().Joints().Add(*this); }

}  // namespace updraft
