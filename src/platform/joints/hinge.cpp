/*
 * Registers a hinge with its scene's joint world on attachment.
 */
#include "platform/joints/hinge.hpp"

#include "platform/core/scene.hpp"
#include "platform/joints/joint_world.hpp"

namespace updraft {

void Hinge::OnAttached() { GetScene().Joints().Add(*this); }

}  // namespace updraft
